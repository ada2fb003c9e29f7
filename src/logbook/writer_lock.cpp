#include "logbook/writer_lock.h"

#include <string>
#include <thread>

#include "logbook/leftover_temporaries.h"
#include "platform/files/files.h"
#include "platform/text/utf8.h"

namespace odovo {

namespace {

// The holder's line, padded to a fixed size, so that a shorter one overwrites a longer one
// without truncating the file.
constexpr std::size_t kRecordBytes = 80;
constexpr auto kPollInterval = std::chrono::milliseconds(20);

bool tryLock(ce::HANDLE file) {
    ce::OVERLAPPED whole;
    return ce::LockFileEx(file, ce::LOCKFILE_EXCLUSIVE_LOCK | ce::LOCKFILE_FAIL_IMMEDIATELY, 0, 0xFFFFFFFFu,
                          0xFFFFFFFFu, &whole);
}

// The lock file's record as it stands, through a handle of its own.
std::string recordAt(const std::u16string& lockPath) {
    const ce::HANDLE file = ce::CreateFileW(lockPath.c_str(), ce::GENERIC_READ, 0, nullptr, ce::OPEN_EXISTING,
                                            ce::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == ce::INVALID_HANDLE_VALUE) return {};
    char record[kRecordBytes] = {};
    ce::DWORD got = 0;
    const bool read = ce::ReadFile(file, record, sizeof record, &got, nullptr);
    ce::CloseHandle(file);
    return read ? std::string(record, got) : std::string();
}

void writeHolder(ce::HANDLE file, const std::u16string& lockPath, std::u16string_view writerName) {
    std::string record = ce::toUtf8(writerName) + ", process " + std::to_string(ce::GetCurrentProcessId());
    record.resize(kRecordBytes - 1, ' ');
    record += '\n';
    // A writer that saves again finds its own record there: it is not written and synced
    // once more for every save.
    if (recordAt(lockPath) == record) return;
    ce::DWORD written = 0;
    // Only a message depends on it: a failure leaves the lock as sound as before.
    ce::WriteFile(file, record.data(), static_cast<ce::DWORD>(record.size()), &written, nullptr);
    ce::FlushFileBuffers(file);
}

std::u16string readHolder(const std::u16string& lockPath) {
    std::string text = recordAt(lockPath);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\0')) text.pop_back();
    return ce::fromUtf8(text);
}

}  // namespace

WriterLock::Outcome WriterLock::acquire(std::u16string_view devicePath, std::u16string_view writerName,
                                        std::chrono::milliseconds wait) {
    if (held()) return Outcome::Held;
    holder_.clear();
    const std::u16string lockPath = ce::PathBeside(devicePath, u".lock");
    if (lockPath.empty()) return Outcome::Failed;
    // The lock file is never removed: a writer that removed it could not know that another
    // one has just opened it and waits for its lock.
    const ce::HANDLE file = ce::CreateFileW(lockPath.c_str(), ce::GENERIC_READ | ce::GENERIC_WRITE, 0, nullptr,
                                            ce::OPEN_ALWAYS, ce::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == ce::INVALID_HANDLE_VALUE) return Outcome::Failed;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (tryLock(file)) {
            file_ = file;
            writeHolder(file, lockPath, writerName);
            leftoversRemoved_ = RemoveLeftoverTemporaries(devicePath);
            return Outcome::Held;
        }
        if (ce::GetLastError() != ce::ERROR_LOCK_VIOLATION) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            holder_ = readHolder(lockPath);
            ce::CloseHandle(file);
            return Outcome::Busy;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    ce::CloseHandle(file);
    return Outcome::Failed;
}

void WriterLock::release() {
    if (!held()) return;
    // Closing the handle releases its lock.
    ce::CloseHandle(file_);
    file_ = nullptr;
}

}  // namespace odovo
