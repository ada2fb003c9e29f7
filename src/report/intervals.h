// The intervals of the tracked fuel as the statistics pass sees them, one row per fill-up,
// each with its line in the file and why it counts or not; and the counting threshold with
// the line of the interval that set it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "logbook/log_entry.h"
#include "report/report.h"

namespace odovo::report {

enum class IntervalVerdict {
    Counted,
    FirstFillUp,     // the first fill-up ends no interval: its distance runs from reading 0
    BelowThreshold,  // a consumption not above the threshold
    Undefined,       // no volume over no distance: no consumption at all
    NoDistance,      // the same reading twice: an infinite consumption, nothing to average
    DatesContradict,  // beside two fill-ups whose dates contradict their readings
};

struct IntervalRow {
    const LogEntry* entry = nullptr;  // the fill-up that ends the interval
    const LogEntry* start = nullptr;  // the previous fill-up; null for the first
    std::int32_t line = 0;            // its line in the file; 0 when not known
    std::int32_t startLine = 0;
    std::uint32_t distance = 0;  // from the start's reading, or from 0 for the first
    float consumption = 0.0f;
    float costPerDistance = 0.0f;
    IntervalVerdict verdict = IntervalVerdict::FirstFillUp;
    // Entries of other categories inside the interval, which do not break it: how many,
    // and the line of the first. A row per fill-up of a large logbook holds no list.
    std::int32_t crossedCount = 0;
    std::int32_t firstCrossedLine = 0;
};

struct CountingThreshold {
    float peak = 0.0f;       // the largest consumption the load met
    float threshold = 0.0f;  // half of it
    std::int32_t peakLine = 0;  // the line ending the interval that set the peak; 0 for none
};

struct Intervals {
    std::vector<IntervalRow> rows;
    CountingThreshold threshold;
};

// Needs a report whose statistics are computed.
Intervals intervalsOf(const Report& report);

// The same rule applied to one other category's entries alone: the intervals between them,
// the threshold half of their own peak, and no trust in an interval beside a date that
// falls back. Their distances include what was driven on other categories meanwhile.
Intervals categoryIntervalsOf(const Report& report, std::u16string_view category);

// The line of the n-th entry (0-based); 0 when not known.
std::int32_t lineOfEntry(const Report& report, std::size_t n);

}  // namespace odovo::report
