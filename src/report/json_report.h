// The report as one JSON object, for programs. Floats are the shortest decimals that read
// back as the same 32-bit floats; infinities and not-a-number are the strings "inf",
// "-inf" and "nan".
#pragma once

#include <string>
#include <string_view>

#include "report/output.h"
#include "report/report.h"

namespace odovo::report {

// Streams the object: entries are written one by one as they are formed.
void writeJsonReport(const Report& report, Output& out);
std::string formatJsonReport(const Report& report);

// The pieces, exposed for their tests.
std::string jsonString(std::u16string_view text);
std::string jsonFloat(float value);

}  // namespace odovo::report
