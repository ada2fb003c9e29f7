/*
 * Checks text buffers of fixed capacity, where one unit is reserved for the terminator. Text that
 * does not fit is cut, and the call reports the cut by returning false.
 */
#include "platform/text/fixed_text.h"

#include <gtest/gtest.h>

namespace {

TEST(FixedText, HoldsAtMostCapacityMinusOne) {
    ce::FixedText<10> unit;
    EXPECT_TRUE(unit.empty());
    EXPECT_TRUE(unit.assign(u"123456789"));
    EXPECT_EQ(unit.size(), 9u);
    // Ten characters against room for nine: the last "s" is dropped, but the rest is still stored.
    EXPECT_FALSE(unit.assign(u"kilometres"));
    EXPECT_EQ(unit.view(), u"kilometre");
    EXPECT_EQ(unit.c_str()[9], u'\0');
}

TEST(FixedText, AppendCutsAndAssignClearsTheTail) {
    ce::FixedText<6> text(u"ab");
    EXPECT_TRUE(text.append(u"cd"));
    // "abcd" leaves room for one more unit, so only the "e" goes in.
    EXPECT_FALSE(text.append(u"efgh"));
    EXPECT_EQ(text.view(), u"abcde");
    EXPECT_FALSE(text.append(u"x"));
    EXPECT_EQ(text.view(), u"abcde");
    text.assign(u"z");
    for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(text[i], u'\0');  // no stale characters
    text.clear();
    EXPECT_TRUE(text.empty());
}

TEST(FixedText, ThirtyNineCharacterCategoryFitsForty) {
    const std::u16string_view category = u"abcdefghijklmnopqrstuvwxyz0123456789ABC";
    ASSERT_EQ(category.size(), 39u);
    ce::FixedText<40> field;
    EXPECT_TRUE(field.assign(category));
    EXPECT_TRUE(field == category);
}

TEST(FixedBytes, HoldsCodePageBytes) {
    // The literal is split because "a", "b" and "c" are hex digits and would otherwise join the
    // \x80 escape.
    ce::FixedBytes<4> bytes("\x80" "abc");
    EXPECT_EQ(bytes.view(), "\x80" "ab");
}

}  // namespace
