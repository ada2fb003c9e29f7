#include "import/numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace odovo::import {

namespace {

constexpr std::string_view kSigns[] = {"$", "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5", " ", "\xC2\xA0"};

// Drops currency signs and spaces at either end.
std::string_view trimmed(std::string_view text) {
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
    const char group = decimal == ',' ? '.' : ',';
    bool negative = false;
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
    for (const char c : whole) {
        if (isDigit(c)) {
            ++run;
        } else if (c == group && run > 0 && (!grouped || run == 3) && (grouped || run <= 3)) {
            grouped = true;
            run = 0;
        } else {
            return std::nullopt;
        }
    }
    if (grouped && run != 3) return std::nullopt;
    for (const char c : fraction) {
        if (!isDigit(c)) return std::nullopt;
    }
    // What from_chars reads: the digits alone, a point between whole and fraction. Most
    // numbers are so already and are read where they stand.
    std::string plain;
    std::string_view digits = text;
    if (grouped || (point != std::string_view::npos && (decimal != '.' || fraction.empty()))) {
        for (const char c : whole) {
            if (c != group) plain += c;
        }
        if (!fraction.empty()) plain += '.';
        plain += fraction;
        digits = plain;
    }
    if (digits.empty()) return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return std::nullopt;
    return Number{negative ? -value : value, static_cast<int>(fraction.size())};
}

double roundToCents(double value) { return std::round(value * 100.0) / 100.0; }

}  // namespace odovo::import
