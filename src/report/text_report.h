// The report for a person: units, messages, statistics, tables and prediction, in UTF-8.
#pragma once

#include <string>

#include "report/report.h"

namespace odovo::report {

std::string formatTextReport(const Report& report);

}  // namespace odovo::report
