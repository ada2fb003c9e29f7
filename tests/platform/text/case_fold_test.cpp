/*
 * Checks case-blind comparison of UTF-16 text, both equality and order. A table of string pairs
 * drives the equality test, which also asks that equal pairs have no order between them. A
 * separate test fixes how signs, letters and prefixes sort.
 */
#include "platform/text/case_fold.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ce::text {
namespace {

struct FoldCase {
    const char* name;
    std::u16string a;
    std::u16string b;
    bool equal;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's raw
// contents.
void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.name; }

class CaseFold : public ::testing::TestWithParam<FoldCase> {};

TEST_P(CaseFold, ComparesBlindToCase) {
    const FoldCase& c = GetParam();
    EXPECT_EQ(equalFolded(c.a, c.b), c.equal);
    // Equality must not depend on which side is folded, so each pair is also tried swapped.
    EXPECT_EQ(equalFolded(c.b, c.a), c.equal);
    // Sorted lookups treat two keys as equal when neither is less, so the order has to agree with
    // equality.
    if (c.equal) {
        EXPECT_FALSE(lessFolded(c.a, c.b) || lessFolded(c.b, c.a));
    }
}

// The pairs marked false guard against folding by offset alone: U+00D7 and U+00F7, U+00DF and
// U+00FF, and "[" and "{" all lie 0x20 apart, just as "A" and "a" do, yet are not case pairs.
INSTANTIATE_TEST_SUITE_P(
    Scripts, CaseFold,
    ::testing::Values(FoldCase{"Ascii", u"Software\\Odovo", u"SOFTWARE\\odovo", true},
                      FoldCase{"LatinOne", u"\u00C9t\u00C9 \u00DE", u"\u00E9T\u00E9 \u00FE", true},
                      FoldCase{"YWithDiaeresis", u"\u00FF", u"\u0178", true},
                      FoldCase{"LatinExtendedEvenPairs", u"\u0100\u0150\u0160", u"\u0101\u0151\u0161", true},
                      FoldCase{"LatinExtendedOddPairs", u"\u0141\u017D", u"\u0142\u017E", true},
                      FoldCase{"GreekWithFinalSigma", u"\u039F\u0394\u039F\u03A3", u"\u03BF\u03B4\u03BF\u03C2", true},
                      FoldCase{"Cyrillic", u"\u0416\u0401\u040E", u"\u0436\u0451\u045E", true},
                      FoldCase{"TimesAndDivideStayApart", u"\u00D7", u"\u00F7", false},
                      FoldCase{"SharpSIsNoCapital", u"\u00DF", u"\u00FF", false},
                      FoldCase{"BracketsAreNoLetters", u"[", u"{", false},
                      FoldCase{"DifferentLengths", u"gas", u"gasoline", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CaseFoldOrder, SignsBeforeLettersAndLettersBlindToCase) {
    // Small letters are the folded form, so "_" (between the capitals and the small letters)
    // sorts before every letter, whichever case it has.
    EXPECT_TRUE(lessFolded(u"_x", u"Alpha"));
    EXPECT_TRUE(lessFolded(u"alpha", u"Beta"));
    EXPECT_TRUE(lessFolded(u"Beta", u"gas"));
    // The shorter text is a prefix of the longer once folded, so it sorts first.
    EXPECT_TRUE(lessFolded(u"gas", u"GASOLINE"));
    EXPECT_FALSE(lessFolded(u"Oil", u"oil"));
}

}  // namespace
}  // namespace ce::text
