// The logbook for spreadsheets: RFC 4180 CSV, UTF-8, a header row, one row per entry with
// what the program computes for it. The units stand in the header cells, in parentheses,
// so that the import of this table can rebuild the logbook's header.
#pragma once

#include <string>
#include <string_view>

#include "report/output.h"
#include "report/report.h"

namespace odovo::report {

// Needs computeReport first: the counted marks come from the statistics pass.
void writeCsvReport(const Report& report, Output& out);

// One field: quoted when it holds the delimiter, a quote, CR or LF; quotes doubled.
std::string csvField(std::string_view utf8);

}  // namespace odovo::report
