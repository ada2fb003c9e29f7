// The periods as text, as one JSON object and as CSV, one row per period.
#pragma once

#include <string>

#include "report/output.h"
#include "report/periods.h"
#include "report/report.h"

namespace odovo::report {

// The report names the logbook and its units; length and range say what was asked.
std::string formatPeriodsText(const Report& report, const Periods& periods, PeriodLength length);
void writePeriodsJson(const Report& report, const Periods& periods, PeriodLength length, Output& out);
void writePeriodsCsv(const Report& report, const Periods& periods, PeriodLength length, Output& out);

}  // namespace odovo::report
