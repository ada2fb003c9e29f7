/*
 * Builds small logbooks in memory, runs computeStatistics over them and checks the sums, the flags
 * left on the entries and the text. The fixture owns all three; build() appends rows, sets the
 * peak and computes, after which sequences() and counted() read the list back. An interval runs
 * from one tracked entry to the next, and counts when it has a distance and its volume * 100 /
 * distance lies above half of loadPeakConsumption. The worked example takes its entries and peak
 * from a load instead. A test that changes the state after build() has to call computeStatistics
 * again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "logbook/logbook_reader.h"
#include "logbook_test_support.h"
#include "statistics/statistics.h"

namespace odovo {
namespace {

using testing::RecordingPrompts;
using testing::TemporaryStore;

// An entry of a logbook built in memory: as a load would leave it.
struct Row {
    std::int32_t odometer;
    float price;
    float volume;
    std::u16string_view category = u"gas";
    std::int32_t daysSincePrevious = 0;
};

class Statistics : public ::testing::Test {
protected:
    void SetUp() override {
        testing::registerStrings();
        testing::prepareState(state);
        // The same name as Row's default category, so a row that names none is a tracked one.
        state.header.trackedCategory.assign(u"gas");
        state.header.distanceUnit.assign(u"km");
        state.header.currency.assign(u"\u20AC");
        state.header.volumeUnit.assign(u"liter");
    }
    // Appends to whatever the logbook holds, so a second call would extend the list. Rows keep the
    // order given, even where readings repeat or fall, which some tests rely on.
    void build(const std::vector<Row>& rows, float peak) {
        for (const Row& row : rows) {
            auto entry = std::make_unique<LogEntry>();
            entry->odometer = row.odometer;
            entry->price = row.price;
            entry->volume = row.volume;
            entry->category.assign(row.category);
            entry->daysSincePrevious = row.daysSincePrevious;
            state.logbook.append(std::move(entry));
        }
        state.loadPeakConsumption = peak;
        computeStatistics(state, statistics, statisticsText);
    }
    std::vector<std::int32_t> sequences() const {
        std::vector<std::int32_t> result;
        for (const LogEntry* e = state.logbook.head; e; e = e->next) result.push_back(e->sequence);
        return result;
    }
    std::vector<std::int32_t> counted() const {
        std::vector<std::int32_t> result;
        for (const LogEntry* e = state.logbook.head; e; e = e->next) result.push_back(e->counted);
        return result;
    }

    LogbookState state;
    LogStatistics statistics;
    StatisticsText statisticsText;
};

TEST_F(Statistics, WorkedExampleFromTheLogbookFile) {
    TemporaryStore store;
    store.writeFile("Odovo.txt", testing::readTestData("report/worked_example/worked_example.txt"));
    RecordingPrompts prompts;
    LoadLogbook(state, prompts);
    ASSERT_EQ(state.loadPeakConsumption, 7.0f);
    computeStatistics(state, statistics, statisticsText);

    EXPECT_EQ(sequences(), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(counted(), (std::vector<std::int32_t>{0, 1, 0, 1}));
    EXPECT_EQ(statistics.trackedCount, 4);
    EXPECT_EQ(statistics.daysSum, 40);
    EXPECT_EQ(statistics.distanceSum, 1000);
    EXPECT_EQ(statistics.averageInterval, 500);
    EXPECT_EQ(statistics.volumeSum, 65.0f);
    EXPECT_EQ(statistics.priceSumCounted, 78.0f);
    // Added in list order as floats, because an exact comparison depends on the order of rounding;
    // the next check tolerates that rounding.
    EXPECT_EQ(statistics.priceSumAll, ((48.0f + 36.0f) + 38.4f) + 42.0f);
    EXPECT_FLOAT_EQ(statistics.priceSumAll, 164.4f);
    EXPECT_EQ(statistics.minConsumption, 6.0f);
    EXPECT_EQ(statistics.maxConsumption, 7.0f);
    EXPECT_EQ(statistics.averageConsumption, 6.5f);
    EXPECT_EQ(statistics.minCostPerDistance, 36.0f / 500.0f);
    EXPECT_EQ(statistics.maxCostPerDistance, 42.0f / 500.0f);
    EXPECT_EQ(statistics.averageCostPerDistance, 78.0f / 1000.0f);
    // The fills are the 4 tracked entries, while the 78 beside them covers only the two counted
    // ones. Amounts print without decimals, 164.4 as 164.
    EXPECT_EQ(statisticsText.view(),
              u"STATISTIC for Odovo\r\n 4 entries/40 days\r\n km 010000 to 012000\r\n"
              u" \u20AC 78 for 4 fills\r\n \u20AC 164 in total");
}

struct TextCase {
    const char* name;
    std::vector<Row> rows;
    std::u16string text;
};

class StatisticsTexts : public Statistics, public ::testing::WithParamInterface<TextCase> {};

TEST_P(StatisticsTexts, Text) {
    build(GetParam().rows, 0.0f);
    EXPECT_EQ(statisticsText.view(), GetParam().text);
}

const std::u16string kNotEnough = u"\tNot enough entries\r\n\tto calculate statistics!";

// Two entries of any category are enough for the full text, even when none is tracked. Readings
// are padded to six digits but not cut: 1234 gives 001234, and 1234567 keeps all seven. The total
// of 30.5 prints as 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatisticsTexts,
    ::testing::Values(
        TextCase{"empty", {}, kNotEnough},
        TextCase{"singleTracked", {{1000, 40.0f, 30.0f}}, kNotEnough},
        TextCase{"singleOther", {{1000, 40.0f, 30.0f, u"oil"}}, kNotEnough},
        TextCase{"twoUntracked",
                 {{1234, 10.5f, 0.0f, u"oil"}, {1234567, 20.0f, 0.0f, u"wash"}},
                 u"STATISTIC for Odovo\r\n 2 entries/0 days\r\n km 001234 to 1234567\r\n"
                 u" \u20AC 0 for 0 fills\r\n \u20AC 30 in total"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Statistics, EmptyLogbookLeavesEverythingZero) {
    // A leftover figure, to show that computing resets the struct even when there are no entries.
    statistics.daysSum = 7;
    build({}, 3.0f);
    const LogStatistics zero;
    EXPECT_EQ(std::memcmp(&statistics, &zero, sizeof zero), 0);
}

TEST_F(Statistics, SingleTrackedEntryIsNumberedButNeverCounted) {
    build({{1000, 40.0f, 30.0f}}, 0.0f);
    EXPECT_EQ(sequences(), std::vector<std::int32_t>{1});
    EXPECT_EQ(counted(), std::vector<std::int32_t>{0});
    EXPECT_EQ(statistics.trackedCount, 1);
    EXPECT_EQ(statistics.distanceSum, 0);
}

TEST_F(Statistics, ConsumptionEqualToThresholdDoesNotCount) {
    // 10 per 100 against half of a peak of 20.
    build({{0, 1.0f, 1.0f}, {100, 5.0f, 10.0f}, {200, 6.0f, 12.0f}}, 20.0f);
    EXPECT_EQ(counted(), (std::vector<std::int32_t>{0, 0, 1}));
    EXPECT_EQ(statistics.distanceSum, 100);
    EXPECT_EQ(statistics.minConsumption, 12.0f);
}

TEST_F(Statistics, ZeroThresholdCountsEveryPositiveConsumption) {
    build({{0, 1.0f, 1.0f}, {100, 5.0f, 10.0f}, {200, 6.0f, 0.0f}, {300, 7.0f, 1.0f}}, 0.0f);
    // The consumptions are 10, 0 and 1; the fill-up without volume gives 0, which is not above 0.
    EXPECT_EQ(counted(), (std::vector<std::int32_t>{0, 1, 0, 1}));
}

TEST_F(Statistics, OtherCategoriesAddOnlyToTheTotal) {
    build({{1000, 40.0f, 40.0f, u"gas", 0},
           {1200, 15.0f, 0.0f, u"oil", 0},
           {1500, 30.0f, 30.0f, u"gas", 10}},
          0.0f);
    EXPECT_EQ(sequences(), (std::vector<std::int32_t>{1, 0, 2}));
    // The last entry closes the interval from 1000 to 1500. The first closes none, so its price of
    // 40 is in the total of 85 but not in the counted 30.
    EXPECT_EQ(counted(), (std::vector<std::int32_t>{0, 0, 1}));
    EXPECT_EQ(statistics.distanceSum, 500);  // the oil change does not split the interval
    EXPECT_EQ(statistics.priceSumAll, 85.0f);
    EXPECT_EQ(statistics.priceSumCounted, 30.0f);
    EXPECT_EQ(statistics.daysSum, 10);
}

TEST_F(Statistics, AverageIntervalIsTheIntegerQuotient) {
    build({{0, 1.0f, 1.0f}, {300, 1.0f, 30.0f}, {600, 1.0f, 30.0f}, {1000, 1.0f, 40.0f}}, 0.0f);
    EXPECT_EQ(statistics.distanceSum, 1000);
    EXPECT_EQ(statistics.averageInterval, 333);
}

TEST_F(Statistics, UncountedIntervalStillStartsTheNext) {
    // The middle interval (1 per 100) stays below the threshold of 2.5.
    build({{0, 1.0f, 1.0f}, {1000, 50.0f, 50.0f}, {2000, 1.0f, 1.0f}, {2500, 30.0f, 25.0f}}, 5.0f);
    // The consumptions are 5, 0.1 and 5. The last is measured from 2000, the uncounted entry's
    // reading; from 1000 it would be 25 * 100 / 1500, about 1.7, and would not count.
    EXPECT_EQ(counted(), (std::vector<std::int32_t>{0, 1, 0, 1}));
    EXPECT_EQ(statistics.distanceSum, 1500);
    EXPECT_EQ(statistics.maxConsumption, 5.0f);
}

TEST_F(Statistics, ZeroPriceSetsMinimumThatTheNextReplaces) {
    build({{0, 1.0f, 1.0f}, {100, 0.0f, 10.0f}, {200, 5.0f, 10.0f}}, 0.0f);
    // The first interval costs 0 / 100 = 0 and the second 5 / 100 = 0.05. A minimum of 0 gives way
    // to the next figure, so both bounds end at 0.05.
    EXPECT_EQ(statistics.minCostPerDistance, 0.05f);
    EXPECT_EQ(statistics.maxCostPerDistance, 0.05f);
}

// A fill-up saved twice (same reading, volume above 0) and one of no volume at the same
// reading: neither interval counts, and the others keep their figures.
TEST_F(Statistics, SameReadingNeverCounts) {
    build({{1000, 1.0f, 1.0f}, {1000, 10.0f, 5.0f}, {1000, 0.0f, 0.0f}, {1100, 20.0f, 8.0f}}, 0.0f);
    // Dividing by a distance of 0 would give infinity or NaN and spoil the bounds and averages.
    // The figures come from 1000 to 1100 alone: 8 * 100 / 100 = 8 and 20 / 100 = 0.2.
    EXPECT_EQ(counted(), (std::vector<std::int32_t>{0, 0, 0, 1}));
    EXPECT_EQ(statistics.distanceSum, 100);
    EXPECT_EQ(statistics.priceSumCounted, 20.0f);
    EXPECT_EQ(statistics.minConsumption, 8.0f);
    EXPECT_EQ(statistics.maxConsumption, 8.0f);
    EXPECT_EQ(statistics.maxCostPerDistance, 0.2f);
    EXPECT_EQ(statistics.averageConsumption, 8.0f);
    EXPECT_EQ(statistics.averageInterval, 100);
}

TEST_F(Statistics, InfinitePeakCountsNothing) {
    build({{1000, 1.0f, 1.0f}, {1000, 10.0f, 5.0f}, {1100, 20.0f, 8.0f}},
          std::numeric_limits<float>::infinity());
    // Half of infinity is still infinity, which no consumption is above. With nothing counted, the
    // averages are 0 and not the result of a division by zero.
    EXPECT_EQ(counted(), (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(statistics.averageConsumption, 0.0f);
    EXPECT_EQ(statistics.averageInterval, 0);
}

TEST_F(Statistics, FallingReadingWrapsToATinyConsumption) {
    build({{12500, 1.0f, 30.0f}, {12000, 10.0f, 30.0f}}, 0.0f);
    EXPECT_EQ(counted(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(statistics.distanceSum, -500);  // 2^32 - 500, read as signed
    // The unsigned distance is 4294966796, so the consumption is about 7e-7: positive, and above a
    // threshold of 0. The average divides by the signed sum instead, giving -6.
    EXPECT_EQ(statistics.minConsumption, 3000.0f / static_cast<float>(12000u - 12500u));
    EXPECT_EQ(statistics.averageConsumption, 3000.0f / -500.0f);
}

TEST_F(Statistics, CountedFlagsAreNeverCleared) {
    build({{0, 1.0f, 1.0f}, {100, 1.0f, 10.0f}}, 0.0f);
    state.loadPeakConsumption = 100.0f;
    computeStatistics(state, statistics, statisticsText);
    // The first pass counted the interval at 10 per 100. The second, with a threshold of 50,
    // leaves that flag set though the sums start anew, so after a recompute flags and figures can
    // disagree.
    EXPECT_EQ(counted(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(statistics.distanceSum, 0);
}

TEST_F(Statistics, InsertedFillUpIsNumberedAtOnceButAddsNoDays) {
    build({{1000, 40.0f, 40.0f, u"gas", 0}, {1500, 40.0f, 30.0f, u"gas", 10}}, 6.0f);
    auto inserted = std::make_unique<LogEntry>();
    inserted->odometer = 2000;
    inserted->volume = 35.0f;
    inserted->price = 42.0f;
    inserted->category.assign(u"gas");
    // 2000 lies beyond both readings, so the entry goes last. Its daysSincePrevious is not set
    // here, so the days stay at 10; 35 * 100 / 500 = 7 passes the threshold of 3.
    EXPECT_EQ(state.logbook.insertByOdometer(std::move(inserted)), 2);
    computeStatistics(state, statistics, statisticsText);
    EXPECT_EQ(sequences(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(statistics.daysSum, 10);
    EXPECT_EQ(statistics.trackedCount, 3);
    EXPECT_EQ(counted(), (std::vector<std::int32_t>{0, 1, 1}));
}

TEST_F(Statistics, LongCaptionIsCutAtTheTextCapacity) {
    state.caption.assign(std::u16string(99, u'C'));
    state.header.currency.assign(std::u16string(19, u'$'));
    state.header.distanceUnit.assign(std::u16string(9, u'D'));
    // The prices add up to 3e38, still below the largest float, so the total prints as 39 digits
    // and not as infinity. The lowest int32 is written as a difference because 2147483648 does not
    // fit an int.
    build({{-2147483647 - 1, 1.5e38f, 1.0f}, {-1, 1.5e38f, 1.0f}}, 0.0f);
    EXPECT_EQ(statisticsText.size(), 301u);
    EXPECT_EQ(statisticsText.view().substr(0, 14), u"STATISTIC for ");
}

}  // namespace
}  // namespace odovo
