// The import as a whole: odovo-report's --csv read back into the same logbook, and
// --append adding only what a logbook lacks.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "import/import_logbook.h"
#include "import/refusal.h"
#include "logbook_test_support.h"
#include "platform/files/fault_injection.h"
#include "report/csv_report.h"
#include "report/report.h"

namespace odovo::import {
namespace {

namespace fs = std::filesystem;
using odovo::testing::TemporaryStore;

// Each parameter is the base name of a test data file; the test adds ".txt" to read it.
class CsvRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(CsvRoundTrip, GivesBackTheSameLogbook) {
    odovo::testing::registerStrings();
    TemporaryStore store;
    const std::string original = odovo::testing::readTestData(GetParam());
    store.writeFile("original.txt", original);
    auto loaded = report::loadReport(store.hostPath("original.txt"));
    report::computeReport(*loaded);
    report::StringOutput csv;
    report::writeCsvReport(*loaded, csv);
    store.writeFile("export.csv", csv.text());

    runImport(parseImportArguments({"csv", store.hostPath("export.csv").string(), "--output",
                                    store.hostPath("back.txt").string()}));
    EXPECT_EQ(store.readFile("back.txt"), original);
}

// Logbooks in reading order, as the import writes them; the euro sign in the code page.
INSTANTIATE_TEST_SUITE_P(Logbooks, CsvRoundTrip,
                         ::testing::Values("report/worked_example/worked_example.txt",
                                           "report/mixed_categories/mixed_categories.txt", "forty_entries.txt",
                                           "graph_example.txt", "report/same_day/same_day.txt",
                                           "report/no_fillups/no_fillups.txt", "report/single_entry/single_entry.txt"));

// An export that gives no entry is refused with why, and nothing is written: not even a
// logbook of its header line, which would pass for an import that worked.
TEST(NothingUsable, IsRefusedAndWritesNothing) {
    odovo::testing::registerStrings();
    const std::string header = "Date,Odometer,Volume,Total\n";
    const struct {
        const char* name;
        std::string table;
        bool skipBadRows;
        std::string said;
    } table[] = {
        {"HeaderAlone", header, false, "the export holds no fill-up or cost; nothing is written"},
        {"HeaderAloneSkipping", header, true, "the export holds no fill-up or cost; nothing is written"},
        {"EveryRowSkipped", header + "2023-01-07,21000,4o,62\n2023-01-21,x,39,59.67\n", true,
         "--skip-bad-rows left out every row (2 rows could not be read, the first export.csv: line 2: the volume "
         "\"4o\" is not a number); nothing is written"},
    };
    for (const auto& row : table) {
        TemporaryStore store;
        store.writeFile("export.csv", row.table);
        std::vector<std::string> args = {"csv", store.hostPath("export.csv").string(), "--output",
                                         store.hostPath("out.txt").string(), "--units", "km,EUR,liter,gas", "--columns",
                                         "date=Date,odometer=Odometer,volume=Volume,total=Total"};
        if (row.skipBadRows) args.push_back("--skip-bad-rows");
        try {
            runImport(parseImportArguments(args));
            ADD_FAILURE() << row.name << ": not refused";
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.what(), row.said) << row.name;
        }
        EXPECT_EQ(store.fileNames(), std::vector<std::string>{"export.csv"}) << row.name;
    }
}

// What is no UTF-8 text is said as what it is, before any column is looked for.
TEST(ExportText, ThatIsUtf16OrBinaryIsSaidAsSuch) {
    odovo::testing::registerStrings();
    const struct {
        std::string bytes;
        const char* said;
    } table[] = {
        {std::string("\xFF\xFE" "d\0a\0t\0e\0", 10), " is UTF-16 text; save it as UTF-8"},
        {std::string("\xFE\xFF" "\0d\0a", 6), " is UTF-16 text; save it as UTF-8"},
        {std::string("PK\x03\x04\0\0date,odometer", 19), " holds zero bytes: binary data or UTF-16 text, no table"},
    };
    for (const auto& row : table) {
        TemporaryStore store;
        store.writeFile("export.csv", row.bytes);
        const std::string path = store.hostPath("export.csv").string();
        try {
            runImport(parseImportArguments({"csv", path, "--output", store.hostPath("out.txt").string()}));
            ADD_FAILURE() << "not refused: " << row.said;
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.what(), "the export " + path + row.said);
        }
    }
}

// The one refusal that names a new logbook's missing units and unset flags gives the options
// that complete the command: with them, its placeholders filled, the import writes. Added to
// a logbook, whose units are its own, only the flags are asked for.
TEST(MissingPieces, TheOptionsNamedCompleteTheCommand) {
    odovo::testing::registerStrings();
    TemporaryStore store;
    store.writeFile("log.csv", odovo::testing::readTestData("import/fuelio/bare_log_flags_unset/vehicle-2-sync.csv"));
    const auto run = [&](const char* output, std::vector<std::string> more) {
        std::vector<std::string> args = {"fuelio", store.hostPath("log.csv").string(), "--output",
                                         store.hostPath(output).string()};
        args.insert(args.end(), more.begin(), more.end());
        try {
            const std::string summary = importSummary(runImport(parseImportArguments(args)));
            return summary.substr(0, summary.find(" to "));
        } catch (const Refusal& refusal) {
            return std::string(refusal.what());
        }
    };
    EXPECT_EQ(run("new.txt", {}),
              "the export states no currency and no fuel (the tracked category), and 3 of 3 fill-ups are marked "
              "partial: the export's full-tank flags look unset; complete the command with --units "
              "km,CURRENCY,liter,FUEL --all-full to take every fill-up as full (or --as-marked in place of --all-full "
              "to keep the flags as they are)");
    EXPECT_EQ(run("full.txt", {"--units", "km,EUR,liter,petrol", "--all-full"}), "Wrote 3 entries");
    EXPECT_EQ(run("marked.txt", {"--units", "km,EUR,liter,petrol", "--as-marked"}), "Wrote 3 entries");
    EXPECT_EQ(run("full.txt", {"--append"}),
              "3 of 3 fill-ups are marked partial: the export's full-tank flags look unset; give --all-full to take "
              "every fill-up as full, or --as-marked to keep them as they are");
}

// The device's access message names no cause: the refusal adds which it was.
TEST(SaveFailure, SaysAMissingFolderOrAFullDisk) {
    odovo::testing::registerStrings();
    TemporaryStore store;
    const std::string exported = store.hostPath("export.csv").string();
    store.writeFile("export.csv", odovo::testing::readTestData("report/worked_example/worked_example.csv"));
    const auto refusalOf = [&](const fs::path& output) {
        try {
            runImport(parseImportArguments({"csv", exported, "--output", output.string()}));
        } catch (const Refusal& refusal) {
            return std::string(refusal.what());
        }
        return std::string("not refused");
    };
    const fs::path missing = store.hostPath("gone") / "Odovo.txt";
    // The writers' lock beside the logbook is the first thing a missing folder stops.
    EXPECT_EQ(refusalOf(missing), "cannot lock " + missing.string() + " against other writers (the folder " +
                                      missing.parent_path().string() + " does not exist); nothing written");
    ce::InjectHostError(ce::HostCall::Write, 1, ENOSPC, ce::FaultRepeat::Always);
    const std::string full = refusalOf(store.hostPath("Odovo.txt"));
    ce::ResetFileFaults();
    EXPECT_TRUE(full.ends_with(" (the disk is full)")) << full;
    EXPECT_FALSE(store.exists("Odovo.txt"));
}

class Append : public ::testing::Test {
protected:
    void SetUp() override { odovo::testing::registerStrings(); }
    std::string importFuelly(const std::vector<std::string>& files, const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"fuelly"};
        for (const auto& f : files) args.push_back((folder / f).string());
        args.insert(args.end(), {"--output", store.hostPath("Odovo.txt").string(), "--units", ",USD,,gas"});
        args.insert(args.end(), extra.begin(), extra.end());
        return importSummary(runImport(parseImportArguments(args)));
    }
    const fs::path folder = fs::path(ODOVO_TEST_DATA_DIR) / "import" / "fuelly" / "us";
    TemporaryStore store;
};

// The second run is given the fuel-ups again together with the services. Its summary counts five
// entries as known and two as written, and the file must equal the expected logbook as a whole,
// which also checks where the new entries were placed.
TEST_F(Append, LeavesOutWhatIsThereAndAddsTheRestInReadingOrder) {
    importFuelly({"fuelups.csv"}, {});
    const std::string summary = importFuelly({"fuelups.csv", "services.csv"}, {"--append"});
    EXPECT_EQ(store.readFile("Odovo.txt"), odovo::testing::readTestData("import/fuelly/us/logbook.txt"));
    EXPECT_NE(summary.find("Wrote 2 entries"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Already in the logbook, left out: 5"), std::string::npos) << summary;
}

TEST_F(Append, WithoutItAnExistingLogbookIsRefusedAndKept) {
    store.writeFile("Odovo.txt", "0000/00/00,miles,USD,gallons,gas\r\n");
    // The refusal alone is not enough: the next check fails if the output was opened for writing
    // before the import refused.
    EXPECT_THROW(importFuelly({"fuelups.csv"}, {}), Refusal);
    EXPECT_EQ(store.readFile("Odovo.txt"), "0000/00/00,miles,USD,gallons,gas\r\n");
}

// An export named as the logbook to append to would be rewritten as one, its rows lost.
TEST_F(Append, ToAFileThatIsNoLogbookIsRefusedAndKept) {
    const std::string exported = odovo::testing::readTestData("report/worked_example/worked_example.csv");
    store.writeFile("export.csv", exported);
    const std::string path = store.hostPath("export.csv").string();
    try {
        runImport(parseImportArguments({"csv", path, "--output", path, "--append"}));
        FAIL() << "not refused";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(std::string(refusal.what()).rfind(path + " is no logbook, and is left as it is: it looks like a table", 0), 0)
            << refusal.what();
    }
    EXPECT_EQ(store.readFile("export.csv"), exported);
}

TEST_F(Append, OtherUnitsThanTheLogbooksAreRefused) {
    const std::string kilometres = "0000/00/00,km,USD,gallons,gas\r\n";
    store.writeFile("Odovo.txt", kilometres);
    // Caught by hand instead of with EXPECT_THROW, because the wording is checked too: it names
    // both units and the option that settles the matter.
    try {
        importFuelly({"fuelups.csv"}, {"--append"});
        FAIL() << "not refused";
    } catch (const Refusal& refusal) {
        EXPECT_STREQ(refusal.what(),
                     "the logbook's distance unit is km, the import's miles (give --units to confirm the logbook's)");
    }
    EXPECT_EQ(store.readFile("Odovo.txt"), kilometres);
}

// Money written with a currency is held to the appended logbook's own, whatever the first
// cell writes.
TEST_F(Append, MoneyInAnotherCurrencyThanTheLogbooksIsRefusedWithItsLine) {
    const std::string euros = "0000/00/00,km,\x80,liter,gas\r\n";
    const struct {
        const char* totals[2];
        const char* said;  // empty: appended
    } table[] = {
        {{"EUR 68.00", "65.45 \xE2\x82\xAC"}, ""},
        {{"$68.00", "$65.45"},
         "table.csv: line 2: the total \"$68.00\" is in $, the logbook's currency is \xE2\x82\xAC (--skip-bad-rows leaves "
         "such rows out and lists them)"},
    };
    for (const auto& row : table) {
        store.writeFile("Odovo.txt", euros);
        store.writeFile("table.csv", std::string("date,km,litres,total\n2024-01-05,12000,40.00,") + row.totals[0] +
                                         "\n2024-01-19,12650,38.50," + row.totals[1] + "\n");
        const auto args = parseImportArguments({"csv", store.hostPath("table.csv").string(), "--output",
                                                store.hostPath("Odovo.txt").string(), "--append", "--columns",
                                                "date=date,odometer=km,volume=litres,total=total"});
        try {
            const std::string summary = importSummary(runImport(args));
            EXPECT_STREQ(row.said, "") << "not refused";
            EXPECT_NE(summary.find("Money read in EUR\n"), std::string::npos) << summary;
            EXPECT_EQ(store.readFile("Odovo.txt"), euros + "2024/01/05,012000,68.00,40.00,gas\r\n"
                                                           "2024/01/19,012650,65.45,38.50,gas\r\n");
        } catch (const Refusal& refusal) {
            EXPECT_STREQ(refusal.what(), row.said);
            EXPECT_EQ(store.readFile("Odovo.txt"), euros);
        }
    }
}

// An empty file is no logbook yet: entries appended to it would be saved without a header.
TEST_F(Append, AFileWithoutAHeaderLineIsRefused) {
    store.writeFile("Odovo.txt", "");
    try {
        importFuelly({"fuelups.csv"}, {"--append"});
        FAIL() << "not refused";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(std::string(refusal.what()), store.hostPath("Odovo.txt").string() + " holds no logbook: it has no header line");
    }
    EXPECT_EQ(store.readFile("Odovo.txt"), "");
}

// A fill-up the user says was made twice is kept: at one reading, the two are one entry.
TEST(KeepDuplicates, KeepsTheCopyAddedIntoItsReading) {
    odovo::testing::registerStrings();
    TemporaryStore store;
    const fs::path folder = fs::path(ODOVO_TEST_DATA_DIR) / "import" / "fuelly" / "saved_twice";
    const std::string summary = importSummary(runImport(parseImportArguments(
        {"fuelly", (folder / "fuelups.csv").string(), "--output", store.hostPath("Odovo.txt").string(), "--units",
         ",USD,,gas", "--keep-duplicates"})));
    EXPECT_NE(store.readFile("Odovo.txt").find("2022/02/01,020300,58.00,20.00,gas\r\n"), std::string::npos);
    EXPECT_EQ(summary.find("saved twice"), std::string::npos) << summary;
}

// A Drivvo service keeps its type, under which the report's reminders find it.
TEST(DrivvoServices, AreFoundByTheRemindersUnderTheirType) {
    odovo::testing::registerStrings();
    TemporaryStore store;
    const fs::path folder = fs::path(ODOVO_TEST_DATA_DIR) / "import" / "drivvo" / "real_export";
    runImport(parseImportArguments({"drivvo", (folder / "export.csv").string(), "--output",
                                    store.hostPath("Odovo.txt").string(), "--units", "km,EUR,liter,gasoline"}));
    auto loaded = report::loadReport(store.hostPath("Odovo.txt"));
    report::computeReport(*loaded);
    std::vector<std::u16string> categories;
    for (const report::Reminder& reminder : loaded->reminders) categories.push_back(reminder.category);
    EXPECT_EQ(categories, std::vector<std::u16string>{u"Cooling_System"});
}

}  // namespace
}  // namespace odovo::import
