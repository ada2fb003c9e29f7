// The rules of the logbook check, each adding what it finds. They share one view of the
// logbook: its entries with their lines, and the intervals of the fill-ups.
#pragma once

#include <string>
#include <vector>

#include "report/intervals.h"
#include "report/logbook_check.h"

namespace odovo::report {

struct CheckInput {
    const Report& report;
    std::vector<const LogEntry*> entries;
    std::vector<std::int32_t> lines;  // of each entry
    Intervals intervals;
    ce::SYSTEMTIME today;
};

// A reading as the file writes it, and a date.
std::string readingText(std::uint32_t reading);
std::string dateText(const ce::SYSTEMTIME& date);

// Readings out of step with the dates, two entries at one reading, exact duplicates.
void checkReadings(const CheckInput& in, std::vector<Finding>& out);
// Intervals far longer than usual, and readings with a digit swapped or dropped.
void checkIntervals(const CheckInput& in, std::vector<Finding>& out);
// Volumes no tank holds, fill-ups without a price or a volume, dates far off.
void checkValues(const CheckInput& in, std::vector<Finding>& out);
// Categories that differ only in case or by a trailing character.
void checkCategories(const CheckInput& in, std::vector<Finding>& out);
// Two versions of one entry kept by a merge; runs last, as it takes the place of what the
// other rules found on the pair's lines because of it.
void checkKeptConflicts(const CheckInput& in, std::vector<Finding>& out);
// Energy fills without a volume, and energies whose units differ only in letter case.
void checkEnergies(const CheckInput& in, std::vector<Finding>& out);

}  // namespace odovo::report
