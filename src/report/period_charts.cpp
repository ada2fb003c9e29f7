/*
 * Returns an empty string for any report, periods and length.
 */
#include "report/period_charts.h"

namespace odovo::report {

std::string periodChartsHtml(const Report&, const Periods&, PeriodLength) { return ""; }

}  // namespace odovo::report
