// odovo-report --explain: the intervals as a table, the counting threshold, and how each
// figure is made from them; or, for one line, its interval and every figure it enters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "report/explanation.h"
#include "report/output.h"
#include "report/report.h"

namespace odovo::report {

// The rows go out as they are made.
void writeExplanation(const Report& report, const Explanation& explanation, Output& out);
std::string formatExplanation(const Report& report, const Explanation& explanation);

// For an explanation that kept the line's terms (TermKeeping::line).

// Nothing when the line holds no entry (the header, a line too short to count, a line
// past the end).
std::optional<std::string> formatLineExplanation(const Report& report, const Explanation& explanation,
                                                 std::int32_t line);

}  // namespace odovo::report
