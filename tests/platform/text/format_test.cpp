/*
 * Checks printf-style formatting into UTF-16 buffers of limited size. Most cases go through one
 * helper that formats, checks the returned length and converts the result to UTF-8 for comparison.
 * The last test calls the formatter directly, to see what it writes at and beyond the given
 * capacity.
 */
#include "platform/text/format.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/text/utf8.h"

namespace {

// Formats into 256 units, so expected results must stay below that. The view ends at the first
// terminator, so the length check shows that the return value counts the units written without it.
template <typename... Args>
std::string format(std::u16string_view spec, const Args&... args) {
    char16_t buffer[256];
    const int n = ce::swprintf(buffer, 256, spec, args...);
    EXPECT_EQ(static_cast<std::size_t>(n), std::u16string_view(buffer).size());
    return ce::toUtf8(buffer);
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(Format, Integers) {
    EXPECT_EQ(format(u"%d", 0), "0");
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not give an int.
    EXPECT_EQ(format(u"%d", -2147483647 - 1), "-2147483648");
    EXPECT_EQ(format(u"%06d", 12345), "012345");
    EXPECT_EQ(format(u"%06d", 1234567), "1234567");
    // The sign counts towards the width and stands before the zeros: one sign and five digits make
    // six.
    EXPECT_EQ(format(u"%06d", -42), "-00042");
    EXPECT_EQ(format(u"%04d/%02d/%02d", 2003, 4, 5), "2003/04/05");
    EXPECT_EQ(format(u"%02d", -5), "-5");
    EXPECT_EQ(format(u"%5d|%-5d|", 42, 42), "   42|42   |");
    // The space flag prints a blank where a plus sign would go, so the second 7 has two blanks
    // before it, one from the text and one from the flag.
    EXPECT_EQ(format(u"%+d % d", 7, 7), "+7  7");
    // Precision sets the least number of digits and switches off the 0 flag, so the second value
    // is "007" padded with blanks to width 5.
    EXPECT_EQ(format(u"%.3d %05.3d", 7, 7), "007   007");
    EXPECT_EQ(format(u"%-06d|", 3), "3     |");
    // %d is the device's 32-bit int: wider values keep their low 32 bits.
    EXPECT_EQ(format(u"%d", 4294967297LL), "1");
    EXPECT_EQ(format(u"%lld", 4294967297LL), "4294967297");
    EXPECT_EQ(format(u"%u", -1), "4294967295");
    EXPECT_EQ(format(u"%x %X %#x %08x", 255, 255, 255, 0xbeef), "ff FF 0xff 0000beef");
    // Each star takes its width from the arguments ahead of the value: 4 then 1, and 3 then 2.
    EXPECT_EQ(format(u"%*d|%-*d|", 4, 1, 3, 2), "   1|2  |");
}

// Rounding follows the exact binary value, not the decimal literal. The last rows fix the special
// values: infinity and NaN are padded with blanks even under the 0 flag, and a NaN prints without
// a sign.
TEST(Format, RealsRoundAsCDoes) {
    struct Case { const char16_t* spec; double value; const char* expected; };
    const Case cases[] = {
        {u"%.2f", 38.456, "38.46"},
        {u"%.2f", 45.67f, "45.67"},
        {u"%.2f", 0.125, "0.12"},   // exactly half: to even, as glibc
        {u"%.2f", 0.375, "0.38"},
        {u"%.2f", 2.675, "2.67"},   // 2.67499999... in binary
        {u"%.1f", 0.05, "0.1"},     // 0.05000000000000000277
        {u"%.0f", 0.5, "0"},
        {u"%.0f", 1.5, "2"},
        {u"%.0f", 2.5, "2"},
        {u"%.0f", -0.4, "-0"},
        {u"%.2f", -1.005, "-1.00"},
        {u"%.3f", 1.0 / 3.0, "0.333"},
        {u"%f", 1.5, "1.500000"},
        {u"%8.2f|", 3.14159, "    3.14|"},
        {u"%-8.1f|", 3.14159, "3.1     |"},
        {u"%08.2f", -3.14159, "-0003.14"},
        {u"%+.1f", 2.0, "+2.0"},
        {u"%.2f", 1e20, "100000000000000000000.00"},
        {u"%e", 12345.678, "1.234568e+04"},
        {u"%g", 0.0001, "0.0001"},
        {u"%.0f", kInf, "inf"},
        {u"%.2f", -kInf, "-inf"},
        {u"%.1f", kNan, "nan"},
        {u"%.1f", -kNan, "nan"},
        {u"%06.2f", kInf, "   inf"},
        {u"%-5.0f|", kNan, "nan  |"},
    };
    for (const Case& c : cases) EXPECT_EQ(format(c.spec, c.value), c.expected) << ce::toUtf8(c.spec) << " " << c.value;
}

TEST(Format, FloatIsWidenedNotRoundedAgain) {
    // 38.456f is 38.45600128173828125: rounds up, as the double would.
    EXPECT_EQ(format(u"%.2f", 38.456f), "38.46");
    EXPECT_EQ(format(u"%.2f", 0.115f), "0.12");  // 0.11500000208616257
}

TEST(Format, TextAndUnits) {
    const char16_t* euro = u"\u20ac";
    EXPECT_EQ(format(u"0000/00/00,%s,%s,%s,%s\r\n", u"km", euro, u"liter", u"gas"),
              "0000/00/00,km,\u20ac,liter,gas\r\n");
    EXPECT_EQ(format(u"[%-8s][%8s][%.2s]", u"ab", u"ab", u"abcdef"), "[ab      ][      ab][ab]");
    EXPECT_EQ(format(u"%c%c", u'O', char16_t(0x20ac)), "O\u20ac");
    EXPECT_EQ(format(u"100%%"), "100%");
    ce::FixedText<8> fixed(u"fixed");
    EXPECT_EQ(format(u"%s!", fixed), "fixed!");
    // The cast gives the null pointer a string type; it then prints as empty text.
    EXPECT_EQ(format(u"%s", static_cast<const char16_t*>(nullptr)), "");
}

TEST(Format, MissingAndMismatchedArgumentsPrintNothingHarmful) {
    EXPECT_EQ(format(u"a%db%sc%fd"), "abcd");
    // Text for %d and a number for %s each print nothing, and each still uses up its argument,
    // leaving just the bar.
    EXPECT_EQ(format(u"%d|%s", u"text", 5), "|");
    EXPECT_EQ(format(u"%d", 2.9), "2");          // converted by value
    EXPECT_EQ(format(u"%.1f", 3), "3.0");
    // The value is far outside the range of an integer, and the expected result is a plain 0.
    EXPECT_EQ(format(u"%d", 1e300), "0");
    EXPECT_EQ(format(u"50%"), "50");              // lone % at the end
    EXPECT_EQ(format(u"%q%d", 1), "%q1");         // unknown conversion shown as written
    // One digit, the point and 99 decimals make 101.
    EXPECT_EQ(format(u"%.500f", 1.0).size(), 101u);  // precision capped at 99
}

TEST(Format, CutsAtCapacityAndAlwaysTerminates) {
    char16_t buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // Capacity includes the terminator, so 5 leaves four units of "012345". The result is the
    // count written, not the negative value the C function gives when the text does not fit.
    EXPECT_EQ(ce::swprintf(buffer, 5, u"%06d", 12345), 4);
    EXPECT_EQ(std::u16string_view(buffer), u"0123");
    EXPECT_EQ(buffer[5], u'#');  // nothing past the capacity

    EXPECT_EQ(ce::swprintf(buffer, 1, u"abc"), 0);
    EXPECT_EQ(buffer[0], u'\0');
    buffer[0] = u'#';
    // With capacity 0 there is no room even for a terminator, so the buffer must stay untouched.
    EXPECT_EQ(ce::swprintf(buffer, 0, u"abc"), 0);
    EXPECT_EQ(buffer[0], u'#');

    ce::FixedText<6> target;
    EXPECT_EQ(ce::swprintf(target, u"%s and %s", u"this", u"that"), 5);
    EXPECT_EQ(target.view(), u"this ");

    // A huge number into a small field: only the field is touched.
    char16_t small[4] = {u'x', u'x', u'x', u'x'};
    // The full text would run to over 300 characters; only its first two digits and the terminator
    // fit in 3 units.
    EXPECT_EQ(ce::swprintf(small, 3, u"%.2f", 1e300), 2);
    EXPECT_EQ(std::u16string_view(small), u"10");
    EXPECT_EQ(small[3], u'x');
}

}  // namespace
