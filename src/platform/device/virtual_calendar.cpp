/*
 * Turns a count of milliseconds into a calendar time by adding it to a fixed start and splitting
 * the sum into whole days and a time of day. The result depends on nothing but its argument.
 */
#include "platform/device/virtual_calendar.h"

namespace ce::device {

namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(std::int64_t z, int* year, unsigned* month, unsigned* day) {
    // Counts from 1 March of year 0, which puts the leap day at the end of each counted year. Day
    // 12084 becomes 731552: era 5, day 1067 of it, year 2, day 337, month index 11, and so 1
    // February 2003.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *day = doy - (153 * mp + 2) / 5 + 1;
    *month = mp < 10 ? mp + 3 : mp - 9;
    *year = static_cast<int>(yoe + era * 400) + (*month <= 2 ? 1 : 0);
}

constexpr std::int64_t kStartDay = 12084;  // 2003-02-01
constexpr std::uint64_t kStartMsOfDay = (9 * 60 + 30) * 60000ULL;

}  // namespace

SYSTEMTIME VirtualCalendarTime(std::uint64_t clockMs) {
    const std::uint64_t total = kStartMsOfDay + clockMs;
    // A clock of 52200000 ms, 14.5 hours, completes the first day and gives midnight on 2
    // February.
    const std::int64_t days = kStartDay + static_cast<std::int64_t>(total / 86400000ULL);
    const std::uint64_t ms = total % 86400000ULL;
    int year = 0;
    unsigned month = 0, day = 0;
    civilFromDays(days, &year, &month, &day);
    SYSTEMTIME t;
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    // For day 12084 the remainder is 2, and (2 + 11) % 7 is 6, Saturday. Adding 11 rather than 4
    // keeps the sum positive for negative days too.
    t.wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday (4)
    t.wHour = static_cast<WORD>(ms / 3600000);
    t.wMinute = static_cast<WORD>(ms / 60000 % 60);
    t.wSecond = static_cast<WORD>(ms / 1000 % 60);
    t.wMilliseconds = static_cast<WORD>(ms % 1000);
    return t;
}

}  // namespace ce::device
