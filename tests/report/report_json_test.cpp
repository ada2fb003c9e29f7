/*
 * Checks the report's JSON text, the alignment of table columns and the way a logbook is loaded or
 * refused. The small tests pin exact output for chosen strings and floats. The large one writes
 * seeded random logbooks into a temporary store, loads and computes each, formats it as JSON,
 * parses that again and compares the values with the report still in memory. Floats are compared
 * by their bits, so the text has to carry them without loss. The last test feeds in a file full of
 * broken lines to check the limits on listed problems.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <random>
#include <string>

#include "json_parser.h"
#include "logbook_test_support.h"
#include "platform/text/codepage.h"
#include "platform/text/utf8.h"
#include "report/columns.h"
#include "report/json_report.h"
#include "report/report.h"

namespace odovo::report {
namespace {

using odovo::testing::Json;
using odovo::testing::parseJson;
using odovo::testing::TemporaryStore;

TEST(ReportJson, StringsAreEscaped) {
    // Quote, backslash and the control characters below 0x20 are escaped, with short forms for \r,
    // \n and \t; 0x7f and the euro sign go out as plain UTF-8.
    EXPECT_EQ(jsonString(u"a\"b\\c\r\n\t\u0001\u001f\u007f\u20AC"),
              "\"a\\\"b\\\\c\\r\\n\\t\\u0001\\u001f\x7f\xE2\x82\xAC\"");
    EXPECT_EQ(parseJson(jsonString(u"\u0081\u00FC\b\f")).text, "\xC2\x81\xC3\xBC\b\f");
}

// The text is the shortest that reads back to the same float: 38.4f is not exactly 38.4, yet
// "38.4" is enough to find it again. JSON has no infinity or NaN, so those become quoted names.
// The sign of -0 is kept.
TEST(ReportJson, FloatsAreShortestOrNamed) {
    EXPECT_EQ(jsonFloat(38.4f), "38.4");
    EXPECT_EQ(jsonFloat(48.0f), "48");
    EXPECT_EQ(jsonFloat(0.078f), "0.078");
    EXPECT_EQ(jsonFloat(-0.0f), "-0");
    EXPECT_EQ(jsonFloat(1e30f), "1e+30");
    EXPECT_EQ(jsonFloat(std::numeric_limits<float>::infinity()), "\"inf\"");
    EXPECT_EQ(jsonFloat(-std::numeric_limits<float>::infinity()), "\"-inf\"");
    EXPECT_EQ(jsonFloat(std::nanf("")), "\"nan\"");
}

// A column is as wide as its widest cell plus two spaces. The euro sign counts as one character,
// not as its three UTF-8 bytes, so "€/day" is 5 wide and "A" gets six spaces after it. The last
// cell of a line is not padded.
TEST(ReportColumns, TabsBecomeAlignedColumns) {
    EXPECT_EQ(alignColumns(u"A\tBB\tC\n\u20AC/day\t1\t22\nx"),
              u"A      BB  C\n\u20AC/day  1   22\nx");
}

TEST(ReportLoad, MissingFileOrFolderIsAnErrorAndCreatesNothing) {
    TemporaryStore store;
    try {
        // The call is caught by hand because EXPECT_THROW alone would check the type but not the
        // message.
        loadReport(store.hostPath("Odovo.txt"));
        ADD_FAILURE() << "a missing logbook loaded";
    } catch (const host_logbook::Refusal& refusal) {
        EXPECT_NE(std::string(refusal.what()).find("no such logbook"), std::string::npos);
    }
    EXPECT_THROW(loadReport(store.folder()), host_logbook::Refusal);
    // Neither attempt may leave a file behind, such as an empty logbook under the missing name.
    EXPECT_TRUE(store.fileNames().empty());
}

// A host name that is no UTF-8 has no device path: the file exists, so the error says so.
TEST(ReportLoad, NameWithoutADevicePathIsNotCalledMissing) {
    TemporaryStore store;
    // The byte FF never occurs in UTF-8, so this name cannot be converted. The test needs a file
    // system that accepts such a name.
    store.writeFile("bad\xFF.txt", "0000/00/00,km,EUR,liter,gas\r\n");
    try {
        loadReport(store.hostPath("bad\xFF.txt"));
        ADD_FAILURE() << "a name without a device path loaded";
    } catch (const host_logbook::Refusal& refusal) {
        EXPECT_NE(std::string(refusal.what()).find("cannot name the logbook on the device"), std::string::npos)
            << refusal.what();
    }
    EXPECT_EQ(store.fileNames(), std::vector<std::string>{"bad\xFF.txt"});
}

// A float of the JSON read back to its bits, or the named non-finite values.
float readFloat(const Json& value) {
    if (value.kind == Json::Kind::String) {
        if (value.text == "inf") return std::numeric_limits<float>::infinity();
        if (value.text == "-inf") return -std::numeric_limits<float>::infinity();
        // Any other string fails the test here but still returns NaN, so the caller goes on.
        EXPECT_EQ(value.text, "nan");
        return std::numeric_limits<float>::quiet_NaN();
    }
    EXPECT_EQ(value.kind, Json::Kind::Number);
    // Read straight to float from the number's own text; going through double could round twice.
    return std::strtof(value.text.c_str(), nullptr);
}

void expectSameFloat(const Json& value, float expected, const std::string& where) {
    const float read = readFloat(value);
    // The JSON holds only the name "nan", so the sign and payload of a NaN are lost and its bits
    // cannot be compared.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(read)) << where;
    } else {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(expected))
            << where << ": " << value.text;
    }
}

// Builds a header and 0 to 39 entries, with odd units, odd categories and now and then a broken
// value or line, so that loading meets more than tidy files. The tracked category is always gas.
std::string randomLogbook(std::mt19937& random) {
    // Gives 0 to n - 1, so n must be above 0. The remainder depends on the engine alone, while the
    // results of a standard distribution differ between libraries.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // The literal is split after \xFC because b and e are hex digits and would be read as part of
    // the escape.
    const char* units[] = {"km", "mi", "\xFC" "ber", "L", "gal", "\x80", "US$", "a\x81z"};
    // Three of the eight are the tracked category, so that fill-ups are frequent enough to form
    // intervals; "Gas" differs from it only in case.
    const char* categories[] = {"gas", "gas", "gas", "oil", "wash", "", "Gas", "super plus"};
    const int unitCount = static_cast<int>(std::size(units));
    std::string file = "0000/00/00," + std::string(units[pick(unitCount)]) + "," +
                       units[pick(unitCount)] + "," + units[pick(unitCount)] + ",gas\r\n";
    std::int64_t odometer = pick(100000);
    const int entries = pick(40);
    for (int i = 0; i < entries; ++i) {
        const int kind = pick(20);
        // One entry in twenty steps back by up to 999 and one in twenty repeats the reading; the
        // others add 0 to 899.
        odometer += kind == 0 ? -pick(1000) : kind == 1 ? 0 : pick(900);
        char line[200];
        // Kind 2 allows months up to 14, kind 3 days up to 32 and kind 4 prices up to 99999.99.
        // Day 0 can come up in any kind.
        std::snprintf(line, sizeof line, "%04d/%02d/%02d,%06lld,%d.%02d,%d.%02d,%s\r\n",
                      1998 + pick(10), 1 + pick(kind == 2 ? 14 : 12), pick(kind == 3 ? 33 : 29),
                      static_cast<long long>(odometer), pick(kind == 4 ? 100000 : 90), pick(100),
                      pick(60), pick(100), categories[pick(static_cast<int>(std::size(categories)))]);
        file += line;
        if (pick(15) == 0) file += "short\r\n";
    }
    return file;
}

// Random but seeded logbooks: the JSON must parse and say exactly what was loaded.
TEST(ReportJson, ManyLogbooksGiveValidJsonThatRoundTrips) {
    odovo::testing::registerStrings();
    // One engine serves all 60 rounds, so a changed number of draws in randomLogbook changes every
    // later logbook too.
    std::mt19937 random(20031217);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TemporaryStore store;
        store.writeFile("Odovo.txt", randomLogbook(random));
        const std::unique_ptr<Report> loaded = loadReport(store.hostPath("Odovo.txt"));
        Report& report = *loaded;
        computeReport(report);
        const Json json = parseJson(formatJsonReport(report));

        // The names are compared as a list, so a key that is added, dropped or moved fails here.
        EXPECT_EQ(json.keys(), (std::vector<std::string>{"header", "entries", "loadPeakConsumption",
                                                         "databaseErrors", "statistics",
                                                         "statisticsText", "costsTable",
                                                         "economyTable", "prediction",
                                                         "databaseErrorsNotListed", "warnings",
                                                         "categories", "reminders", "energies"}));
        EXPECT_EQ(json["header"].keys(), (std::vector<std::string>{"distanceUnit", "currency",
                                                                   "volumeUnit", "trackedCategory",
                                                                   "headerLine"}));
        // The header line is held as code page bytes and is converted twice, while the currency
        // below is already wide text.
        EXPECT_EQ(json["header"]["headerLine"].text,
                  ce::toUtf8(ce::fromCodePage(report.state.header.headerLine.view())));
        EXPECT_EQ(json["header"]["currency"].text, ce::toUtf8(report.state.header.currency.view()));

        const auto& entries = json["entries"].items;
        // Has to stop the test: the loop steps through the linked list once per JSON item and
        // would run off its end if the JSON had more.
        ASSERT_EQ(static_cast<std::int32_t>(entries.size()), report.state.logbook.count);
        const LogEntry* entry = report.state.logbook.head;
        for (const Json& item : entries) {
            EXPECT_EQ(item["date"].items.at(1).text, std::to_string(entry->date.wMonth));
            EXPECT_EQ(item["odometer"].text, std::to_string(entry->odometer));
            expectSameFloat(item["price"], entry->price, "price");
            expectSameFloat(item["volume"], entry->volume, "volume");
            EXPECT_EQ(item["category"].text, ce::toUtf8(entry->category.view()));
            EXPECT_EQ(item["sequence"].text, std::to_string(entry->sequence));
            EXPECT_EQ(item["counted"].text, std::to_string(entry->counted));
            entry = entry->next;
        }
        expectSameFloat(json["loadPeakConsumption"], report.state.loadPeakConsumption, "peak");
        EXPECT_EQ(json["databaseErrors"].items.size(), report.databaseErrors.size());

        const Json& s = json["statistics"];
        // Only some of the statistics are compared by value below; the count notices one that is
        // added or dropped.
        EXPECT_EQ(s.members.size(), 13u);
        EXPECT_EQ(s["distanceSum"].text, std::to_string(report.statistics.distanceSum));
        expectSameFloat(s["priceSumAll"], report.statistics.priceSumAll, "priceSumAll");
        expectSameFloat(s["averageConsumption"], report.statistics.averageConsumption, "average");
        expectSameFloat(s["maxCostPerDistance"], report.statistics.maxCostPerDistance, "maxCost");
        EXPECT_EQ(json["statisticsText"].text, ce::toUtf8(report.statisticsText.view()));

        // The table must be null exactly when the report has none, so both sides are compared as
        // truth values.
        EXPECT_EQ(json["costsTable"].kind == Json::Kind::Null, !report.costsTable.has_value());
        if (report.costsTable) {
            EXPECT_EQ(json["costsTable"].text, ce::toUtf8(report.costsTable->view()));
        }
        EXPECT_EQ(json["prediction"].kind == Json::Kind::Null, !report.prediction.has_value());
        ASSERT_EQ(json["reminders"].items.size(), report.reminders.size());
        for (std::size_t i = 0; i < report.reminders.size(); ++i) {
            EXPECT_EQ(json["reminders"].items[i]["text"].text,
                      reminderText(report.reminders[i], report.state.header));
        }
    }
}

}  // namespace
}  // namespace odovo::report

namespace odovo::report {
namespace {

// A logbook of broken lines is told by its first problems, and the rest counted, so that
// the report's memory stays bounded per entry whatever the file holds.
TEST(ReportLoad, ProblemsBeyondTheFirstAreCountedNotHeld) {
    odovo::testing::registerStrings();
    TemporaryStore store;
    std::string file = "0000/00/00,km,EUR,liter,gas\r\n";
    // None of the four fields before the category can be read, yet each line still becomes an
    // entry.
    for (int i = 0; i < 1500; ++i) file += "2024/13/45,abc,xx,yy,gas\r\n";
    store.writeFile("Odovo.txt", file);
    const std::unique_ptr<Report> loaded = loadReport(store.hostPath("Odovo.txt"));
    // Every entry after the first repeats reading 0: one database error each.
    EXPECT_EQ(loaded->databaseErrors.size(), kMostDatabaseErrors);
    // Listed and unlisted errors must add up to all 1499.
    EXPECT_EQ(loaded->databaseErrorsNotListed, 1499 - static_cast<std::int64_t>(kMostDatabaseErrors));
    // Four problems a line: 100 listed, then one that counts the other 5,900.
    ASSERT_EQ(loaded->warnings.size(), 101u);
    EXPECT_EQ(loaded->warnings.back().line, 0);
    EXPECT_EQ(loaded->warnings.back().text, "and 5900 more problems on later lines");
}

}  // namespace
}  // namespace odovo::report
