/*
 * Counts days by converting a date to a file time and dividing, which leaves month lengths and
 * leap years to the platform.
 */
#include "logbook/day_number.h"

namespace odovo {

namespace {
// A file time counts steps of 100 ns: 86,400 seconds times 10,000,000.
constexpr std::uint64_t kFileTimeUnitsPerDay = 864000000000ull;
}

std::optional<std::uint32_t> dayNumber(const ce::SYSTEMTIME& date) {
    ce::FILETIME fileTime;
    if (!ce::SystemTimeToFileTime(&date, &fileTime)) {
        return std::nullopt;
    }
    const std::uint64_t units =
        (static_cast<std::uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
    // The division drops the time of day, so two times on one date give the same number.
    return static_cast<std::uint32_t>(units / kFileTimeUnitsPerDay);
}

std::int32_t daysBetween(const ce::SYSTEMTIME& start, const ce::SYSTEMTIME& end) {
    const auto startDay = dayNumber(start);
    const auto endDay = dayNumber(end);
    // The order is tested before subtracting, as the unsigned difference would wrap around.
    if (!startDay || !endDay || *endDay < *startDay) {
        return 0;
    }
    // Both ends count: day 100 to day 102 gives 3, and a single day gives 1.
    return static_cast<std::int32_t>(*endDay - *startDay + 1u);
}

}  // namespace odovo
