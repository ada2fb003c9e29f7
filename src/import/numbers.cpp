#include "import/numbers.h"

#include "import/currency.h"

#include <charconv>
#include <cmath>
#include <string>

namespace odovo::import {

namespace {

// Space, tab, no-break space, narrow no-break space, thin space.
constexpr std::string_view kSpaces[] = {" ", "\t", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view trimSpace(std::string_view text) {
    for (bool again = true; again;) {
        again = false;
        for (const std::string_view space : kSpaces) {
            if (text.starts_with(space)) {
                text.remove_prefix(space.size());
                again = true;
            }
            if (text.ends_with(space)) {
                text.remove_suffix(space.size());
                again = true;
            }
        }
    }
    return text;
}

std::optional<Number> readNumber(std::string_view text, char decimal) {
    text = trimSpace(text);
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

std::optional<Amount> readAmount(std::string_view text, char decimal) {
    text = trimSpace(text);
    const std::size_t firstDigit = text.find_first_of("0123456789");
    if (firstDigit == std::string_view::npos) return std::nullopt;
    // The number runs from its sign and a leading separator (".5") to its last digit and a
    // trailing separator ("12,").
    std::size_t begin = firstDigit;
    if (begin > 0 && text[begin - 1] == decimal) --begin;
    if (begin > 0 && (text[begin - 1] == '-' || text[begin - 1] == '+')) --begin;
    std::size_t end = text.find_last_of("0123456789") + 1;
    if (end < text.size() && text[end] == decimal) ++end;
    std::string_view before = trimSpace(text.substr(0, begin));
    const std::string_view after = trimSpace(text.substr(end));
    std::string number(text.substr(begin, end - begin));
    // A sign in front of the currency: "-$3.50".
    if (!before.empty() && (before.front() == '-' || before.front() == '+') && number[0] != '-' && number[0] != '+') {
        number.insert(number.begin(), before.front());
        before = trimSpace(before.substr(1));
    }
    if (!before.empty() && !after.empty()) return std::nullopt;
    const std::string_view currency = before.empty() ? after : before;
    if (!currency.empty() && !isCurrency(currency)) return std::nullopt;
    const auto read = readNumber(number, decimal);
    if (!read) return std::nullopt;
    return Amount{*read, std::string(currency)};
}

double roundToCents(double value) { return std::round(value * 100.0) / 100.0; }

}  // namespace odovo::import
