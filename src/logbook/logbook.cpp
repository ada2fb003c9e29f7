#include "logbook/logbook.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "platform/host/large_pages.h"

namespace odovo {

namespace {
// Blocks grow from a few entries, so that a small logbook takes little, to a size at which
// what the last block leaves unused is small beside the list.
constexpr std::int32_t kFirstBlockEntries = 64;
constexpr std::int32_t kLargestDoubledEntries = 4096;
// Past that, a block is one large page of the host: the first touch of a long list's
// entries then costs a fault per 2 MiB rather than per 4 KiB.
}  // namespace

std::int32_t Logbook::largeBlockEntries() {
    return static_cast<std::int32_t>((ce::host::kLargePageBytes - sizeof(Block)) / sizeof(LogEntry));
}

void* Logbook::allocateBlock(std::int32_t capacity) {
    if (capacity != largeBlockEntries()) {
        return ::operator new(sizeof(Block) + sizeof(LogEntry) * static_cast<std::size_t>(capacity), std::nothrow);
    }
    return ce::host::AllocateLargePage();
}

void Logbook::freeBlock(Block* block) {
    const bool large = block->capacity == largeBlockEntries();
    block->~Block();
    if (large) {
        ce::host::FreeLargePage(block);
    } else {
        ::operator delete(block);
    }
}

void Logbook::append(std::unique_ptr<LogEntry> owned) {
    owned->ownAllocation = true;
    appendAllocated(owned.release());
}

LogEntry* Logbook::allocateEntry() {
    if ((blocks_ == nullptr || blocks_->used == blocks_->capacity) && room_ != nullptr) {
        Block* const kept = room_;
        room_ = kept->next;
        kept->next = blocks_;
        kept->used = 0;
        blocks_ = kept;
    }
    if (blocks_ == nullptr || blocks_->used == blocks_->capacity) {
        const std::int32_t capacity = blocks_ == nullptr                              ? kFirstBlockEntries
                                      : blocks_->capacity < kLargestDoubledEntries ? blocks_->capacity * 2
                                                                                   : largeBlockEntries();
        void* memory = allocateBlock(capacity);
        if (memory == nullptr) {
            // Without room for a block, the entry may still fit on its own.
            LogEntry* separate = new (std::nothrow) LogEntry{};
            if (separate != nullptr) separate->ownAllocation = true;
            return separate;
        }
        blocks_ = new (memory) Block{blocks_, capacity, 0};
    }
    return new (blocks_->entries() + blocks_->used++) LogEntry{};
}

void Logbook::appendAllocated(LogEntry* entry) { linkBefore(nullptr, entry); }

void Logbook::linkBefore(LogEntry* at, LogEntry* entry) {
    entry->next = at;
    entry->prev = at != nullptr ? at->prev : tail;
    if (entry->prev != nullptr) {
        entry->prev->next = entry;
    } else {
        head = entry;
    }
    if (at != nullptr) {
        at->prev = entry;
    } else {
        tail = entry;
    }
    ++count;
    holdingOwn_ += holdsOwn(*entry) ? 1 : 0;
}

void Logbook::release(LogEntry* entry) {
    if (entry->ownAllocation) {
        delete entry;
    } else {
        entry->~LogEntry();
    }
}

void Logbook::releaseBlocks(Block*& blocks) {
    while (blocks != nullptr) {
        Block* next = blocks->next;
        freeBlock(blocks);
        blocks = next;
    }
}

std::int32_t Logbook::insertByOdometer(std::unique_ptr<LogEntry> owned) {
    owned->ownAllocation = true;
    LogEntry* const entry = owned.release();
    LogEntry* at = tail;
    std::int32_t position = count;
    while (at != nullptr && unsignedOdometer(*at) > unsignedOdometer(*entry)) {
        at = at->prev;
        --position;
    }
    // After the last entry whose odometer is not greater, or first of all.
    linkBefore(at != nullptr ? at->next : head, entry);
    return position;
}

void Logbook::insertAllByOdometer(std::vector<std::unique_ptr<LogEntry>> entries) {
    // One insert links an entry after the last entry whose odometer is not greater, so in
    // front of the first entry from which on every odometer is greater; each later insert
    // of a smaller odometer lands in front of it. The new entries, sorted stably by
    // odometer, thus go in order, each in front of the first old entry whose least
    // odometer up to the tail is greater than its own.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return unsignedOdometer(*a) < unsignedOdometer(*b);
    });
    std::vector<std::uint32_t> leastToTail(static_cast<std::size_t>(count));
    std::size_t index = leastToTail.size();
    std::uint32_t least = UINT32_MAX;
    for (const LogEntry* at = tail; at != nullptr; at = at->prev) {
        least = std::min(least, unsignedOdometer(*at));
        leastToTail[--index] = least;
    }
    auto next = entries.begin();
    for (LogEntry* at = head; at != nullptr && next != entries.end(); at = at->next, ++index) {
        while (next != entries.end() && unsignedOdometer(**next) < leastToTail[index]) {
            LogEntry* const entry = next++->release();
            entry->ownAllocation = true;
            linkBefore(at, entry);
        }
    }
    for (; next != entries.end(); ++next) append(std::move(*next));
}

void Logbook::unlink(LogEntry* entry) {
    if (entry->prev != nullptr) {
        entry->prev->next = entry->next;
    } else {
        head = entry->next;
    }
    if (entry->next != nullptr) {
        entry->next->prev = entry->prev;
    } else {
        tail = entry->prev;
    }
    if (selected == entry) {
        selected = nullptr;
    }
    holdingOwn_ -= holdsOwn(*entry) ? 1 : 0;
    release(entry);
    --count;
    ++rebuilds;
}

Logbook& Logbook::operator=(Logbook&& other) noexcept {
    if (this != &other) {
        clear();
        take(other);
    }
    return *this;
}

void Logbook::take(Logbook& other) noexcept {
    head = std::exchange(other.head, nullptr);
    tail = std::exchange(other.tail, nullptr);
    count = std::exchange(other.count, 0);
    selected = std::exchange(other.selected, nullptr);
    blocks_ = std::exchange(other.blocks_, nullptr);
    room_ = std::exchange(other.room_, nullptr);
    holdingOwn_ = std::exchange(other.holdingOwn_, 0);
}

void Logbook::releaseEntries() {
    // Every other entry is a block's, with nothing to free of its own.
    LogEntry* entry = holdingOwn_ > 0 ? head : nullptr;
    while (entry != nullptr) {
        LogEntry* next = entry->next;
        release(entry);
        entry = next;
    }
    head = tail = selected = nullptr;
    count = 0;
    holdingOwn_ = 0;
    ++rebuilds;
}

void Logbook::clear() {
    releaseEntries();
    releaseBlocks(blocks_);
    releaseBlocks(room_);
}

void Logbook::clearKeepingRoom() {
    releaseEntries();
    // Oldest first, so that the entries of a reload take the places in the order the
    // last load gave them, and a block beyond them grows from the largest.
    while (blocks_ != nullptr) {
        Block* const block = blocks_;
        blocks_ = block->next;
        block->next = room_;
        room_ = block;
    }
}

void Logbook::releaseRoom() { releaseBlocks(room_); }

LogEntry* Logbook::entryAt(std::int32_t n) const {
    LogEntry* entry = head;
    for (std::int32_t i = 0; i < n && entry != nullptr; ++i) {
        entry = entry->next;
    }
    return entry;
}

LogEntry* nearestTrackedEntry(LogEntry* entry) {
    while (entry != nullptr && entry->sequence == 0) {
        entry = entry->prev;
    }
    return entry;
}

const LogEntry* nearestTrackedEntry(const LogEntry* entry) {
    // The shared walk only reads, so casting const away changes no entry.
    return nearestTrackedEntry(const_cast<LogEntry*>(entry));
}

}  // namespace odovo
