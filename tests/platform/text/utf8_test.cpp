/*
 * Checks conversion between UTF-16 and UTF-8, and the test for well-formed UTF-16. Encoding is
 * checked directly; decoding runs over a table in which each input goes through both a lenient and
 * a strict reader.
 */
#include "platform/text/utf8.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(Utf8, EncodesSurrogatePairsAndReplacesLoneSurrogates) {
    const std::u16string text = u"Odovo \u20ac \u00e9 \U0001F697";
    // The surrogate pair must become one sequence of four bytes, not two sequences of three.
    EXPECT_EQ(ce::toUtf8(text), "Odovo \xe2\x82\xac \xc3\xa9 \xf0\x9f\x9a\x97");
    // EF BF BD is U+FFFD, which takes the place of a surrogate without its partner.
    EXPECT_EQ(ce::toUtf8(u"a\xd800"), "a\xef\xbf\xbd");
    EXPECT_EQ(ce::toUtf8(u"\xdc00z"), "\xef\xbf\xbdz");
    EXPECT_TRUE(ce::isWellFormedUtf16(text));
    EXPECT_FALSE(ce::isWellFormedUtf16(u"a\xd800"));
    EXPECT_FALSE(ce::isWellFormedUtf16(u"\xdc00\xd800"));
}

// Each input read both ways: replacing gives `replaced`; strict gives `strict`, or refuses.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u16string replaced;
    // Empty optional means refused; an optional holding empty text means success, as for empty
    // input.
    std::optional<std::u16string> strict;
};

class Utf8Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, ReplacesOrRefusesMalformedInput) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(ce::fromUtf8(c.bytes), c.replaced);
    EXPECT_EQ(ce::fromUtf8Strict(c.bytes), c.strict);
}

// The number of replacements matters. E2 82 is a valid start cut short and gives one. C0 can never
// start a character, and A0 may not follow ED, so in those cases each byte is replaced by itself:
// two for C0 AF, three for ED A0 80. A byte that breaks a sequence is read again, which keeps the
// "z" and the "(".
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Decoding,
    ::testing::Values(
        DecodeCase{"Empty", "", u"", u""},
        DecodeCase{"EveryLength", "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x9a\x97", u"a\u00e9\u20ac\U0001F697",
                   u"a\u00e9\u20ac\U0001F697"},
        DecodeCase{"LargestCharacter", "\xf4\x8f\xbf\xbf", u"\U0010FFFF", u"\U0010FFFF"},
        DecodeCase{"ReplacementCharacterItself", "\xef\xbf\xbd", u"\ufffd", u"\ufffd"},
        DecodeCase{"ImpossibleByte", "a\xffz", u"a\ufffdz", std::nullopt},
        DecodeCase{"StrayTrailByte", "\x80", u"\ufffd", std::nullopt},
        DecodeCase{"OverlongSlash", "\xc0\xaf", u"\ufffd\ufffd", std::nullopt},
        DecodeCase{"OverlongNul", "a\xc0\x80", u"a\ufffd\ufffd", std::nullopt},
        DecodeCase{"OverlongThreeBytes", "\xe0\x80\xaf", u"\ufffd\ufffd\ufffd", std::nullopt},
        DecodeCase{"CutOffAtTheEnd", "\xe2\x82", u"\ufffd", std::nullopt},
        DecodeCase{"CutOffNextCharacterKept", "\xe2\x82z", u"\ufffdz", std::nullopt},
        DecodeCase{"TrailByteMissing", "\xc3\x28", u"\ufffd(", std::nullopt},
        DecodeCase{"EncodedSurrogate", "\xed\xa0\x80", u"\ufffd\ufffd\ufffd", std::nullopt},
        DecodeCase{"BeyondLargestCharacter", "\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd", std::nullopt}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

}  // namespace
