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

// Days from start to end with both ends counted; 0 when end lies before start or when
// either date has no day number.
std::int32_t daysBetween(const ce::SYSTEMTIME& start, const ce::SYSTEMTIME& end);

}  // namespace odovo
