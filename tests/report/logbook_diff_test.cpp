/*
 * Writes two versions of a logbook into a temporary store, loads and computes both, and checks the
 * text that compares them. The first test pins the whole text, so a change of wording, order or
 * padding shows there. The second looks for single lines in it, once with equal files and once
 * with another header over the same entries.
 */
#include <gtest/gtest.h>

#include <string>

#include "logbook_test_support.h"
#include "report/logbook_diff.h"

namespace odovo::report {
namespace {

using odovo::testing::TemporaryStore;

const std::string kHeader = "0000/00/00,km,EUR,liter,gas\r\n";

class LogbookDiff : public ::testing::Test {
protected:
    void SetUp() override { odovo::testing::registerStrings(); }
    // Both reports are computed before the text is made, as it quotes their averages and
    // forecasts. They live until the finished string is returned. A second call in one test
    // overwrites the same two files.
    std::string diff(const std::string& older, const std::string& newer) {
        store.writeFile("old.txt", older);
        store.writeFile("new.txt", newer);
        const std::unique_ptr<Report> a = loadReport(store.hostPath("old.txt"), EntryLines::Keep);
        const std::unique_ptr<Report> b = loadReport(store.hostPath("new.txt"), EntryLines::Keep);
        computeReport(*a);
        computeReport(*b);
        return formatLogbookDiff({*a, "old.txt"}, {*b, "new.txt"});
    }
    TemporaryStore store;
};

TEST_F(LogbookDiff, ListsEachChangeWithItsLinesThenTheFiguresSideBySide) {
    // The short line is no entry, yet it counts among the old file's lines.
    const std::string older = kHeader + "2024/01/05,012000,68.00,40.00,gas\r\n" + "short\r\n" +
                              "2024/01/19,012650,65.45,38.50,gas\r\n" + "2024/01/25,012700,9.00,0.00,wash\r\n";
    // Only the reading and the volume differ on 01/19, so that entry counts as one change, not as
    // a removal and an addition.
    const std::string newer = kHeader + "2024/01/05,012000,68.00,40.00,gas\r\n" +
                              "2024/01/19,012560,65.45,36.50,gas\r\n" + "2024/02/02,013300,66.00,39.00,gas\r\n";
    // The first fill-up's price and volume stay out of the averages: 38.50 over 650 km gives 5.92
    // per 100 km before, 36.50 + 39.00 over 1300 km gives 5.81 after. The next odometer is the
    // last fill-up's plus the mean interval, 12650 + 650 and 13300 + 650.
    EXPECT_EQ(diff(older, newer),
              "--- old.txt: 3 entries\n"
              "+++ new.txt: 3 entries\n"
              "Entries: 1 added, 1 removed, 1 changed\n"
              "  changed  old.txt line 4, new.txt line 3: 2024/01/19,012650,65.45,38.50,gas\n"
              "      reading: 012650 -> 012560\n"
              "      volume: 38.50 -> 36.50\n"
              "  removed  old.txt line 5: 2024/01/25,012700,9.00,0.00,wash\n"
              "  added    new.txt line 4: 2024/02/02,013300,66.00,39.00,gas\n"
              "\n"
              "Figures (old.txt | new.txt):\n"
              "  Statistics:\n"
              "  * STATISTIC for old    | STATISTIC for new\n"
              "  *  3 entries/14 days   |  3 entries/28 days\n"
              "  *  km 012000 to 012700 |  km 012000 to 013300\n"
              "  *  EUR 65 for 2 fills  |  EUR 131 for 3 fills\n"
              "  *  EUR 142 in total    |  EUR 199 in total\n"
              "  Average consumption: 5.92 -> 5.81 liter/100 km\n"
              "  Average cost per km: 0.10 EUR (same)\n"
              "  Next fill-up: odometer 013300 -> 013950, price 65.45 -> 65.72, volume 38.50 -> 37.75\n");
}

TEST_F(LogbookDiff, SaysWhenNothingMovedAndWhenTheUnitsChanged) {
    const std::string entries = "2024/01/05,012000,68.00,40.00,gas\r\n2024/01/19,012650,65.45,38.50,gas\r\n";
    const std::string same = diff(kHeader + entries, kHeader + entries);
    EXPECT_NE(same.find("\nEntries: the same\n"), std::string::npos) << same;
    EXPECT_NE(same.find("Average consumption: 5.92 liter/100 km (same)\n"), std::string::npos) << same;
    // Equal headers get no line of their own.
    EXPECT_EQ(same.find("Header:"), std::string::npos) << same;
    const std::string units = diff(kHeader + entries, "0000/00/00,mi,USD,gal,gas\r\n" + entries);
    EXPECT_NE(units.find("Header: 0000/00/00,km,EUR,liter,gas -> 0000/00/00,mi,USD,gal,gas\n"), std::string::npos)
        << units;
}

}  // namespace
}  // namespace odovo::report
