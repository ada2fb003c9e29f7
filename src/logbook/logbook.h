// The in-memory logbook: a doubly linked list of entries in file order, which owns them.
//
// Index: Logbook (append, allocateEntry, appendAllocated, insertByOdometer, insertAllByOdometer,
//        unlink, clear, entryAt),
//        nearestTrackedEntry, isTracked.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "logbook/log_entry.h"
#include "logbook/logbook_header.h"

namespace odovo {

class Logbook {
public:
    Logbook() = default;
    Logbook(const Logbook&) = delete;
    Logbook& operator=(const Logbook&) = delete;
    // The entries change owner and stay where they are, so every pointer to them (the
    // selection among them) keeps its meaning; the source is left empty.
    Logbook(Logbook&& other) noexcept { take(other); }
    Logbook& operator=(Logbook&& other) noexcept;
    ~Logbook() { clear(); }

    LogEntry* head = nullptr;
    LogEntry* tail = nullptr;
    std::int32_t count = 0;
    LogEntry* selected = nullptr;  // null, or an entry of this list
    // Rises whenever entries are freed (clear, unlink), so that whoever keeps an entry's
    // address can tell it from a new entry that the heap later puts at the same place.
    std::uint32_t rebuilds = 0;

    // Takes ownership and links the entry after the tail.
    void append(std::unique_ptr<LogEntry> entry);
    // A zero-filled entry of this list, for appendAllocated; null when no memory is left.
    // A load makes its entries so: they come from blocks of the list's own, which saves an
    // allocation and a free per entry. An entry of a block is destroyed when it is
    // unlinked, and its block is released with the last entry, at the next clear (the
    // delete command reloads at once).
    LogEntry* allocateEntry();
    // Links an entry of allocateEntry after the tail, as append does.
    void appendAllocated(LogEntry* entry);
    // Takes ownership and links the entry after the last entry, counted back from the
    // tail, whose odometer is not greater; count grows by 1. Returns the entry's 0-based
    // position. Equal readings thus keep the order of their insertion.
    std::int32_t insertByOdometer(std::unique_ptr<LogEntry> entry);
    // Links the entries where insertByOdometer, called for each in turn, would link them,
    // in one walk of the list: many new entries take time in proportion to the list and
    // them, not to the list for each.
    void insertAllByOdometer(std::vector<std::unique_ptr<LogEntry>> entries);
    // Unlinks and frees an entry of this list; a selection of it is dropped.
    void unlink(LogEntry* entry);
    // Frees every entry, starting at the head. When no entry of the list holds anything of
    // its own (an allocation, a kept line) only the blocks are released: the walk over every
    // entry would cost as much as a part of the next load.
    void clear();
    // As clear, but the blocks are kept as room for the entries that a load makes at once:
    // a reload of a long list neither asks the heap again nor has the list's pages handed
    // back and faulted in afresh. releaseRoom gives back what the load left unused.
    void clearKeepingRoom();
    void releaseRoom();
    // The entry n steps after the head; the head for n <= 0, null past the tail.
    LogEntry* entryAt(std::int32_t n) const;

private:
    // Storage for entries, newest first; capacity entries follow the header.
    struct Block {
        Block* next;
        std::int32_t capacity;
        std::int32_t used;
        LogEntry* entries() { return reinterpret_cast<LogEntry*>(this + 1); }
    };
    static_assert(sizeof(Block) % alignof(LogEntry) == 0);

    void take(Logbook& other) noexcept;
    void release(LogEntry* entry);
    void releaseEntries();
    static void releaseBlocks(Block*& blocks);
    // The entries of a block of one large page; the blocks below it double in size.
    static std::int32_t largeBlockEntries();
    static void* allocateBlock(std::int32_t capacity);
    static void freeBlock(Block* block);
    // Links entry in front of at, or after the tail when at is null; every link goes
    // through here, so that count and holdingOwn_ stay true.
    void linkBefore(LogEntry* at, LogEntry* entry);
    // An entry whose freeing is more than its block's release.
    static bool holdsOwn(const LogEntry& entry) { return entry.ownAllocation || entry.keptLine != nullptr; }

    Block* blocks_ = nullptr;
    Block* room_ = nullptr;  // blocks kept by clearKeepingRoom, none of their entries alive
    std::int32_t holdingOwn_ = 0;  // linked entries for which holdsOwn is true
};

// Follows prev from entry to the first entry with a sequence number; null when none.
LogEntry* nearestTrackedEntry(LogEntry* entry);
const LogEntry* nearestTrackedEntry(const LogEntry* entry);

// An entry is a fill-up when its category is the tracked one, unit by unit.
inline bool isTracked(const LogEntry& entry, const LogbookHeader& header) {
    return sameCategoryText(entry.category.c_str(), header.trackedCategory.c_str());
}

}  // namespace odovo
