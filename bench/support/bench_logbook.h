// What the benchmarks share: a consistent logbook of any size, and prompts that count what
// such a logbook must never produce.
#pragma once

#include <string>
#include <string_view>

#include "logbook/logbook_prompts.h"

namespace odovo::bench {

class QuietPrompts : public LogbookPrompts {
public:
    void showDatabaseError(std::u16string_view) override { ++messages; }
    bool runSetupDialog(LogbookHeader&) override {
        ++messages;
        return false;
    }
    void showAccessError(std::u16string_view) override { ++messages; }
    int messages = 0;
};

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const CalendarDate&) const = default;
};

// The date the given number of days later in the Gregorian calendar (days >= 0).
CalendarDate daysLater(CalendarDate date, int days);

// The logbook's first entry date and the days between entries: a year in four digits holds
// more than a million entries.
inline constexpr CalendarDate kFirstEntryDate{1990, 1, 1};
inline constexpr int kDaysBetweenEntries = 2;

// The most entries whose dates all stay within year 9999.
int mostConsistentEntries();

// The file's bytes: the header, then rising readings every other day, fill-ups with an oil
// change or a wash between them now and then. Throws std::length_error for more entries
// than mostConsistentEntries(), whose dates would need a fifth digit.
std::string consistentLogbook(int entries);

}  // namespace odovo::bench
