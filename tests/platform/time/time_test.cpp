/*
 * Checks the conversion of calendar dates to file times, which count 100-nanosecond units from 1
 * January 1601, and the reading of local time. Small helpers build a date, join the two halves of
 * a file time and reduce it to a day number, so most expectations are plain day counts. The last
 * test swaps in a fixed time source and must remove it again, because the source is shared state.
 */
#include "platform/time/time.h"

#include <cstdint>
#include <ctime>

#include <gtest/gtest.h>

namespace {

// 86,400 seconds times 10,000,000 units.
constexpr std::uint64_t kUnitsPerDay = 864000000000ull;

// Sets only the date and leaves the other fields to the type's defaults; the tests count on those
// being midnight, as the expected 0 for 1 January 1601 shows.
ce::SYSTEMTIME date(int year, int month, int day) {
    ce::SYSTEMTIME t;
    t.wYear = static_cast<ce::WORD>(year);
    t.wMonth = static_cast<ce::WORD>(month);
    t.wDay = static_cast<ce::WORD>(day);
    return t;
}

std::uint64_t units(const ce::SYSTEMTIME& t) {
    ce::FILETIME f;
    EXPECT_TRUE(ce::SystemTimeToFileTime(&t, &f));
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    return (static_cast<std::uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
}

// The division drops any time of day, so subtracting two results gives whole days.
std::uint64_t dayNumber(int year, int month, int day) { return units(date(year, month, day)) / kUnitsPerDay; }

TEST(SystemTimeToFileTime, DayNumbers) {
    EXPECT_EQ(units(date(1601, 1, 1)), 0u);
    EXPECT_EQ(dayNumber(1601, 1, 2), 1u);
    EXPECT_EQ(dayNumber(1602, 1, 1), 365u);
    EXPECT_EQ(dayNumber(1970, 1, 1), 134774u);                  // the Unix epoch
    EXPECT_EQ(units(date(1970, 1, 1)), 116444736000000000ull);  // as file times know it
    // 28 days of February and one more: 31 January to 1 March.
    EXPECT_EQ(dayNumber(2003, 3, 1) - dayNumber(2003, 1, 31), 29u);
    EXPECT_EQ(dayNumber(2004, 3, 1) - dayNumber(2004, 2, 28), 2u);
    EXPECT_EQ(dayNumber(1900, 3, 1) - dayNumber(1900, 2, 28), 1u);  // 1900 was no leap year
    EXPECT_EQ(dayNumber(2000, 3, 1) - dayNumber(2000, 2, 28), 2u);  // 2000 was
    EXPECT_EQ(dayNumber(2001, 1, 1) - dayNumber(2000, 1, 1), 366u);
    EXPECT_EQ(dayNumber(2003, 4, 17) - dayNumber(2003, 4, 3), 14u);
}

TEST(SystemTimeToFileTime, TimeOfDayAndTheLastDay) {
    ce::SYSTEMTIME t = date(1601, 1, 1);
    t.wHour = 23, t.wMinute = 59, t.wSecond = 59, t.wMilliseconds = 999;
    // The last millisecond of the day begins 10,000 units before midnight, as one millisecond is
    // 10,000 units.
    EXPECT_EQ(units(t), kUnitsPerDay - 10000);
    t.wDayOfWeek = 6;  // ignored, whatever it says
    EXPECT_EQ(units(t), kUnitsPerDay - 10000);
    // 30827 is the last year accepted; 30828 is among the failing cases below.
    t = date(30827, 12, 31);
    t.wHour = 23;
    EXPECT_GT(units(t), units(date(30827, 1, 1)));
}

TEST(SystemTimeToFileTime, InvalidDatesFail) {
    struct Case { int year, month, day, hour, minute, second, ms; };
    const Case cases[] = {
        {1600, 12, 31, 0, 0, 0, 0}, {30828, 1, 1, 0, 0, 0, 0}, {2003, 0, 1, 0, 0, 0, 0},
        {2003, 13, 1, 0, 0, 0, 0},  {2003, 1, 0, 0, 0, 0, 0},  {2003, 1, 32, 0, 0, 0, 0},
        {2003, 2, 29, 0, 0, 0, 0},  {1900, 2, 29, 0, 0, 0, 0}, {2004, 2, 30, 0, 0, 0, 0},
        {2003, 4, 31, 0, 0, 0, 0},  {2003, 1, 1, 24, 0, 0, 0}, {2003, 1, 1, 0, 60, 0, 0},
        {2003, 1, 1, 0, 0, 60, 0},  {2003, 1, 1, 0, 0, 0, 1000}, {0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ce::SYSTEMTIME t = date(c.year, c.month, c.day);
        t.wHour = static_cast<ce::WORD>(c.hour);
        t.wMinute = static_cast<ce::WORD>(c.minute);
        t.wSecond = static_cast<ce::WORD>(c.second);
        t.wMilliseconds = static_cast<ce::WORD>(c.ms);
        // Marker values: a failed conversion must leave the caller's record as it was, and the low
        // half is checked for that.
        ce::FILETIME f{123, 456};
        EXPECT_FALSE(ce::SystemTimeToFileTime(&t, &f)) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(f.dwLowDateTime, 123u);
    }
    // The valid counterpart of the refused 29 February 2003 and 1900. It also makes sure that the
    // two calls below fail because of the null pointer and not the date.
    ce::SYSTEMTIME leap = date(2004, 2, 29);
    ce::FILETIME f;
    EXPECT_TRUE(ce::SystemTimeToFileTime(&leap, &f));
    EXPECT_FALSE(ce::SystemTimeToFileTime(nullptr, &f));
    EXPECT_FALSE(ce::SystemTimeToFileTime(&leap, nullptr));
}

TEST(GetLocalTime, ReadsTheSourceAndFallsBackToTheHostClock) {
    ce::SYSTEMTIME fixed = date(2003, 4, 5);
    fixed.wDayOfWeek = 6;
    fixed.wHour = 7;
    ce::SetLocalTimeSource([fixed] { return fixed; });
    ce::SYSTEMTIME got;
    ce::GetLocalTime(&got);
    EXPECT_EQ(got, fixed);

    // An empty source brings back the host clock, both for the checks below and for later tests.
    ce::SetLocalTimeSource({});
    // Taken before the call under test, so the year read afterwards can be equal or later, even if
    // midnight on New Year's Eve falls between.
    const std::time_t before = std::time(nullptr);
    ce::GetLocalTime(&got);
    std::tm local {};
    localtime_r(&before, &local);
    // A valid record whose day of week agrees with its date (a day boundary may pass).
    ce::FILETIME f;
    EXPECT_TRUE(ce::SystemTimeToFileTime(&got, &f));
    const std::uint64_t day = ((static_cast<std::uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime) / kUnitsPerDay;
    // Sunday is 0, so day 0 gives 1. For 1 January 1970, (134774 + 1) % 7 is 4, a Thursday.
    EXPECT_EQ(got.wDayOfWeek, (day + 1) % 7);  // 1 January 1601 was a Monday
    EXPECT_GE(got.wYear, local.tm_year + 1900);
}

}  // namespace
