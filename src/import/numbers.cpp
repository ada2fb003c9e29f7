#include "import/numbers.h"

#include "import/currency.h"

#include <charconv>
#include <cstdint>
#include <iterator>
#include <cmath>
#include <string>

namespace odovo::import {

namespace {

// Space, tab, no-break space, narrow no-break space, thin space.
constexpr std::string_view kSpaces[] = {" ", "\t", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a byte may begin or end one of the spaces: most cells have none at either end.
bool mayBeSpace(char c) { return c == ' ' || c == '\t' || c == '\xC2' || c == '\xE2' || c == '\xA0' || c == '\xAF' || c == '\x89'; }

// Exactly as from_chars reads them, the digits of a plain number ("12", "3.45"; no sign,
// group or lone separator) that fit a double's 53 bits and a power of ten it holds
// exactly: their quotient is one correctly rounded division. None for any other text.
std::optional<Number> readPlainNumber(std::string_view text, char decimal) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t digits = 0;
    std::size_t i = 0;
    std::size_t point = std::string_view::npos;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            // Nineteen digits fit 64 bits; a longer number takes the general way.
            if (i >= 19) return std::nullopt;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        } else if (c == decimal && point == std::string_view::npos && i > 0) {
            point = i;
        } else {
            return std::nullopt;
        }
    }
    if (i == 0 || point + 1 == text.size()) return std::nullopt;
    const std::size_t decimals = point == std::string_view::npos ? 0 : text.size() - point - 1;
    if (digits > (std::uint64_t{1} << 53) || decimals >= std::size(kPowers)) return std::nullopt;
    return Number{static_cast<double>(digits) / kPowers[decimals], static_cast<int>(decimals)};
}

}  // namespace

std::string_view trimSpace(std::string_view text) {
    if (text.empty() || (!mayBeSpace(text.front()) && !mayBeSpace(text.back()))) return text;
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
    if (const auto plain = readPlainNumber(text, decimal)) return Number{negative ? -plain->value : plain->value, plain->decimals};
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
    // A number from its first character to its last has no currency around it.
    if (!text.empty() && isDigit(text.front()) && isDigit(text.back())) {
        const auto read = readNumber(text, decimal);
        if (!read) return std::nullopt;
        return Amount{*read, std::string()};
    }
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
