// The fields' texts as insert reads them: every number as the user meant it, bit for bit
// where other devices' files depend on it, and every text that would be lost or misread
// refused.
#include "entry/field_reading.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace odovo {
namespace {

// The text is only a view, which holds because the cases below all pass string literals.
struct NumberCase {
    const char* name;
    std::u16string_view text;
    std::optional<float> value;  // nothing: refused
};
// GoogleTest finds this by argument-dependent lookup and shows the case's name in a failure, where
// it would otherwise dump the struct's bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class DecimalNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DecimalNumberTest, ReadsTheValueBitForBitOrRefuses) {
    const NumberCase& c = GetParam();
    const std::optional<float> read = readDecimalNumber(c.text);
    // Must be an ASSERT: past it both optionals are filled or both are empty, so testing read
    // alone is enough before *c.value.
    ASSERT_EQ(read.has_value(), c.value.has_value());
    if (read) {
        // Comparing bits is stricter than comparing floats: -0.0f == 0.0f holds, yet their
        // patterns differ, so "-0.00" passes only if it reads as plus zero. The value streamed at
        // the end makes a failure readable.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*read), std::bit_cast<std::uint32_t>(*c.value)) << *read;
    }
}

// One or two decimals: the integer part as a float plus the decimals over 10 or 100, in
// float, in that order, which is not always the float nearest to the text.
constexpr float tenths(float integer, float digits) { return digits / 10.0f + integer; }
// The digits are the two decimals read as one number: "12.05" gives 5 / 100 + 12, "12.50" gives 50
// / 100 + 12. For "1.18" the rounded 0.18f plus 1 falls halfway between two floats and goes to the
// even one, 9898558 / 2^23, while 1.18f is 9898557 / 2^23.
constexpr float hundredths(float integer, float digits) { return digits / 100.0f + integer; }

// From three decimals on, the expected value is the plain literal, the float nearest to the text.
// The limit applies to the integer part before it becomes a float: 2147483647 is taken although it
// rounds to 2147483648.0f, and 2147483648.5 is refused. 4294967296 is 2^32, which would wrap to 0
// in 32 bits. An empty text counts as zero, but a sign or separator without digits does not.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalNumberTest,
    ::testing::Values(
        NumberCase{"whole", u"12", 12.0f}, NumberCase{"tenths_point", u"12.5", tenths(12, 5)},
        NumberCase{"tenths_comma", u"12,5", tenths(12, 5)}, NumberCase{"hundredths", u"12.05", hundredths(12, 5)},
        NumberCase{"hundredths_trailing_zero", u"12.50", hundredths(12, 50)},
        NumberCase{"price_45_30", u"45.30", hundredths(45, 30)}, NumberCase{"price_45_3", u"45,3", tenths(45, 3)},
        NumberCase{"hundredths_not_the_nearest_float", u"1.18", hundredths(1, 18)},
        NumberCase{"trailing_point", u"12.", 12.0f}, NumberCase{"empty_is_zero", u"", 0.0f},
        NumberCase{"spaces_around", u" 40 ", 40.0f},
        // Longer decimals keep their whole value.
        NumberCase{"pump_12_424", u"12.424", 12.424f}, NumberCase{"pump_15_290", u"15.290", 15.29f},
        NumberCase{"three_decimals", u"1.234", 1.234f}, NumberCase{"many_decimals", u"0,0000001", 1e-7f},
        NumberCase{"leading_point", u".5", 0.5f}, NumberCase{"leading_comma_three", u",125", 0.125f},
        NumberCase{"minus_whole_number", u"-5.5", -5.5f}, NumberCase{"minus_three_decimals", u"-1.234", -1.234f},
        NumberCase{"plus", u"+7", 7.0f}, NumberCase{"minus_zero_is_zero", u"-0.00", 0.0f},
        NumberCase{"largest_integer_part", u"2147483647", 2147483647.0f},
        NumberCase{"letters", u"abc", std::nullopt}, NumberCase{"letter_after", u"12.5x", std::nullopt},
        NumberCase{"two_separators", u"1.234,5", std::nullopt}, NumberCase{"two_points", u"1.2.3", std::nullopt},
        NumberCase{"exponent", u"1e5", std::nullopt}, NumberCase{"space_inside", u"12 5", std::nullopt},
        NumberCase{"integer_part_beyond_32_bits", u"4294967296", std::nullopt},
        NumberCase{"integer_part_beyond_signed", u"2147483648.5", std::nullopt},
        NumberCase{"sign_alone", u"-", std::nullopt}, NumberCase{"separator_alone", u".", std::nullopt},
        NumberCase{"two_signs", u"--5", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty reading means refused, which is distinct from a reading of 0.
struct OdometerCase {
    const char* name;
    std::u16string_view text;
    std::optional<std::int32_t> reading;
};
void PrintTo(const OdometerCase& c, std::ostream* os) { *os << c.name; }

class OdometerTest : public ::testing::TestWithParam<OdometerCase> {};

// Comparing the optionals covers both outcomes at once: two empty ones are equal, and an empty one
// never equals a number, not even 0.
TEST_P(OdometerTest, TakesOneToSevenDigits) { EXPECT_EQ(readOdometer(GetParam().text), GetParam().reading); }

// Stricter than the decimal fields: an empty text and a leading space are refused here. Leading
// zeros are plain padding, so "001234" is 1234 and not octal.
INSTANTIATE_TEST_SUITE_P(
    Texts, OdometerTest,
    ::testing::Values(OdometerCase{"seven_digits", u"1234567", 1234567}, OdometerCase{"padded", u"001234", 1234},
                      OdometerCase{"zero_typed", u"0", 0}, OdometerCase{"empty", u"", std::nullopt},
                      OdometerCase{"eighth_digit", u"12345678", std::nullopt},
                      OdometerCase{"letter", u"12a4", std::nullopt}, OdometerCase{"sign", u"-5", std::nullopt},
                      OdometerCase{"space", u" 5", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The text is owned, unlike in the other cases, because the long ones are built at run time and a
// view of them would dangle. Here an empty optional means accepted, the reverse of the two structs
// above.
struct CategoryCase {
    const char* name;
    std::u16string text;
    std::optional<CategoryFault> fault;
};
void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.name; }

class CategoryTest : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryTest, RefusesWhatTheNextLoadWouldChange) { EXPECT_EQ(categoryFault(GetParam().text), GetParam().fault); }

// The length limit is pinned from both sides, 39 characters taken and 40 refused. Brackets are no
// delimiters: "home(kWh)" passes, and "home (kWh)" fails for its space. No text has two faults, so
// these cases do not fix which one is reported first.
INSTANTIATE_TEST_SUITE_P(
    Texts, CategoryTest,
    ::testing::Values(CategoryCase{"plain", u"gas", std::nullopt}, CategoryCase{"empty", u"", std::nullopt},
                      CategoryCase{"euro_sign_in_the_code_page", u"\u20ACwash", std::nullopt},
                      CategoryCase{"accented", u"s\u00E9rie", std::nullopt},
                      CategoryCase{"thirty_nine", std::u16string(39, u'x'), std::nullopt},
                      CategoryCase{"forty", std::u16string(40, u'x'), CategoryFault::TooLong},
                      CategoryCase{"energy_with_its_unit", u"home(kWh)", std::nullopt},
                      CategoryCase{"unit_after_a_space", u"home (kWh)", CategoryFault::Delimiter},
                      CategoryCase{"space", u"super plus", CategoryFault::Delimiter},
                      CategoryCase{"comma", u"a,b", CategoryFault::Delimiter},
                      CategoryCase{"semicolon", u"a;b", CategoryFault::Delimiter},
                      CategoryCase{"tab", u"a\tb", CategoryFault::Delimiter},
                      CategoryCase{"line_end", u"a\r\nb", CategoryFault::Delimiter},
                      CategoryCase{"outside_the_code_page", u"\u03A9mega", CategoryFault::NotInCodePage}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace odovo
