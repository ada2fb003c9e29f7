/*
 * Checks the reminders derived from the dates, readings and categories of past costs. Each case
 * builds a logbook in memory, passes it to categoryFigures with a fixed day as today, and compares
 * the printed reminders with the expected list. No file or clock is involved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "report/category_figures.h"

namespace odovo::report {
namespace {

// Price and volume are left out because the reminders have to come out right without them.
struct Cost {
    const char* date;  // YYYY/MM/DD
    std::int32_t odometer;
    const char16_t* category;
};

// An empty list of texts means that no reminder may appear. The name becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct ReminderCase {
    const char* name;
    std::vector<Cost> costs;
    const char* today;
    std::vector<std::string> texts;
};

// Cuts at fixed positions, so month and day need their leading zeros.
ce::SYSTEMTIME dateOf(const std::string& text) {
    ce::SYSTEMTIME date;
    date.wYear = static_cast<ce::WORD>(std::stoi(text.substr(0, 4)));
    date.wMonth = static_cast<ce::WORD>(std::stoi(text.substr(5, 2)));
    date.wDay = static_cast<ce::WORD>(std::stoi(text.substr(8, 2)));
    return date;
}

class Reminders : public ::testing::TestWithParam<ReminderCase> {};

TEST_P(Reminders, ReadFromTheCostsAlone) {
    LogbookHeader header;
    header.distanceUnit.assign(u"km");
    header.trackedCategory.assign(u"gas");
    Logbook logbook;
    for (const Cost& c : GetParam().costs) {
        auto entry = std::make_unique<LogEntry>();
        entry->date = dateOf(c.date);
        entry->odometer = c.odometer;
        entry->category.assign(c.category);
        // The logbook takes over the entry, which must be filled in before this.
        logbook.append(std::move(entry));
    }
    std::vector<std::string> texts;
    for (const Reminder& r : categoryFigures(logbook, header, dateOf(GetParam().today)).reminders) {
        texts.push_back(reminderText(r, header));
    }
    EXPECT_EQ(texts, GetParam().texts);
}

// Oil at 30210 and 45210 gives 15,000 km, so the next is due at 60210, printed as ~060200. Three
// costs make a habit, two do not. The washes lie 30 days and 800 km apart, which makes the next
// due at 3400 and on 2024/03/31; the gas entry at 3500 and today, 2024/04/01, are past both.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reminders,
    ::testing::Values(
        ReminderCase{"YearlyOil",
                     {{"2022/03/02", 15210, u"oil"}, {"2023/03/02", 30210, u"oil"}, {"2024/03/02", 45210, u"oil"},
                      {"2024/05/01", 47000, u"gas"}},
                     "2024/06/01",
                     {"oil: every ~15,000 km or ~12 months; last at 045210 on 2024/03/02; due at ~060200 or by 2025/03"}},
        ReminderCase{"TwiceIsNoHabit", {{"2023/03/02", 30210, u"oil"}, {"2024/03/02", 45210, u"oil"}}, "2024/06/01", {}},
        ReminderCase{"FillUpsGetNone",
                     {{"2024/01/01", 1000, u"gas"}, {"2024/01/11", 1500, u"gas"}, {"2024/01/21", 2000, u"gas"}},
                     "2024/06/01",
                     {}},
        ReminderCase{"OverdueByDistanceAndDateInDays",
                     {{"2024/01/01", 1000, u"wash"}, {"2024/01/31", 1800, u"wash"}, {"2024/03/01", 2600, u"wash"},
                      {"2024/03/20", 3500, u"gas"}},
                     "2024/04/01",
                     {"wash: every ~800 km or ~30 days; last at 002600 on 2024/03/01; due at ~003400 or by 2024/03; "
                      "OVERDUE by distance and date"}},
        ReminderCase{"ReadingsThatDoNotRiseGiveDaysOnly",
                     {{"2022/03/02", 0, u"inspection"}, {"2023/03/02", 0, u"inspection"},
                      {"2024/03/02", 0, u"inspection"}},
                     "2024/06/01",
                     {"inspection: every ~12 months; last at 000000 on 2024/03/02; due by 2025/03"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace odovo::report
