/*
 * Turns a float into round-trip text, handling nan and the infinities itself.
 */
#include "report/float_text.h"

#include <charconv>
#include <cmath>

namespace odovo::report {

std::string exactFloat(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char digits[64];
    // Given no precision, to_chars picks the shortest exact form.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

}  // namespace odovo::report
