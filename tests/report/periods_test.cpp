/*
 * Covers how an interval between fill-ups is shared out: first sharedByDays on plain numbers, then
 * periodsOf on small logbooks built entry by entry. Distance and volume are split by the days that
 * fall into each period, while money and fill-ups count in the period of their own date.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

#include "logbook/logbook.h"
#include "report/periods.h"

namespace odovo::report {
namespace {

TEST(SharedByDays, SharesAddUpToTheWholeInProportionToTheDays) {
    struct Case {
        std::uint64_t amount;
        std::vector<std::uint32_t> days;
        std::vector<std::uint64_t> shares;
    };
    // The shares before the last are rounded down and the last takes the rest: 600 * 11 / 20 = 330
    // leaves 270. The product in the final case needs more than 32 bits.
    const Case cases[] = {
        {600, {11, 9}, {330, 270}},     // an interval across a month's end
        {100, {1, 1, 1}, {33, 33, 34}},  // the remainder falls to the last stretch
        {7, {3}, {7}},
        {0, {5, 5}, {0, 0}},
        {4294967295u, {1, 10000000}, {429, 4294966866u}},  // the largest reading, no overflow
    };
    for (const Case& c : cases) {
        const std::vector<std::uint64_t> shares = sharedByDays(c.amount, c.days);
        EXPECT_EQ(shares, c.shares) << c.amount;
        EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), std::uint64_t{0}), c.amount);
    }
}

ce::SYSTEMTIME date(ce::WORD year, ce::WORD month, ce::WORD day) {
    ce::SYSTEMTIME d{};
    d.wYear = year;
    d.wMonth = month;
    d.wDay = day;
    return d;
}

class PeriodsTest : public ::testing::Test {
protected:
    PeriodsTest() { header.trackedCategory.assign(u"gas"); header.volumeUnit.assign(u"liter"); }
    void add(ce::SYSTEMTIME day, std::int32_t odometer, float price, float volume, const char16_t* category = u"gas") {
        auto entry = std::make_unique<LogEntry>();
        entry->date = day;
        entry->odometer = odometer;
        entry->price = price;
        entry->volume = volume;
        entry->category.assign(category);
        logbook.append(std::move(entry));
    }
    Logbook logbook;
    LogbookHeader header;
};

// Fill-ups on 2024/02/20 and 2024/03/10: 19 days, 10 in February (the leap day among them).
TEST_F(PeriodsTest, AnIntervalAcrossAMonthsEndIsSharedByDays) {
    add(date(2024, 2, 20), 1000, 10.0f, 5.0f);
    add(date(2024, 3, 10), 1190, 20.0f, 19.0f);
    add(date(2024, 3, 12), 1200, 7.5f, 0.0f, u"wash");
    const Periods p = periodsOf(logbook, header, PeriodLength::Month, {});
    ASSERT_EQ(p.rows.size(), 2u);
    // 190 km over 19 days is 10 km a day, for 10 days in February and 9 in March.
    EXPECT_EQ(p.rows[0].distance, 100u);
    EXPECT_EQ(p.rows[1].distance, 90u);
    EXPECT_DOUBLE_EQ(p.rows[0].volumes[0], 10.0);  // the second fill's 19 liters, 10 days of 19
    EXPECT_DOUBLE_EQ(p.rows[1].volumes[0], 9.0);
    EXPECT_EQ(p.rows[0].days, 10);  // 20 to 29 February
    EXPECT_TRUE(p.rows[0].partial);
    EXPECT_TRUE(p.rows[1].partial);
    // Money is not shared: March holds all of 20.00 and 7.50.
    EXPECT_DOUBLE_EQ(p.rows[1].total, 27.5);
    // The wash is not of the tracked category, so it is no fill-up.
    EXPECT_EQ(p.rows[1].fillUps, 1);
    ASSERT_EQ(p.totals.size(), 2u);  // largest first
    EXPECT_EQ(p.totals[0].category, u"gas");
    // The whole is 10.00 + 20.00 + 7.50, and the wash is 7.50 of it.
    EXPECT_DOUBLE_EQ(*p.totals[1].share, 7.5 / 37.5);
}

// A range that cuts the interval keeps only its days' share, and whole periods are not partial.
TEST_F(PeriodsTest, ARangeTakesTheDaysInsideIt) {
    add(date(2023, 12, 22), 5000, 1.0f, 1.0f);
    add(date(2024, 1, 11), 5400, 2.0f, 2.0f);
    add(date(2024, 12, 31), 9000, 3.0f, 3.0f);
    const DateRange range = dateRangeOf(date(2024, 1, 1), std::nullopt);
    const Periods p = periodsOf(logbook, header, PeriodLength::Year, range);
    ASSERT_EQ(p.rows.size(), 1u);
    EXPECT_EQ(p.rows[0].year, 2024);
    // Of the 400 km in the first 20 days, the 10 days from 22 to 31 December lie outside the
    // range, which leaves 200; the next interval is wholly inside.
    EXPECT_EQ(p.rows[0].distance, 200u + 3600u);
    EXPECT_FALSE(p.rows[0].partial);
    EXPECT_EQ(p.rows[0].days, 366);
    // The fill-up of 2023 starts the first interval but is not counted.
    EXPECT_EQ(p.rows[0].fillUps, 2);
}

}  // namespace
}  // namespace odovo::report
