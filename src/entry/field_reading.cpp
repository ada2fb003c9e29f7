/*
 * Turns typed field text into numbers, or into a refusal that the caller can explain. The number
 * readers share one scheme: takeDigits cuts a run of digits off the front of a view, whatever is
 * left over decides whether the text is refused, and valueOf converts the run. Prices and volumes
 * may carry white space, a sign and decimals, whereas an odometer reading must be bare digits.
 * Nothing is kept between calls.
 */
#include "entry/field_reading.h"

#include <charconv>
#include <string>

#include "logbook/field_text.h"

namespace odovo {
namespace {

// The largest 32-bit signed value, so whatever valueOf returns fits the casts to std::int32_t.
constexpr std::uint64_t kLargestInteger = 2147483647;

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

std::u16string_view trimmed(std::u16string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Advances the caller's view past the digits: "45.30" returns "45" and leaves ".30". The result
// may be empty.
std::u16string_view takeDigits(std::u16string_view& text) {
    std::size_t n = 0;
    while (n < text.size() && isDigit(text[n])) ++n;
    const std::u16string_view digits = text.substr(0, n);
    text.remove_prefix(n);
    return digits;
}

// Nothing beyond kLargestInteger.
std::optional<std::uint64_t> valueOf(std::u16string_view digits) {
    std::uint64_t value = 0;
    for (const char16_t c : digits) {
        value = value * 10 + static_cast<std::uint64_t>(c - u'0');
        // Checked after each digit, so value cannot overflow 64 bits however long the text is. An
        // empty run gives 0.
        if (value > kLargestInteger) return std::nullopt;
    }
    return value;
}

// The float nearest to integer.decimals.
float nearestFloat(std::u16string_view integer, std::u16string_view decimals) {
    // Only digits reach this point, so narrowing to char loses nothing. from_chars ignores the
    // locale and expects a point, even where a comma was typed.
    std::string ascii = integer.empty() ? std::string("0") : std::string(integer.begin(), integer.end());
    ascii += '.';
    ascii.append(decimals.begin(), decimals.end());
    float value = 0.0f;
    std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    return value;
}

}  // namespace

std::optional<float> readDecimalNumber(std::u16string_view text) {
    text = trimmed(text);
    if (text.empty()) return 0.0f;
    bool negative = false;
    if (text.front() == u'-' || text.front() == u'+') {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    const std::u16string_view integer = takeDigits(text);
    std::u16string_view decimals;
    if (!text.empty() && (text.front() == u'.' || text.front() == u',')) {
        text.remove_prefix(1);
        decimals = takeDigits(text);
    }
    // Refuses leftovers such as "12a" and texts without a digit such as "-" or "."; "5." and ",5"
    // pass.
    if (!text.empty() || (integer.empty() && decimals.empty())) return std::nullopt;
    const std::optional<std::uint64_t> whole = valueOf(integer);
    if (!whole) return std::nullopt;

    float value = static_cast<float>(static_cast<std::int32_t>(*whole));
    if (decimals.size() > 2) {
        value = nearestFloat(integer, decimals);
    } else if (!decimals.empty()) {
        // In this order, in float: the files of other devices hold the values it gives.
        const float fraction = static_cast<float>(static_cast<std::int32_t>(*valueOf(decimals)));
        // For "45,3" this is 3 / 10 + 45; for "45.30" it is 30 / 100 + 45.
        value = fraction / (decimals.size() == 1 ? 10.0f : 100.0f) + value;
    }
    // A negative zero would be written as "-0.00".
    return negative && value != 0.0f ? -value : value;
}

// White space and signs are refused here, and leading zeros are accepted. Seven digits reach at
// most 9999999, so valueOf always has a value to dereference.
std::optional<std::int32_t> readOdometer(std::u16string_view text) {
    if (text.empty() || text.size() > kOdometerDigits) return std::nullopt;
    std::u16string_view rest = text;
    const std::u16string_view digits = takeDigits(rest);
    if (!rest.empty()) return std::nullopt;
    return static_cast<std::int32_t>(*valueOf(digits));
}

// Length is tested first, so an overlong text with a delimiter is reported as TooLong.
std::optional<CategoryFault> categoryFault(std::u16string_view text) {
    if (text.size() > kCategoryLength) return CategoryFault::TooLong;
    if (const auto fault = fieldTextFault(text)) {
        return *fault == FieldTextFault::Delimiter ? CategoryFault::Delimiter : CategoryFault::NotInCodePage;
    }
    return std::nullopt;
}

}  // namespace odovo
