// The statement's charts of the periods, drawn as inline SVG, each with its numbers in a
// table beside it.
#pragma once

#include <string>

#include "report/periods.h"
#include "report/report.h"

namespace odovo::report {

std::string periodChartsHtml(const Report& report, const Periods& periods, PeriodLength length);

}  // namespace odovo::report
