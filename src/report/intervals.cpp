#include "report/intervals.h"

#include <cmath>

namespace odovo::report {

std::int32_t lineOfEntry(const Report& report, std::size_t n) {
    return n < report.entryLines.size() ? report.entryLines[n] : 0;
}

namespace {

IntervalVerdict verdictOf(const IntervalRow& row, float threshold) {
    if (row.start == nullptr) return IntervalVerdict::FirstFillUp;
    if (row.entry->doubtfulInterval) return IntervalVerdict::DatesContradict;
    if (std::isnan(row.consumption)) return IntervalVerdict::Undefined;
    if (std::isinf(row.consumption)) return IntervalVerdict::NoDistance;
    return row.consumption > threshold ? IntervalVerdict::Counted : IntervalVerdict::BelowThreshold;
}

// The load raises its peak only on a larger finite consumption of an interval it trusts, so
// the first such interval that reaches it is the one that set it.
CountingThreshold thresholdOf(const std::vector<IntervalRow>& rows, float loadPeak) {
    CountingThreshold found;
    found.peak = loadPeak;
    found.threshold = loadPeak * 0.5f;
    float peak = 0.0f;
    for (const IntervalRow& row : rows) {
        if (row.start != nullptr && !row.entry->doubtfulInterval && std::isfinite(row.consumption) &&
            peak < row.consumption) {
            peak = row.consumption;
            found.peakLine = row.line;
        }
    }
    return found;
}

}  // namespace

Intervals intervalsOf(const Report& report) {
    Intervals intervals;
    const LogbookState& state = report.state;
    const LogEntry* previous = nullptr;
    std::int32_t previousLine = 0;
    std::vector<std::int32_t> crossed;
    std::size_t n = 0;
    for (const LogEntry* e = state.logbook.head; e != nullptr; e = e->next, ++n) {
        if (!isTracked(*e, state.header)) {
            if (previous != nullptr) crossed.push_back(lineOfEntry(report, n));
            continue;
        }
        IntervalRow row;
        row.entry = e;
        row.line = lineOfEntry(report, n);
        row.start = previous;
        row.startLine = previousLine;
        row.distance = unsignedOdometer(*e) - (previous ? unsignedOdometer(*previous) : 0u);
        row.consumption = intervalConsumption(e->volume, row.distance);
        row.costPerDistance = e->price / static_cast<float>(row.distance);
        row.crossedLines = std::move(crossed);
        crossed.clear();
        intervals.rows.push_back(std::move(row));
        previous = e;
        previousLine = intervals.rows.back().line;
    }
    intervals.threshold = thresholdOf(intervals.rows, state.loadPeakConsumption);
    for (IntervalRow& row : intervals.rows) {
        row.verdict = verdictOf(row, intervals.threshold.threshold);
    }
    return intervals;
}

}  // namespace odovo::report
