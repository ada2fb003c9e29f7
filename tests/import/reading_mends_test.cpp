// Fill-ups whose reading disagrees with the trip the export gives: which are taken at the
// previous reading plus the trip, and which stay as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "import/entries.h"
#include "import/refusal.h"

namespace odovo::import {
namespace {

struct Fill {
    double reading;
    double trip;  // 0: none
    int day;      // of March 2021
};

struct MendCase {
    const char* name;
    std::vector<Fill> fills;  // in the export's order
    std::vector<std::int32_t> readings;  // of the entries written, by reading
    std::size_t mended;
};

std::vector<ImportRow> rowsOf(const std::vector<Fill>& fills) {
    std::vector<ImportRow> rows;
    for (const Fill& f : fills) {
        ImportRow row;
        row.line = static_cast<std::int32_t>(rows.size()) + 2;
        row.date = {2021, 3, f.day};
        row.odometer = f.reading;
        if (f.trip > 0) row.trip = f.trip;
        row.volume = 30;
        row.price = 45;
        rows.push_back(row);
    }
    return rows;
}

class TripMends : public ::testing::TestWithParam<MendCase> {};

TEST_P(TripMends, TakeTheSumOnlyWhereTheNextFillUpBearsItOut) {
    const MendCase& c = GetParam();
    RowTexts texts;
    EntrySummary summary;
    std::vector<std::int32_t> readings;
    for (const NewEntry& e : buildEntries(rowsOf(c.fills), texts, u"gas", summary)) readings.push_back(e.odometer);
    EXPECT_EQ(readings, c.readings);
    EXPECT_EQ(summary.readingsMended.size(), c.mended);

    RowOptions asWritten;
    asWritten.readingsAsWritten = true;
    EntrySummary kept;
    buildEntries(rowsOf(c.fills), texts, u"gas", kept, nullptr, asWritten);
    EXPECT_TRUE(kept.readingsMended.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Exports, TripMends,
    ::testing::Values(
        MendCase{"DroppedDigitBorneOutByTheNextTrip",
                 {{10000, 0, 1}, {10300, 300, 5}, {1060, 300, 9}, {10900, 300, 13}},
                 {10000, 10300, 10600, 10900}, 1},
        // Newest first, two fill-ups of one day among them: their order is the export's, turned.
        MendCase{"NewestFirst", {{10900, 300, 13}, {1060, 300, 9}, {10300, 300, 9}, {10000, 0, 1}},
                 {10000, 10300, 10600, 10900}, 1},
        // The last fill-up has no next one: the sum must restore the order the reading broke.
        MendCase{"LastFillUpBelowThePrevious", {{10000, 0, 1}, {10300, 300, 5}, {1060, 300, 9}},
                 {10000, 10300, 10600}, 1},
        // A trip typed wrong beside a reading in its place changes nothing.
        MendCase{"WrongTripRightReading", {{10000, 0, 1}, {10300, 300, 5}, {10600, 250, 9}, {10900, 300, 13}},
                 {10000, 10300, 10600, 10900}, 0},
        MendCase{"WrongTripNoNextFillUp", {{10000, 0, 1}, {10300, 300, 5}, {10600, 250, 9}},
                 {10000, 10300, 10600}, 0},
        // Whole readings beside a trip in tenths differ by up to a unit and a half.
        MendCase{"RoundedTrip", {{10000, 0, 1}, {10301, 299.6, 5}, {10600, 300.4, 9}},
                 {10000, 10301, 10600}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a trip, a reading among fill-ups of other years refuses the import with the
// readings that fit; --skip-bad-rows leaves it out and lists it.
TEST(ReadingsOutOfDateOrder, AmongOtherYearsRefusedOrSkipped) {
    std::vector<ImportRow> rows = rowsOf({{1800, 0, 1}, {2400, 0, 2}, {3000, 0, 3}, {22150, 0, 4}, {2265, 0, 5},
                                          {23150, 0, 6}});
    for (std::size_t i = 0; i < 3; ++i) rows[i].date.year = 2019;
    RowTexts texts;
    EntrySummary summary;
    try {
        buildEntries(rows, texts, u"gas", summary);
        ADD_FAILURE() << "not refused";
    } catch (const Refusal& refusal) {
        const std::string what = refusal.what();
        EXPECT_EQ(what.rfind("line 6: the reading 002265 of 2021-03-05 breaks the date order", 0), 0u) << what;
        EXPECT_NE(what.find("readings that fit: 022650 (a digit dropped)"), std::string::npos) << what;
    }
    std::vector<std::string> skipped;
    EXPECT_EQ(buildEntries(rows, texts, u"gas", summary, &skipped).size(), 5u);
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped.front().rfind("line 6: the reading 002265 of 2021-03-05 breaks the date order", 0), 0u);
    // Same-year neighbours are a fill-up in its place, whatever its reading.
    for (ImportRow& row : rows) row.date.year = 2021;
    EXPECT_EQ(buildEntries(rows, texts, u"gas", summary).size(), 6u);
}

// Readings that rise through the export, oldest or newest first, are no proof of the date
// order: a fill-up dated in a later year among them still refuses the import.
TEST(ReadingsOutOfDateOrder, RisingReadingsWithADateOfAnotherYear) {
    for (const bool newestFirst : {false, true}) {
        std::vector<ImportRow> rows = rowsOf({{1000, 0, 1}, {2000, 0, 2}, {3000, 0, 3}, {4000, 0, 4}, {5000, 0, 5}});
        for (std::size_t i = 0; i < 2; ++i) rows[i].date.year = 2019;
        rows[2].date.year = 2023;
        for (std::size_t i = 3; i < 5; ++i) rows[i].date.year = 2020;
        if (newestFirst) std::reverse(rows.begin(), rows.end());
        RowTexts texts;
        EntrySummary summary;
        try {
            buildEntries(rows, texts, u"gas", summary);
            ADD_FAILURE() << "not refused, newest first: " << newestFirst;
        } catch (const Refusal& refusal) {
            const std::string what = refusal.what();
            EXPECT_NE(what.find("the reading 003000 of 2023-03-03 breaks the date order"), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace odovo::import
