// The cells of a table of periods as every form of it writes them: a figure at a number
// of decimals, and the period's label, so that the text, the CSV and the statement's
// charts show the same numbers.
#pragma once

#include <optional>
#include <string>

#include "report/periods.h"

namespace odovo::report {

// At this many decimals; a figure that rounds to zero is "0.00", never "-0.00".
std::string figureText(double value, int decimals);

// The figure, or none where there is no figure.
std::string figureTextOr(const std::optional<double>& value, int decimals, const char* none);

// "2025" or "2025-03", as JSON and CSV sort them; the text shows "2025/03".
std::string periodLabel(const Period& p, char separator);

}  // namespace odovo::report
