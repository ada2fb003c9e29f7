// The benchmark logbook is only a fair load if the program takes every line of it as sound.
#include "bench/support/bench_logbook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "app_resources/message_texts.h"
#include "logbook/logbook_reader.h"
#include "platform/files/files.h"
#include "report/line_warnings.h"

namespace odovo::bench {
namespace {

namespace fs = std::filesystem;

TEST(BenchLogbookTest, DaysLaterFollowsTheCalendar) {
    struct Case {
        CalendarDate from;
        int days;
        CalendarDate to;
    };
    // 2000 is a leap year but 2100 is not, as a century must divide by 400. From 2024/1/31, 29
    // days reach February 29, so 30 give March 1.
    const Case cases[] = {
        {{2000, 2, 28}, 1, {2000, 2, 29}},  {{2100, 2, 28}, 1, {2100, 3, 1}},  {{2024, 1, 31}, 30, {2024, 3, 1}},
        {{1999, 12, 31}, 2, {2000, 1, 2}},  {{1990, 4, 29}, 2, {1990, 5, 1}},  {{9999, 12, 29}, 2, {9999, 12, 31}},
        {{2023, 3, 1}, 365, {2024, 2, 29}}, {{2024, 3, 1}, 365, {2025, 3, 1}},
    };
    for (const Case& c : cases) {
        const CalendarDate got = daysLater(c.from, c.days);
        EXPECT_EQ(got, c.to) << c.from.year << "/" << c.from.month << "/" << c.from.day << " + " << c.days << " gave "
                             << got.year << "/" << got.month << "/" << got.day;
    }
}

TEST(BenchLogbookTest, TheLastEntryFallsInYear9999AndOneMoreIsRefused) {
    const int most = mostConsistentEntries();
    // The load test below builds a million entries, which would throw if the calendar had no room
    // for them.
    EXPECT_GE(most, 1000000);
    // The first entry lies at offset 0, so entry number n is n - 1 steps after it.
    const CalendarDate last = daysLater(kFirstEntryDate, (most - 1) * kDaysBetweenEntries);
    EXPECT_EQ(last.year, 9999);
    EXPECT_EQ(daysLater(last, kDaysBetweenEntries).year, 10000);
    EXPECT_THROW(consistentLogbook(most + 1), std::length_error);
}

TEST(BenchLogbookTest, EveryLineOfAMillionEntriesLoadsWithoutWarning) {
    const fs::path folder = fs::temp_directory_path() / ("odovo-bench-logbook-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The temporary stream is closed at the end of this statement, so the whole text is in the
    // file before the load opens it.
    std::ofstream(folder / "Odovo.txt", std::ios::binary) << consistentLogbook(1000000);
    ce::SetObjectStoreRoot(folder);
    registerStringTable();

    LogbookState state;
    state.logbookPath.assign(u"\\Odovo.txt");
    QuietPrompts prompts;
    report::LineCheck check;
    LoadLogbook(state, prompts, &check);
    // Removed before the checks, since a failing ASSERT_TRUE returns from the test at once.
    fs::remove_all(folder);

    EXPECT_EQ(prompts.messages, 0);
    EXPECT_EQ(state.logbook.count, 1000000);
    const auto warnings = check.warnings();
    // The streamed operands are evaluated only when the assertion fails, so front() is never
    // called on an empty list.
    ASSERT_TRUE(warnings.empty()) << warnings.size() << " warnings, the first on line " << warnings.front().line
                                  << ": " << warnings.front().text;
}

}  // namespace
}  // namespace odovo::bench
