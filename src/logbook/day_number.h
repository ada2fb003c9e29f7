// Whole days since 1 January 1601, on which every interval in days rests.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/time/time.h"

namespace odovo {

// The date converted to a file time and divided into days (low 32 bits). A date that the
// platform cannot convert (month 13, day 0, a year before 1601) has no day number: callers
// count no days for it rather than a difference against a made-up day.
std::optional<std::uint32_t> dayNumber(const ce::SYSTEMTIME& date);

// Day numbers of many dates in a row, the conversion made once per month: a date without a
// time of day has a day number one greater each day, and a day up to the 28th is valid
// exactly when its month is. Loads and the report's passes ask this of every entry.
class DayNumbers {
public:
    // False for a date without a day number.
    bool dayOf(const ce::SYSTEMTIME& date, std::uint32_t& day);

private:
    bool cached_ = false;
    ce::WORD year_ = 0;
    ce::WORD month_ = 0;
    bool monthIsDate_ = false;       // the cached month has day numbers
    std::uint32_t firstOfMonth_ = 0;  // the day number of its first
};

// Days from start to end with both ends counted; 0 when end lies before start or when
// either date has no day number.
std::int32_t daysBetween(const ce::SYSTEMTIME& start, const ce::SYSTEMTIME& end);

}  // namespace odovo
