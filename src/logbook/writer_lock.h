// The one lock that every writer of a logbook takes for its whole read-modify-write: the
// program for each save, odovo-import --append and odovo-merge --output from their load to
// their save. It lives in a lock file of its own, because the logbook itself is replaced at
// every save, and that file tells who holds it. The platform keeps the lock file away from
// the logbook's folder (see OpenLockFileOf), so that no writer leaves a file there.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace odovo {

// How long a writer waits for another one to finish before it gives up: longer than any
// save of a large logbook takes.
inline constexpr std::chrono::milliseconds kWriterLockWait{3000};

class WriterLock {
public:
    enum class Outcome {
        Held,    // this writer has it now
        Busy,    // another writer kept it for the whole wait; holder() says who
        Failed,  // the lock file could not be opened or locked
    };

    WriterLock() = default;
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
    // A held lock may pass to the state that will save, whose own lock is then released.
    WriterLock(WriterLock&& other) noexcept
        : file_(other.file_), holder_(std::move(other.holder_)), leftoversRemoved_(std::move(other.leftoversRemoved_)) {
        other.file_ = nullptr;
    }
    WriterLock& operator=(WriterLock&& other) noexcept {
        if (this != &other) {
            release();
            file_ = other.file_;
            holder_ = std::move(other.holder_);
            leftoversRemoved_ = std::move(other.leftoversRemoved_);
            other.file_ = nullptr;
        }
        return *this;
    }
    ~WriterLock() { release(); }

    // Takes the lock of the logbook at devicePath, naming this writer as writerName in the
    // lock file, and removes the temporary files that killed writers left beside the
    // logbook (see leftover_temporaries.h), and the lock file that an older version left
    // there ("Odovo.txt.lock") once none holds it. Held at once when this object has it
    // already.
    Outcome acquire(std::u16string_view devicePath, std::u16string_view writerName,
                    std::chrono::milliseconds wait = kWriterLockWait);
    void release();
    bool held() const { return file_ != nullptr; }
    // Who held the lock when acquire gave up: "odovo-import, process 4711", or empty when
    // the holder wrote nothing readable.
    const std::u16string& holder() const { return holder_; }

    // The names of the leftovers the last acquire removed, for whoever says so; once.
    std::vector<std::u16string> takeLeftoversRemoved() { return std::exchange(leftoversRemoved_, {}); }

private:
    ce::HANDLE file_ = nullptr;
    std::u16string holder_;
    std::vector<std::u16string> leftoversRemoved_;
};

// Holds a writer's lock for as long as it lives, unless it was held already: a save inside
// a writer's own read-modify-write keeps the writer's lock.
class WriterLockScope {
public:
    WriterLockScope(WriterLock& lock, std::u16string_view devicePath, std::u16string_view writerName)
        : lock_(lock), owner_(!lock.held()) {
        outcome_ = owner_ ? lock_.acquire(devicePath, writerName) : WriterLock::Outcome::Held;
    }
    ~WriterLockScope() {
        if (owner_) lock_.release();
    }
    WriterLockScope(const WriterLockScope&) = delete;
    WriterLockScope& operator=(const WriterLockScope&) = delete;

    WriterLock::Outcome outcome() const { return outcome_; }
    const WriterLock& lock() const { return lock_; }

private:
    WriterLock& lock_;
    bool owner_;
    WriterLock::Outcome outcome_ = WriterLock::Outcome::Failed;
};

}  // namespace odovo
