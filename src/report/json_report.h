// The report as one JSON object, for programs. Floats are the shortest decimals that read
// back as the same 32-bit floats; infinities and not-a-number are the strings "inf",
// "-inf" and "nan".
#pragma once

#include <string>
#include <string_view>

#include "report/report.h"

namespace odovo::report {

std::string formatJsonReport(const Report& report);

// The pieces, exposed for their tests.
std::string jsonString(std::u16string_view text);
std::string jsonFloat(float value);

}  // namespace odovo::report
