// The periods as text, as one JSON object and as CSV, one row per period.
#pragma once

#include <string>
#include <string_view>

#include "report/output.h"
#include "report/periods.h"
#include "report/report.h"

namespace odovo::report {

// The two tables of the text, TAB between cells and LF between rows, each name in them
// made safe by as (host_logbook::shownText for a terminal): a row per period, a partial
// one marked "*", and the totals per category with their shares, the last row all of them.
using ShownText = std::string (*)(std::string_view utf8);
struct PeriodTables {
    std::string periods;
    std::string totals;
    bool anyPartial = false;
};
PeriodTables periodTables(const Report& report, const Periods& periods, PeriodLength length, ShownText as);

// The report names the logbook and its units; length and range say what was asked.
std::string formatPeriodsText(const Report& report, const Periods& periods, PeriodLength length);
void writePeriodsJson(const Report& report, const Periods& periods, PeriodLength length, Output& out);
void writePeriodsCsv(const Report& report, const Periods& periods, PeriodLength length, Output& out);

}  // namespace odovo::report
