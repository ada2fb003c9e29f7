#include "report/intervals.h"

#include <cmath>

#include "logbook/day_number.h"

namespace odovo::report {

std::int32_t lineOfEntry(const Report& report, std::size_t n) {
    return n < report.entryLines.size() ? report.entryLines[n] : 0;
}

namespace {

IntervalVerdict verdictOf(const IntervalRow& row, bool doubtful, float threshold) {
    if (row.start == nullptr) return IntervalVerdict::FirstFillUp;
    if (doubtful) return IntervalVerdict::DatesContradict;
    if (std::isnan(row.consumption)) return IntervalVerdict::Undefined;
    if (std::isinf(row.consumption)) return IntervalVerdict::NoDistance;
    return row.consumption > threshold ? IntervalVerdict::Counted : IntervalVerdict::BelowThreshold;
}

// The load raises its peak only on a larger finite consumption of an interval it trusts, so
// the first such interval that reaches it is the one that set it.
CountingThreshold thresholdOf(const std::vector<IntervalRow>& rows, const std::vector<bool>& doubtful,
                              std::optional<float> loadPeak) {
    CountingThreshold found;
    float peak = 0.0f;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const IntervalRow& row = rows[i];
        if (row.start != nullptr && !doubtful[i] && std::isfinite(row.consumption) && peak < row.consumption) {
            peak = row.consumption;
            found.peakLine = row.line;
        }
    }
    found.peak = loadPeak.value_or(peak);
    found.threshold = found.peak * 0.5f;
    return found;
}

// The rows of the entries that `belongs` picks, in list order, not yet judged.
template <typename Belongs>
std::vector<IntervalRow> rowsOf(const Report& report, const Belongs& belongs) {
    // Counted first: a vector grown by doubling would hold its rows twice for a moment.
    std::size_t belonging = 0;
    for (const LogEntry* e = report.state.logbook.head; e != nullptr; e = e->next) belonging += belongs(*e) ? 1 : 0;
    std::vector<IntervalRow> rows;
    rows.reserve(belonging);
    const LogEntry* previous = nullptr;
    std::int32_t previousLine = 0;
    std::int32_t crossedCount = 0, firstCrossedLine = 0;
    std::size_t n = 0;
    for (const LogEntry* e = report.state.logbook.head; e != nullptr; e = e->next, ++n) {
        if (!belongs(*e)) {
            if (previous != nullptr && crossedCount++ == 0) firstCrossedLine = lineOfEntry(report, n);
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
        row.crossedCount = crossedCount;
        row.firstCrossedLine = firstCrossedLine;
        crossedCount = 0;
        rows.push_back(std::move(row));
        previous = e;
        previousLine = rows.back().line;
    }
    return rows;
}

Intervals judged(std::vector<IntervalRow> rows, const std::vector<bool>& doubtful, std::optional<float> loadPeak) {
    Intervals intervals;
    intervals.rows = std::move(rows);
    intervals.threshold = thresholdOf(intervals.rows, doubtful, loadPeak);
    for (std::size_t i = 0; i < intervals.rows.size(); ++i) {
        intervals.rows[i].verdict = verdictOf(intervals.rows[i], doubtful[i], intervals.threshold.threshold);
    }
    return intervals;
}

// As the load judges the tracked fill-ups: where a date falls back from the last one that
// had a day number, either entry may be wrong, so every interval touching either is in doubt.
std::vector<bool> doubtsOf(const std::vector<IntervalRow>& rows) {
    std::vector<bool> doubtful(rows.size(), false);
    DayNumbers days;
    std::optional<std::uint32_t> previousDay;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::uint32_t day = 0;
        if (!days.dayOf(rows[i].entry->date, day)) continue;
        if (i > 0 && previousDay && day < *previousDay) {
            doubtful[i - 1] = doubtful[i] = true;
            if (i + 1 < rows.size()) doubtful[i + 1] = true;
        }
        previousDay = day;
    }
    return doubtful;
}

}  // namespace

Intervals intervalsOf(const Report& report) {
    const LogbookState& state = report.state;
    std::vector<IntervalRow> rows = rowsOf(report, [&](const LogEntry& e) { return isTracked(e, state.header); });
    std::vector<bool> doubtful(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) doubtful[i] = rows[i].entry->doubtfulInterval;
    Intervals intervals = judged(std::move(rows), doubtful, state.loadPeakConsumption);
    return intervals;
}

Intervals categoryIntervalsOf(const Report& report, std::u16string_view category) {
    std::vector<IntervalRow> rows = rowsOf(report, [&](const LogEntry& e) { return e.category.view() == category; });
    const std::vector<bool> doubtful = doubtsOf(rows);
    return judged(std::move(rows), doubtful, std::nullopt);
}

}  // namespace odovo::report
