/*
 * Turns two optional dates into day numbers and cuts a loaded report to the days between them. One
 * pass unlinks entries and keeps the line list in step; a second recomputes what each tracked
 * entry takes from the one before it. The second has to follow the first, because only then are
 * the neighbours final.
 */
#include "report/date_range.h"

#include <cmath>

#include "logbook/day_number.h"

namespace odovo::report {

DateRange dateRangeOf(const std::optional<ce::SYSTEMTIME>& from, const std::optional<ce::SYSTEMTIME>& to) {
    DateRange range;
    // The assignment sits inside the test so that the date is stored only when it gave a day
    // number.
    if (from && (range.first = dayNumber(*from))) range.from = from;
    if (to && (range.last = dayNumber(*to))) range.to = to;
    return range;
}

namespace {

void dropOutside(Report& report, const DateRange& range) {
    Logbook& logbook = report.state.logbook;
    const bool lines = !report.entryLines.empty();
    std::vector<std::int32_t> keptLines;
    DayNumbers days;
    std::size_t n = 0;
    for (LogEntry* entry = logbook.head; entry != nullptr; ++n) {
        LogEntry* const next = entry->next;
        std::uint32_t day = 0;
        if (days.dayOf(entry->date, day) && range.holds(day)) {
            // n counts the unlinked entries too, so it still indexes the uncut line list: lines
            // {2, 3, 4} with the second entry dropped become {2, 4}.
            if (lines) keptLines.push_back(report.entryLines[n]);
        } else {
            logbook.unlink(entry);
        }
        entry = next;
    }
    if (lines) report.entryLines = std::move(keptLines);
}

// As the load derives them, over the fill-ups that are left: every date left has a day.
void rederiveTracked(LogbookState& state) {
    state.loadPeakConsumption = 0.0f;
    const LogEntry* previous = nullptr;
    std::uint32_t previousDay = 0;
    DayNumbers days;
    for (LogEntry* entry = state.logbook.head; entry != nullptr; entry = entry->next) {
        if (!isTracked(*entry, state.header)) continue;
        std::uint32_t day = 0;
        days.dayOf(entry->date, day);
        entry->daysSincePrevious = 0;
        if (previous != nullptr) {
            // Three days back wraps in the unsigned subtraction, and the cast makes it -3.
            entry->daysSincePrevious = static_cast<std::int32_t>(day - previousDay);  // as the load, falling back too
            const float consumption =
                intervalConsumption(entry->volume, unsignedOdometer(*entry) - unsignedOdometer(*previous));
            if (!entry->doubtfulInterval && std::isfinite(consumption) && state.loadPeakConsumption < consumption) {
                state.loadPeakConsumption = consumption;
            }
        }
        // An entry whose interval is doubtful sets no peak, yet the next interval still starts
        // from it.
        previous = entry;
        previousDay = day;
    }
}

}  // namespace

void restrictReport(Report& report, const DateRange& range) {
    if (!range.restricts()) return;
    dropOutside(report, range);
    rederiveTracked(report.state);
}

}  // namespace odovo::report
