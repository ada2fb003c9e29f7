// odovo-report --csv read back by odovo-import csv gives every entry of the logbook again:
// the same header, the same fields (the same floats, the same texts), in the same order.
// Held over random logbooks with units that hold parentheses, costs without a category,
// entries that tie on reading and date, and entries out of reading order; and over the
// fuzz corpus, whose every logbook comes back or is refused, never changed.
#include <algorithm>
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "host_logbook/host_logbook.h"
#include "import/import_logbook.h"
#include "import/refusal.h"
#include "logbook/logbook_state.h"
#include "logbook_test_support.h"
#include "report/csv_report.h"
#include "report/report.h"

namespace odovo::import {
namespace {

namespace fs = std::filesystem;
using odovo::testing::TemporaryStore;

// One entry's fields, its floats by their bits.
std::string fieldsOf(const LogEntry& e) {
    char text[160];
    std::snprintf(text, sizeof text, "%u-%u-%u %d %08x %08x ", e.date.wYear, e.date.wMonth, e.date.wDay, e.odometer,
                  std::bit_cast<std::uint32_t>(e.price), std::bit_cast<std::uint32_t>(e.volume));
    return text + std::string(e.category.view().begin(), e.category.view().end()) + "|";
}

std::string contentOf(const LogbookState& state) {
    const LogbookHeader& h = state.header;
    std::string out;
    for (const auto text : {h.distanceUnit.view(), h.currency.view(), h.volumeUnit.view(), h.trackedCategory.view()}) {
        out += std::string(text.begin(), text.end()) + ";";
    }
    out += "\n";
    for (const LogEntry* e = state.logbook.head; e != nullptr; e = e->next) out += fieldsOf(*e) + "\n";
    return out;
}

// Loads original.txt, exports it, imports the export as back.txt; false when the import
// refused it.
bool roundTrip(TemporaryStore& store, std::string& before, std::string& after) {
    auto report = report::loadReport(store.hostPath("original.txt"));
    report::computeReport(*report);
    before = contentOf(report->state);
    report::StringOutput csv;
    report::writeCsvReport(*report, csv);
    store.writeFile("export.csv", csv.text());
    try {
        runImport(parseImportArguments({"csv", store.hostPath("export.csv").string(), "--output",
                                        store.hostPath("back.txt").string()}));
    } catch (const Refusal&) {
        return false;
    }
    LogbookState back;
    host_logbook::loadHostLogbook(store.hostPath("back.txt"), back);
    after = contentOf(back);
    return true;
}

std::string randomLogbook(std::mt19937& engine) {
    const auto random = [&engine] { return static_cast<unsigned>(engine()); };
    const auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
    const std::string tracked = pick({"gas", "Diesel", "E10(super)"});
    std::string text = "0000/00/00," + pick({"km", "mi", "miles"}) + "," + pick({"EUR", "$", "\x80", "kr"}) + "," +
                       pick({"liter", "gal(US)", "gal(UK)", "l"}) + "," + tracked + "\r\n";
    const int entries = static_cast<int>(random() % 30);
    int reading = static_cast<int>(random() % 100000);
    for (int i = 0; i < entries; ++i) {
        const unsigned kind = random() % 10;
        // Mostly forward, sometimes the same reading and date again, now and then backwards.
        const unsigned step = random() % 8;
        if (step >= 2) reading += static_cast<int>(random() % 900);
        if (step == 1 && reading > 500) reading -= static_cast<int>(random() % 500);
        const std::string category = kind < 6 ? tracked : pick({"", "", "wash", "\xD6l", "oil(5W-30)", "tyres"});
        const unsigned price = random() % (kind < 2 ? 10000000u : 100000u);
        const unsigned volume = category == tracked ? random() % 100000 : (random() % 3 == 0 ? random() % 500 : 0);
        char line[200];
        std::snprintf(line, sizeof line, "%04u/%02u/%02u,%06d,%u.%02u,%u.%02u,%s\r\n", 1990 + random() % 40,
                      1 + random() % 12, 1 + random() % 28, reading, price / 100, price % 100, volume / 100,
                      volume % 100, category.c_str());
        text += line;
    }
    return text;
}

TEST(CsvRoundTripHolds, GivesBackEveryEntryOfRandomLogbooks) {
    odovo::testing::registerStrings();
    std::mt19937 random(22);
    for (int trial = 0; trial < 300; ++trial) {
        TemporaryStore store;
        const std::string logbook = randomLogbook(random);
        store.writeFile("original.txt", logbook);
        std::string before, after;
        // A logbook of no entries gives an export of none, which no import takes.
        const bool noEntries = std::count(logbook.begin(), logbook.end(), '\n') == 1;
        ASSERT_EQ(roundTrip(store, before, after), !noEntries) << logbook;
        if (noEntries) continue;
        ASSERT_EQ(after, before) << "trial " << trial << ":\n" << logbook;
    }
}

TEST(CsvRoundTripHolds, GivesBackOrRefusesEveryLogbookOfTheFuzzCorpus) {
    odovo::testing::registerStrings();
    for (const auto& item : fs::directory_iterator(fs::path(ODOVO_TEST_DATA_DIR) / ".." / "fuzz" / "corpus" / "logbook")) {
        TemporaryStore store;
        fs::copy_file(item.path(), store.hostPath("original.txt"));
        std::string before, after;
        if (roundTrip(store, before, after)) {
            EXPECT_EQ(after, before) << item.path();
        }
    }
}

}  // namespace
}  // namespace odovo::import
