/*
 * Turns dates into whole-day counts by way of the platform's file time. dayNumber converts one
 * date, DayNumbers puts a one-month cache in front of it for runs of dates, and daysBetween counts
 * an interval from two uncached conversions.
 */
#include "logbook/day_number.h"

namespace odovo {

namespace {
// 24 * 60 * 60 seconds of 10,000,000 units each, as a file time counts steps of 100 ns.
constexpr std::uint64_t kFileTimeUnitsPerDay = 864000000000ull;
}

std::optional<std::uint32_t> dayNumber(const ce::SYSTEMTIME& date) {
    ce::FILETIME fileTime;
    if (!ce::SystemTimeToFileTime(&date, &fileTime)) {
        return std::nullopt;
    }
    const std::uint64_t units =
        (static_cast<std::uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
    return static_cast<std::uint32_t>(units / kFileTimeUnitsPerDay);
}

bool DayNumbers::dayOf(const ce::SYSTEMTIME& date, std::uint32_t& day) {
    constexpr ce::WORD kDaysOfEveryMonth = 28;
    const bool midnight = date.wHour == 0 && date.wMinute == 0 && date.wSecond == 0 && date.wMilliseconds == 0;
    // Days 29 to 31 and a time of day can be invalid even in a valid month, so the platform checks
    // them.
    if (!midnight || date.wDay < 1 || date.wDay > kDaysOfEveryMonth) {
        const std::optional<std::uint32_t> number = dayNumber(date);
        day = number.value_or(0);
        return number.has_value();
    }
    // Without cached_, a date with year 0 and month 0 would match the initial fields before any
    // conversion.
    if (!cached_ || date.wYear != year_ || date.wMonth != month_) {
        ce::SYSTEMTIME first{};
        first.wYear = date.wYear;
        first.wMonth = date.wMonth;
        first.wDay = 1;
        const std::optional<std::uint32_t> number = dayNumber(first);
        monthIsDate_ = number.has_value();
        firstOfMonth_ = number.value_or(0);
        year_ = date.wYear;
        month_ = date.wMonth;
        cached_ = true;
    }
    day = firstOfMonth_ + (date.wDay - 1u);
    return monthIsDate_;
}

std::int32_t daysBetween(const ce::SYSTEMTIME& start, const ce::SYSTEMTIME& end) {
    const auto startDay = dayNumber(start);
    const auto endDay = dayNumber(end);
    // The order is tested before the unsigned subtraction, which would wrap; equal days go on to
    // give 1.
    if (!startDay || !endDay || *endDay < *startDay) {
        return 0;
    }
    return static_cast<std::int32_t>(*endDay - *startDay + 1u);
}

}  // namespace odovo
