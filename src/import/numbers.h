// Numbers as exports write them: a decimal separator chosen by the caller, thousands
// grouped by the other one ("106,421", "1.234,56"), a currency sign in front or behind
// ("$3.969", "3,97 €").
#pragma once

#include <optional>
#include <string_view>

namespace odovo::import {

struct Number {
    double value = 0.0;
    int decimals = 0;  // digits after the decimal separator, for the export's rounding
};

// Nothing when the text is empty or is not such a number (letters, two separators,
// groups that are not of three digits).
std::optional<Number> readNumber(std::string_view text, char decimal);

// Rounded to cents, halves away from zero.
double roundToCents(double value);

}  // namespace odovo::import
