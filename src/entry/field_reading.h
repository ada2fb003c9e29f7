// Reading and checking the texts of the entry bar's fields before they become an entry.
// Pure: nothing here touches a window.
//
// A text is either read as the user meant it or refused: nothing typed is changed or cut
// without a word.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace odovo {

// The price or the volume: an optional sign, digits, and an optional "." or "," with more
// digits; white space around it is allowed, and the empty text is 0. One or two decimals give
// the value that other devices' files were written from, bit for bit: the integer part as a
// float plus the decimals over 10 or 100. Longer decimals give the float nearest to the text.
// The sign applies to the whole number. Anything else, or an integer part beyond 2147483647,
// is refused (nothing).
std::optional<float> readDecimalNumber(std::u16string_view text);

inline constexpr std::size_t kOdometerDigits = 7;
// One to kOdometerDigits decimal digits; anything else, the empty text included, is refused.
std::optional<std::int32_t> readOdometer(std::u16string_view text);

inline constexpr std::size_t kCategoryLength = 39;

enum class CategoryFault {
    TooLong,        // more than kCategoryLength characters would be cut
    Delimiter,      // a semicolon, comma, tab, space or line end splits the entry line
    NotInCodePage,  // the file's code page has no byte for a character
};
// Nothing when the category reads back from the file as it is; the empty category is fine.
std::optional<CategoryFault> categoryFault(std::u16string_view text);

}  // namespace odovo
