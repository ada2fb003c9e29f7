/*
 * Builds logbook text for the benchmarks purely by arithmetic on the entry's index, so equal
 * counts give equal bytes. The size check runs before any text is built, and it shares its start
 * date and step with the loop that writes the lines, so limit and dates agree.
 */
#include "bench/support/bench_logbook.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace odovo::bench {

namespace {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

CalendarDate daysLater(CalendarDate date, int days) {
    date.day += days;
    // Carries surplus days month by month: 31 January plus 2 is day 33, less 31 gives 2 February.
    while (date.day > daysInMonth(date.year, date.month)) {
        date.day -= daysInMonth(date.year, date.month);
        if (++date.month > 12) {
            date.month = 1;
            ++date.year;
        }
    }
    return date;
}

int mostConsistentEntries() {
    // Whole days from the first entry date to the last day of year 9999.
    int days = 0;
    // Each step lands on the first of the next month, so the loop ends at 1 December 9999.
    for (CalendarDate at = kFirstEntryDate; at.year < 9999 || at.month < 12;) {
        const int rest = daysInMonth(at.year, at.month) - at.day + 1;
        days += rest;
        at = daysLater(at, rest);
    }
    days += 31 - 1;  // from 1 December 9999 to its last day
    // The first entry uses no gap, hence the 1: 4 days at a step of 2 hold 3 entries.
    return days / kDaysBetweenEntries + 1;
}

std::string consistentLogbook(int entries) {
    if (entries > mostConsistentEntries()) {
        throw std::length_error("a consistent logbook of " + std::to_string(entries) +
                                " entries would have dates past year 9999");
    }
    std::string text = "0000/00/00,km,\x80,liter,gas\r\n";
    text.reserve(text.size() + static_cast<std::size_t>(entries) * 40);
    CalendarDate date = kFirstEntryDate;
    std::int32_t odometer = 10000;
    char line[128];
    for (int i = 0; i < entries; ++i) {
        // Steps run from 400 to 699, so readings strictly rise.
        odometer += 400 + (i * 37) % 300;
        const bool fill = i % 7 != 3;
        // Hundredths of a litre: entry 0 gives 3500, written as 35.00 at a price of 59.00.
        const int volume = 3500 + (i * 53) % 1500;
        std::snprintf(line, sizeof line, "%04d/%02d/%02d,%06d,%d.%02d,%d.%02d,%s\r\n", date.year, date.month, date.day,
                      odometer, fill ? volume * 17 / 1000 : 15, i % 100, fill ? volume / 100 : 0,
                      fill ? volume % 100 : 0, fill ? "gas" : (i % 2 ? "oil" : "wash"));
        text += line;
        date = daysLater(date, kDaysBetweenEntries);
    }
    return text;
}

}  // namespace odovo::bench
