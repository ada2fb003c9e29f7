#include "platform/text/codepage.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(CodePage, EuroAndLatin1) {
    EXPECT_EQ(ce::toCodePage(u"0000/00/00,km,\u20ac,liter,gas"), "0000/00/00,km,\x80,liter,gas");
    EXPECT_EQ(ce::fromCodePage("\x80\x8a\x9f\xa0\xe9\xff"), u"\u20ac\u0160\u0178\u00a0\u00e9\u00ff");
    EXPECT_EQ(ce::toCodePage(u"\u2026\u2122\u00e4"), "\x85\x99\xe4");
}

TEST(CodePage, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    const std::u16string wide = ce::fromCodePage(all);
    ASSERT_EQ(wide.size(), all.size());
    EXPECT_EQ(wide[0x81 - 1], u'\u0081');  // undefined byte kept as its control character
    EXPECT_EQ(ce::toCodePage(wide), all);
}

TEST(CodePage, UnmappableCharactersBecomeOneQuestionMark) {
    EXPECT_EQ(ce::toCodePage(u"a\u0100b"), "a?b");
    EXPECT_EQ(ce::toCodePage(u"\u0080\u009f"), "??");       // C1 controls the code page replaces
    EXPECT_EQ(ce::toCodePage(u"x\U0001F697y"), "x?y");       // a surrogate pair is one character
    EXPECT_EQ(ce::toCodePage(u"\xd800z\xdc00"), "?z?");      // lone surrogates
}

TEST(Wcstombs, WritesAtMostTheGivenBytes) {
    char out[8];
    std::fill(std::begin(out), std::end(out), '#');
    // As the logbook writer calls it: at most as many bytes as UTF-16 characters, so no terminator.
    EXPECT_EQ(ce::wcstombs(out, u"gas\r\n", 5), 5u);
    EXPECT_EQ(std::string(out, 6), "gas\r\n#");
    EXPECT_EQ(ce::wcstombs(out, u"\u20ac5", 8), 2u);
    EXPECT_STREQ(out, "\x80" "5");
    EXPECT_EQ(ce::wcstombs(out, u"abcdef", 3), 3u);
    EXPECT_EQ(out[3], '\r');  // left from before: nothing past 3 bytes
    EXPECT_EQ(ce::wcstombs(out, u"x\U0001F697", 8), 2u);
    EXPECT_STREQ(out, "x?");
    EXPECT_EQ(ce::wcstombs(nullptr, u"x\U0001F697yz", 0), 4u);
}

TEST(Mbstowcs, WritesAtMostTheGivenUnits) {
    char16_t out[6];
    std::fill(std::begin(out), std::end(out), u'#');
    EXPECT_EQ(ce::mbstowcs(out, "km\x80", 6), 3u);
    EXPECT_EQ(std::u16string_view(out), u"km\u20ac");
    std::fill(std::begin(out), std::end(out), u'#');
    EXPECT_EQ(ce::mbstowcs(out, "abcdefgh", 4), 4u);
    EXPECT_EQ(out[4], u'#');
    EXPECT_EQ(ce::mbstowcs(nullptr, "abc", 0), 3u);
}

}  // namespace
