/*
 * Turns the text of a number into a double and its count of decimals, or into nothing when the
 * text breaks the expected form. Currency signs and spaces go first, then a leading plus or minus;
 * the rest is checked character by character and rewritten as bare digits with a '.'. Only that
 * rewritten text reaches from_chars, so decimal comma and decimal point share one conversion that
 * no locale can change. No state is kept between calls.
 */
#include "import/numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace odovo::import {

namespace {

// Held as strings, not chars, because some of these signs take several bytes in UTF-8.
constexpr std::string_view kSigns[] = {"$", "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5", " ", "\xC2\xA0"};

// Drops currency signs and spaces at either end.
std::string_view trimmed(std::string_view text) {
    // Repeats until a pass removes nothing, since one sign can hide another: " $3.969" loses the
    // space in the first pass and the "$" in the second.
    for (bool again = true; again;) {
        again = false;
        for (const std::string_view sign : kSigns) {
            if (text.starts_with(sign)) {
                text.remove_prefix(sign.size());
                again = true;
            }
            if (text.ends_with(sign)) {
                text.remove_suffix(sign.size());
                again = true;
            }
        }
    }
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<Number> readNumber(std::string_view text, char decimal) {
    text = trimmed(text);
    // The same text can thus mean two values: "1.234" is 1.234 with '.' as the decimal separator
    // and 1234 with ','.
    const char group = decimal == ',' ? '.' : ',';
    std::string plain;
    bool negative = false;
    // The sign is looked for after the currency: "$-5" gives -5, but "-$5" is refused at the "$".
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find(decimal);
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    if (whole.empty() && fraction.empty()) return std::nullopt;
    // The whole part: digits, or groups of three after the first.
    std::size_t run = 0;
    bool grouped = false;
    // With ',' as decimal, "1.234,56" has the whole part "1.234": one digit, a separator, then a
    // run of three, so plain becomes "1234". "1234.567,8" is refused, as four digits stand before
    // the first separator.
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const char c = whole[i];
        if (isDigit(c)) {
            plain += c;
            ++run;
        } else if (c == group && run > 0 && (!grouped || run == 3) && (grouped || run <= 3)) {
            grouped = true;
            run = 0;
        } else {
            return std::nullopt;
        }
    }
    // The loop checks a group only when the next separator comes, so the last one is checked here:
    // "12,34" is refused, not read as 1234.
    if (grouped && run != 3) return std::nullopt;
    if (point != std::string_view::npos) {
        if (fraction.empty() && whole.empty()) return std::nullopt;
        plain += '.';
        for (const char c : fraction) {
            if (!isDigit(c)) return std::nullopt;
            plain += c;
        }
    }
    // "12." is accepted as 12 with no decimals.
    if (!plain.empty() && plain.back() == '.') plain.pop_back();
    if (plain.empty()) return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Also refuses a value too large for a double.
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return std::nullopt;
    return Number{negative ? -value : value, static_cast<int>(fraction.size())};
}

double roundToCents(double value) { return std::round(value * 100.0) / 100.0; }

}  // namespace odovo::import
