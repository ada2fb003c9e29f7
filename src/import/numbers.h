// Numbers as exports write them: a decimal separator chosen by the caller, thousands
// grouped by the other one ("106,421", "1.234,56"); amounts of money also with their
// currency's sign or code in front or behind ("$3.969", "EUR 50.00", "3,97 €").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace odovo::import {

struct Number {
    double value = 0.0;
    int decimals = 0;  // digits after the decimal separator, for the export's rounding
};

// Nothing when the text is empty or is not such a number (letters, two separators,
// groups that are not of three digits). White space around it is padding.
std::optional<Number> readNumber(std::string_view text, char decimal);

struct Amount {
    Number number;
    std::string currency;  // the sign or code written with it, or empty
};

// A number with at most one currency sign or code, before or after it; nothing when the
// text around the number is no currency.
std::optional<Amount> readAmount(std::string_view text, char decimal);

// Spaces, tabs and the no-break spaces dropped at either end.
std::string_view trimSpace(std::string_view text);

// Rounded to cents, halves away from zero.
double roundToCents(double value);

}  // namespace odovo::import
