// The periods as text, as one JSON object and as CSV, one row per period.
#pragma once

#include <string>

#include "report/output.h"
#include "report/periods.h"
#include "report/report.h"

namespace odovo::report {

// The two tables of the text, TAB between cells and LF between rows, the names in them as
// a terminal shows them: a row per period, a partial one marked "*", and the totals per
// category with their shares, the last row all of them.
struct PeriodTables {
    std::string periods;
    std::string totals;
    bool anyPartial = false;
};
PeriodTables periodTables(const Report& report, const Periods& periods, PeriodLength length);

// The report names the logbook and its units; length and range say what was asked.
std::string formatPeriodsText(const Report& report, const Periods& periods, PeriodLength length);
void writePeriodsJson(const Report& report, const Periods& periods, PeriodLength length, Output& out);
void writePeriodsCsv(const Report& report, const Periods& periods, PeriodLength length, Output& out);

}  // namespace odovo::report
