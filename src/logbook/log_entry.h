// One entry of the logbook: a fill-up or any other running cost.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/text/fixed_text.h"
#include "platform/time/time.h"

namespace odovo {

using CategoryText = ce::FixedText<40>;

// Whether two terminated category texts are the same: one walk, without measuring either
// first, as the passes over every entry ask it once an entry.
inline bool sameCategoryText(const char16_t* a, const char16_t* b) {
    for (; *a == *b; ++a, ++b) {
        if (*a == u'\0') return true;
    }
    return false;
}

// What the file holds of an entry, and nothing else. A copy of an entry's data is one
// assignment of this (the merge's, the import's, the entry bar's), so a field added here
// reaches every copy. What a load or the statistics compute, and what the list keeps for
// itself, stay in LogEntry: a copy for another list takes none of it.
struct LogEntryData {
    ce::SYSTEMTIME date;  // only year, month and day reach the file
    float price = 0.0f;
    float volume = 0.0f;
    // Read and printed signed, but ordered and subtracted as unsigned 32-bit numbers.
    std::int32_t odometer = 0;
    CategoryText category;
};

struct LogEntry : LogEntryData {
    // Days from the previous tracked entry; set by a load, 0 otherwise. It fills the data's
    // last word, so that the links after it lie on their alignment with no gap.
    std::int32_t daysSincePrevious = 0;
    LogEntry* next = nullptr;  // null for the tail
    LogEntry* prev = nullptr;  // null for the head
    std::int32_t sequence = 0;  // 1-based among the tracked entries; 0 for others
    std::int16_t counted = 0;   // 1 when the interval ending here enters the averages
    // Set by the list that owns the entry: true when the entry is an allocation of its own
    // rather than a place in one of the list's blocks, so that freeing it asks no search.
    // It shares counted's word, so an entry takes no more room for it.
    bool ownAllocation = false;
    // Set by a load on a tracked entry whose interval lies beside two fill-ups whose dates
    // contradict their readings: one of them has a wrong reading or a wrong date, so the
    // interval's consumption means nothing and never counts. It takes the word's last byte.
    bool doubtfulInterval = false;
    // The line as it was read, CR LF included, when the writer could not reproduce it
    // (a date wider than its columns, say): saves write these bytes instead, so that the
    // line keeps its meaning. Null for every other entry. Set before the entry is linked
    // into a list, which counts the entries that hold one; so it is the list's, not data.
    std::shared_ptr<const std::string> keptLine;

    LogEntryData& data() { return *this; }
    const LogEntryData& data() const { return *this; }
};

// The list allocates entries by the thousand and a load zero-fills each: no gap between
// the members. A member added to LogEntry must be counted here too, as a reminder that a
// copy for another list leaves it behind: what the file holds belongs in LogEntryData.
static_assert(sizeof(LogEntry) == sizeof(LogEntryData) + sizeof(std::int32_t) + 2 * sizeof(LogEntry*) +
                                      sizeof(std::int32_t) + sizeof(std::int16_t) + 2 * sizeof(bool) +
                                      sizeof(std::shared_ptr<const std::string>),
              "a gap between an entry's members, or a member of LogEntry not counted here");

// Odometer readings wrap: they are compared and subtracted as unsigned numbers.
inline std::uint32_t unsignedOdometer(const LogEntry& entry) {
    return static_cast<std::uint32_t>(entry.odometer);
}

// An interval's consumption per 100 distance units. The load's peak, the statistics and
// the report all take it from here, in this order of operations, so that the same interval
// gives the same float bits everywhere.
inline float intervalConsumption(float volume, std::uint32_t distance) {
    return (volume * 100) / static_cast<float>(distance);
}

}  // namespace odovo
