#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logbook/logbook_reader.h"
#include "logbook_fixture.h"
#include "platform/text/format.h"
#include "statistics/prediction.h"
#include "statistics/shown_figure.h"
#include "statistics/statistics.h"
#include "statistics/tables.h"

namespace odovo {
namespace {

class Tables : public testing::LogbookFixture {
protected:
    // Hides the fixture's load and adds the computation, without which the tables would show the
    // statistics of an earlier state.
    void load(const std::string& bytes) {
        LogbookFixture::load(bytes);
        computeStatistics(state, statistics, statisticsText);
    }
    // Returns a copy, because economy formats into the same text.
    std::u16string costs() {
        formatCostsTable(statistics, state.logbook, state.header, tableText);
        return std::u16string(tableText.view());
    }
    std::u16string economy() {
        formatEconomyTable(statistics, state.header, tableText);
        return std::u16string(tableText.view());
    }

    LogStatistics statistics;
    StatisticsText statisticsText;
    TableText tableText;
};

// The byte 0x80 is the euro sign in Windows-1252.
const std::string kHeader = "0000/00/00,km,\x80,liter,gas\r\n";

TEST_F(Tables, WorkedExample) {
    load(testing::readTestData("report/worked_example/worked_example.txt"));
    EXPECT_EQ(costs(),
              u"COSTS\tgas\tREST\tTOTAL\n"
              u"\u20AC/day\t1.95\t2.16\t4.11\n"
              u"\u20AC/m\t58.50\t64.80\t123.30\n"
              u"\u20AC/km\t0.08\t0.00\t0.08");
    EXPECT_EQ(economy(),
              u"ECO\tRATIO\tTOTAL\tPRICE\n"
              u"liter   6.5/100km\t65\t1.20 \u20AC\n"
              u"km      15.4/liter\t1000\t0.08 \u20AC");
    const auto prediction = predictNextFill(state.logbook, statistics);
    ASSERT_TRUE(prediction.has_value());
    EXPECT_EQ(prediction->odometer.view(), u"012500");
    EXPECT_EQ(prediction->price.view(), u"39.00");
    EXPECT_EQ(prediction->volume.view(), u"32.50");
}

TEST_F(Tables, MonthCellIsTheProductOfTheUnroundedDayValue) {
    // 10 over 3 days: 3.33 a day, but 100.00 a month.
    load(kHeader + "2003/01/01,001000,0.00,10.00,gas\r\n2003/01/04,001100,10.00,10.00,gas\r\n");
    // Multiplying the rounded 3.33 by 30 would give 99.90.
    EXPECT_EQ(costs(),
              u"COSTS\tgas\tREST\tTOTAL\n"
              u"\u20AC/day\t3.33\t0.00\t3.33\n"
              u"\u20AC/m\t100.00\t0.00\t100.00\n"
              u"\u20AC/km\t0.10\t0.00\t0.10");
}

// The rest is the total less the fuel's share: where fewer kilometres count for the fuel
// than the odometer spans, the two can cancel to a tiny negative, printed as zero.
TEST_F(Tables, ARestThatRoundsToZeroPrintsWithoutMinus) {
    load(kHeader + "2003/01/01,001000,0.00,10.00,gas\r\n2003/01/11,002000,196.50,10.00,gas\r\n");
    statistics.distanceSum = 990;  // 0.1985 a km for the fuel against 0.1965 in all
    EXPECT_EQ(costs(),
              u"COSTS\tgas\tREST\tTOTAL\n"
              u"\u20AC/day\t19.65\t0.00\t19.65\n"
              u"\u20AC/m\t589.50\t0.00\t589.50\n"
              u"\u20AC/km\t0.20\t0.00\t0.20");
}

// Printed at its precision, a figure that rounds to zero from below is zero; one that
// does not keeps its sign.
TEST(ShownFigure, OnlyWhatRoundsToZeroLosesItsMinus) {
    const struct {
        float value;
        int decimals;
        const char16_t* printed;
    } table[] = {
        {-0.0f, 2, u"0.00"},     {-0.001f, 2, u"0.00"},  {-0.0049999f, 2, u"0.00"}, {-0.0051f, 2, u"-0.01"},
        {0.004f, 2, u"0.00"},    {-0.04f, 1, u"0.0"},    {-0.06f, 1, u"-0.1"},      {-0.5f, 0, u"0"},
        {-0.51f, 0, u"-1"},      {-1.5f, 0, u"-2"},      {-12.345f, 2, u"-12.35"},
        // The report prints costs per distance at four decimals.
        {-0.00004f, 4, u"0.0000"}, {-0.00006f, 4, u"-0.0001"},
    };
    for (const auto& row : table) {
        ce::FixedText<32> text;
        const char16_t* format = row.decimals == 0   ? u"%.0f"
                                 : row.decimals == 1 ? u"%.1f"
                                 : row.decimals == 2 ? u"%.2f"
                                                     : u"%.4f";
        ce::swprintf(text, format, shownFigure(row.value, row.decimals));
        EXPECT_EQ(text.view(), row.printed) << row.value << " at " << row.decimals;
    }
}

TEST_F(Tables, DivisionsByZeroPrintTheFormattersNotation) {
    // Both fill-ups on one day at one reading: no days, no interval that counts, and an
    // odometer span of 0.
    load(kHeader + "2003/01/01,001000,10.00,10.00,gas\r\n2003/01/01,001000,20.00,10.00,gas\r\n");
    ASSERT_EQ(statistics.daysSum, 0);
    ASSERT_EQ(statistics.distanceSum, 0);
    // Gas is 0 / 0, which is nan, and the total is 30 / 0, which is infinite. The rest is their
    // difference, so it is nan too.
    EXPECT_EQ(costs(),
              u"COSTS\tgas\tREST\tTOTAL\n"
              u"\u20AC/day\tnan\tnan\tinf\n"
              u"\u20AC/m\tnan\tnan\tinf\n"
              u"\u20AC/km\tnan\tnan\tinf");
}

TEST_F(Tables, NoCountedIntervalGivesUndefinedEconomy) {
    // A fill-up saved twice is the only interval, and it has no distance: nothing counts,
    // so every quotient is 0 / 0.
    load(kHeader + "2003/01/01,001000,10.00,10.00,gas\r\n2003/01/02,001000,20.00,10.00,gas\r\n");
    ASSERT_EQ(statistics.distanceSum, 0);
    EXPECT_EQ(economy(),
              u"ECO\tRATIO\tTOTAL\tPRICE\n"
              u"liter   nan/100km\t0\tnan \u20AC\n"
              u"km      nan/liter\t0\tnan \u20AC");
    const auto prediction = predictNextFill(state.logbook, statistics);
    ASSERT_TRUE(prediction.has_value());
    EXPECT_EQ(prediction->odometer.view(), u"001000");
    EXPECT_EQ(prediction->price.view(), u"0.00");
    EXPECT_EQ(prediction->volume.view(), u"0.00");
}

TEST_F(Tables, LongUnitsAreCutAtTheTableCapacity) {
    // The units have the full length of their fields, and the price and volume lie far apart so
    // that the quotients become extremely long or small. The checks below set an upper bound, not
    // an exact length.
    load("0000/00/00," + std::string(9, 'd') + "," + std::string(19, 'c') + "," +
         std::string(19, 'v') + "," + std::string(39, 't') + "\r\n" +
         "2003/01/01,001000,1.00,1.00," + std::string(39, 't') + "\r\n" +
         "2003/01/02,001100,1e30,1e-30," + std::string(39, 't') + "\r\n");
    costs();
    EXPECT_LE(tableText.size(), 399u);
    economy();
    EXPECT_LE(tableText.size(), 399u);
}

TEST_F(Tables, PredictionRestsOnTheLastTrackedEntry) {
    load(kHeader +
         "2003/01/01,001000,40.00,40.00,gas\r\n"
         "2003/01/11,001400,36.00,30.00,gas\r\n"
         "2003/01/12,001450,99.00,0.00,wash\r\n");
    const auto prediction = predictNextFill(state.logbook, statistics);
    ASSERT_TRUE(prediction.has_value());
    // One counted interval: its distance, its price and its volume.
    EXPECT_EQ(prediction->odometer.view(), u"001800");
    EXPECT_EQ(prediction->price.view(), u"36.00");
    EXPECT_EQ(prediction->volume.view(), u"30.00");
}

TEST_F(Tables, NoPredictionWithoutTrackedEntries) {
    load(kHeader);
    // Without a tracked entry the result is empty, not a prediction of zeros; an entry of another
    // category does not change that.
    EXPECT_FALSE(predictNextFill(state.logbook, statistics).has_value());
    load(kHeader + "2003/01/01,001000,40.00,40.00,oil\r\n");
    EXPECT_FALSE(predictNextFill(state.logbook, statistics).has_value());
}

}  // namespace
}  // namespace odovo
