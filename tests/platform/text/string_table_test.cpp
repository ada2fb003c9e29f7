/*
 * Checks loading numbered strings into caller buffers. The fixture registers a small table before
 * each test and an empty one afterwards, so the shared table does not carry over.
 */
#include "platform/text/string_table.h"

#include <gtest/gtest.h>

namespace {

const ce::StringResource kTable[] = {
    {61204, u"Error with database access!"},
    {61222, u"%04d/%02d/%02d,%06d,%.2f,%.2f,%s\r\n"},
    {128, u""},
};

class StringTable : public ::testing::Test {
protected:
    void SetUp() override { ce::RegisterStringTable(kTable); }
    void TearDown() override { ce::RegisterStringTable({}); }
};

TEST_F(StringTable, CopiesWholeOrCutAndAlwaysTerminates) {
    char16_t buffer[40];
    EXPECT_EQ(ce::LoadStringW(nullptr, 61204, buffer, 40), 27);
    EXPECT_EQ(std::u16string_view(buffer), u"Error with database access!");

    char16_t small[8] = {u'#', u'#', u'#', u'#', u'#', u'#', u'#', u'#'};
    // The capacity is less than the array, so the units behind it can show an overrun. Six units
    // hold "Error" and its terminator.
    EXPECT_EQ(ce::LoadStringW(nullptr, 61204, small, 6), 5);
    EXPECT_EQ(std::u16string_view(small), u"Error");
    EXPECT_EQ(small[6], u'#');
    EXPECT_EQ(ce::LoadStringW(nullptr, 61204, small, 1), 0);
    EXPECT_EQ(small[0], u'\0');
}

TEST_F(StringTable, UnknownIdsAndBadCapacitiesGiveZero) {
    char16_t buffer[4] = {u'#', u'#', u'#', u'#'};
    EXPECT_EQ(ce::LoadStringW(nullptr, 99, buffer, 4), 0);
    // An unknown number still terminates the buffer, so a caller that ignores the result reads
    // empty text.
    EXPECT_EQ(buffer[0], u'\0');
    buffer[0] = u'#';
    EXPECT_EQ(ce::LoadStringW(nullptr, 61204, buffer, 0), 0);
    EXPECT_EQ(ce::LoadStringW(nullptr, 61204, buffer, -3), 0);
    EXPECT_EQ(buffer[0], u'#');
    EXPECT_EQ(ce::LoadStringW(nullptr, 61204, nullptr, 10), 0);
    // A result of 0 therefore does not tell an empty string from an unknown number.
    EXPECT_EQ(ce::LoadStringW(nullptr, 128, buffer, 4), 0);  // an empty string
}

}  // namespace
