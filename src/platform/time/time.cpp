// The system-time record and the local clock.
#include "platform/time/time.h"

#include <sys/time.h>

#include <cstdint>
#include <ctime>

namespace ce {
namespace {

// Supplies the local time and turns a calendar time into a 64-bit count split over two DWORDs.
// GetLocalTime asks the replaceable source held here if there is one, and reads the host clock
// otherwise. SystemTimeToFileTime checks the fields first, because the date helpers index their
// month tables without checking.
std::function<SYSTEMTIME()> gLocalTimeSource;

constexpr bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

constexpr int daysInMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1 January 1601 to the date, in the proleptic Gregorian calendar. 1601 starts
// a 400-year cycle, which keeps the leap-day count simple.
constexpr std::int64_t daysSince1601(int year, int month, int day) {
    constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const std::int64_t y = year - 1601;
    // The last three terms count the leap years completed before this one: for 2000, y is 399 and
    // 99 - 3 + 0 gives 96.
    const std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
    // This year's own leap day counts only from March on; on 29 February the day number already
    // includes it.
    const int leapDay = month > 2 && isLeapYear(year) ? 1 : 0;
    return days + kDaysBeforeMonth[month - 1] + leapDay + day - 1;
}
static_assert(daysSince1601(1601, 1, 1) == 0 && daysSince1601(1601, 12, 31) == 364);
static_assert(daysSince1601(2000, 3, 1) - daysSince1601(2000, 2, 28) == 2);  // a leap year
static_assert(daysSince1601(1900, 3, 1) - daysSince1601(1900, 2, 28) == 1);  // a century that is not

SYSTEMTIME hostLocalTime() {
    // Seconds and milliseconds come from this one reading, so they belong to the same instant.
    timeval now {};
    ::gettimeofday(&now, nullptr);
    std::tm local {};
    const std::time_t seconds = now.tv_sec;
    ::localtime_r(&seconds, &local);
    SYSTEMTIME t;
    t.wYear = static_cast<WORD>(local.tm_year + 1900);
    t.wMonth = static_cast<WORD>(local.tm_mon + 1);
    t.wDayOfWeek = static_cast<WORD>(local.tm_wday);  // 0 is Sunday, as on the device
    t.wDay = static_cast<WORD>(local.tm_mday);
    t.wHour = static_cast<WORD>(local.tm_hour);
    t.wMinute = static_cast<WORD>(local.tm_min);
    t.wSecond = static_cast<WORD>(local.tm_sec > 59 ? 59 : local.tm_sec);  // a leap second
    t.wMilliseconds = static_cast<WORD>(now.tv_usec / 1000);
    return t;
}

}  // namespace

BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, FILETIME* fileTime) {
    if (!systemTime || !fileTime) return FALSE;
    const SYSTEMTIME& t = *systemTime;
    // The month must be checked before daysInMonth uses it as an index.
    if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12) return FALSE;
    if (t.wDay < 1 || t.wDay > daysInMonth(t.wYear, t.wMonth)) return FALSE;
    if (t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59 || t.wMilliseconds > 999) return FALSE;
    const std::int64_t days = daysSince1601(t.wYear, t.wMonth, t.wDay);
    // days is 64 bits wide and carries the sum with it. For 2 January 1601, 00:00:01.500, the
    // result is 86,401,500 ms, or 864,015,000,000 units: high part 201, low part 726,573,504.
    const std::int64_t milliseconds = ((days * 24 + t.wHour) * 60 + t.wMinute) * 60'000 + t.wSecond * 1000 + t.wMilliseconds;
    const auto units = static_cast<std::uint64_t>(milliseconds) * 10'000u;
    fileTime->dwLowDateTime = static_cast<DWORD>(units & 0xFFFFFFFFu);
    fileTime->dwHighDateTime = static_cast<DWORD>(units >> 32);
    return TRUE;
}

void GetLocalTime(SYSTEMTIME* localTime) {
    if (!localTime) return;
    *localTime = gLocalTimeSource ? gLocalTimeSource() : hostLocalTime();
}

void SetLocalTimeSource(std::function<SYSTEMTIME()> source) { gLocalTimeSource = std::move(source); }

}  // namespace ce
