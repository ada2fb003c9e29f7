// The days a report is restricted to (--from, --to), and the logbook cut to them: the
// other reports then show the device's figures as the device would compute them on a
// list that holds only those entries.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/time/time.h"
#include "report/report.h"

namespace odovo::report {

// Day numbers, both ends included; an open end reaches as far as the logbook does.
struct DateRange {
    std::optional<std::uint32_t> first;
    std::optional<std::uint32_t> last;
    std::optional<ce::SYSTEMTIME> from;  // the dates of first and last
    std::optional<ce::SYSTEMTIME> to;

    bool restricts() const { return first || last; }
    bool holds(std::uint32_t day) const { return (!first || *first <= day) && (!last || day <= *last); }
};

// Dates the platform cannot convert give no day: the caller refuses them first.
DateRange dateRangeOf(const std::optional<ce::SYSTEMTIME>& from, const std::optional<ce::SYSTEMTIME>& to);

// Unlinks every entry outside the range (one whose date has no day number too), with its
// line, and redoes what the load derives from its neighbours: the days since the previous
// fill-up and the peak consumption whose half is the counting threshold. An interval the
// load put in doubt stays in doubt. Call before computeReport.
void restrictReport(Report& report, const DateRange& range);

}  // namespace odovo::report
