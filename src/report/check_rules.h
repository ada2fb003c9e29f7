// The rules of the logbook check, each adding what it finds. They share one view of the
// logbook: its entries with their lines, and the intervals of the fill-ups.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "report/finding_list.h"
#include "report/intervals.h"
#include "report/logbook_check.h"

namespace odovo::report {

// What the rules ask of every entry, taken in the one walk of the list: a pass over a
// million entries reads 150 MB that no cache holds, over these 16 MB.
inline constexpr std::uint32_t kNoDay = UINT32_MAX;
struct EntryFacts {
    std::uint32_t reading = 0;
    std::uint32_t day = kNoDay;  // its day number; kNoDay for a date that is none
    std::uint16_t year = 0;      // the date's fields as the file wrote them
    std::uint16_t month = 0;
    std::uint16_t dayOfMonth = 0;
    std::optional<std::uint32_t> dayNumber() const { return day == kNoDay ? std::nullopt : std::optional(day); }
};

struct CheckInput {
    const Report& report;
    std::vector<const LogEntry*> entries;
    std::vector<std::int32_t> lines;  // of each entry
    std::vector<EntryFacts> facts;    // of each entry
    Intervals intervals;
    ce::SYSTEMTIME today;
};

// Sorts rows by less, in one walk when they are in order already: the rows the rules sort
// follow the file, whose readings and dates mostly rise, and a sort of a million of them
// would grow faster than the logbook.
template <typename Rows, typename Less>
void sortUnlessSorted(Rows& rows, Less less) {
    if (!std::is_sorted(rows.begin(), rows.end(), less)) std::sort(rows.begin(), rows.end(), less);
}

// A reading as the file writes it, and a date.
std::string readingText(std::uint32_t reading);
std::string dateText(const ce::SYSTEMTIME& date);

// Readings out of step with the dates, two entries at one reading, exact duplicates.
void checkReadings(const CheckInput& in, FindingList& out);
// Intervals far longer than usual, and readings with a digit swapped or dropped.
void checkIntervals(const CheckInput& in, FindingList& out);
// Volumes no tank holds, fill-ups without a price or a volume, dates far off.
void checkValues(const CheckInput& in, FindingList& out);
// Categories that differ only in case or by a trailing character.
void checkCategories(const CheckInput& in, FindingList& out);
// Two versions of one entry kept by a merge. Its finding takes the place of what the other
// rules find on the pair's lines because of it: they run while replaces() drops that.
class KeptConflicts {
public:
    explicit KeptConflicts(const CheckInput& in);
    bool replaces(const Finding& f) const;
    const std::vector<Finding>& found() const { return found_; }

private:
    std::set<std::int32_t> pairLines_;
    std::vector<Finding> found_;
};
// Energy fills without a volume, and energies whose units differ only in letter case.
void checkEnergies(const CheckInput& in, FindingList& out);

}  // namespace odovo::report
