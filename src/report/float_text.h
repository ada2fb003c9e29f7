// A float as text that reads back as the very same float: what the report gives where
// its numbers must be its own to the bit.
#pragma once

#include <string>

namespace odovo::report {

// The shortest decimal that reads back as the value; "inf", "-inf" or "nan" for the rest.
std::string exactFloat(float value);

}  // namespace odovo::report
