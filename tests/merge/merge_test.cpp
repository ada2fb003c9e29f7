/*
 * Runs two-copy merges through runMerge on real files in a temporary store and compares what is on
 * disk afterwards byte for byte. The tests that expect a merge write the copies, name an output
 * and read the result back; the refusal tests catch host_logbook::Refusal, look for the telling
 * part of its message, and then check that no output was made and no input was touched. Both
 * fixtures call registerStrings before each test's body. The last test leaves files aside and
 * checks copyOfEntry on a single entry.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "logbook_test_support.h"
#include "merge/merge.h"
#include "merge/merge_inputs.h"
#include "sample_lines.h"

namespace odovo::merge {
namespace {

using odovo::testing::TemporaryStore;

using samples::kHeader;
// The readings are 12000, 12300, 12650 and 13300, so a merged logbook lists these as kFirst,
// kWash, kSecond, kThird. kKept, at 12400, belongs between kWash and kSecond.
const std::string& kFirst = samples::kA;
const std::string& kWash = samples::kB;
const std::string& kSecond = samples::kC;
const std::string& kThird = samples::kD;
// A line the writer cannot make again (its day is no two-digit number): saves keep its bytes.
const std::string kKept = "2024/01/-1,012400,9.00,0.00,wash\r\n";

// The three texts are whole files, header line included, because the test compares the output byte
// for byte.
struct MergeCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    std::string logbook;
    std::string other;
    std::string merged;
};

// The parameter serves the TEST_P only; the TEST_F tests below share the fixture, which works
// because gtest lets them ignore the parameter as long as they never call GetParam.
class Merging : public ::testing::TestWithParam<MergeCase> {
protected:
    void SetUp() override { odovo::testing::registerStrings(); }
    // gtest builds a new fixture object for each test, so the tests can reuse names such as a.txt.
    TemporaryStore store;
};

// In DisjointAdditions the copies share the entry at 12000; one adds 12650, the other 12300 and
// 13300. The result holds four entries, the shared one once, sorted by reading and not one copy
// after the other.
TEST_P(Merging, KeepsEveryEntryOnceInReadingOrder) {
    store.writeFile("a.txt", GetParam().logbook);
    store.writeFile("b.txt", GetParam().other);
    runMerge(store.hostPath("a.txt"), store.hostPath("b.txt"), store.hostPath("merged.txt"));
    EXPECT_EQ(store.readFile("merged.txt"), GetParam().merged);
    // The output is a third file here, so both copies must come through unchanged.
    EXPECT_EQ(store.readFile("a.txt"), GetParam().logbook);
    EXPECT_EQ(store.readFile("b.txt"), GetParam().other);
}

// A repeated entry is counted, not just looked up: two of kWash in one copy and one in the other
// give two, neither three (the sum) nor one (a set). The kept line has to take its place by its
// reading, 12400, between 12000 and 12650, with its bytes unchanged.
INSTANTIATE_TEST_SUITE_P(
    Copies, Merging,
    ::testing::Values(
        MergeCase{"DisjointAdditions", kHeader + kFirst + kSecond, kHeader + kFirst + kWash + kThird,
                  kHeader + kFirst + kWash + kSecond + kThird},
        MergeCase{"Identical", kHeader + kFirst + kSecond, kHeader + kFirst + kSecond, kHeader + kFirst + kSecond},
        MergeCase{"OtherEmpty", kHeader + kFirst, kHeader, kHeader + kFirst},
        // An entry held twice by one copy and once by the other is kept twice.
        MergeCase{"RepeatedInOneCopy", kHeader + kWash + kWash, kHeader + kWash, kHeader + kWash + kWash},
        MergeCase{"OtherOlderThanAll", kHeader + kSecond, kHeader + kFirst, kHeader + kFirst + kSecond},
        MergeCase{"KeptLineFromTheOther", kHeader + kFirst + kSecond, kHeader + kKept,
                  kHeader + kFirst + kKept + kSecond},
        MergeCase{"KeptLineInBoth", kHeader + kKept, kHeader + kKept, kHeader + kKept}),
    [](const auto& info) { return std::string(info.param.name); });

// One shared entry, one only in a and one only in b make the 3 of the first line. The listed
// entries end in a bare newline, not the file's CRLF, and the copies are named by their full host
// paths, which is why the expected text is put together from the store.
TEST_F(Merging, SaysWhatCameFromWhichCopy) {
    store.writeFile("a.txt", kHeader + kFirst + kSecond);
    store.writeFile("b.txt", kHeader + kFirst + kWash);
    const std::string summary = runMerge(store.hostPath("a.txt"), store.hostPath("b.txt"), store.hostPath("m.txt"));
    const std::string a = store.hostPath("a.txt").string();
    const std::string b = store.hostPath("b.txt").string();
    EXPECT_EQ(summary, "Wrote 3 entries to " + store.hostPath("m.txt").string() +
                           "\nIn both copies: 1\nOnly in " + a + ": 1\n  2024/01/19,012650,65.45,38.50,gas\n" +
                           "Only in " + b + ": 1\n  2024/01/10,012300,9.00,0.00,wash\n" +
                           "Without --base every entry of either copy is kept: an entry one copy deleted or corrected\n"
                           "comes back from the other. Give the copy both started from with --base to see those.\n");
}

// The units differ (km against mi, liter against gal), so the figures of the two copies could not
// stand in one logbook.
TEST_F(Merging, DifferentHeadersAreRefusedWithBothShown) {
    store.writeFile("a.txt", kHeader + kFirst);
    store.writeFile("b.txt", "0000/00/00,mi,USD,gal,gas\r\n" + kSecond);
    try {
        runMerge(store.hostPath("a.txt"), store.hostPath("b.txt"), store.hostPath("m.txt"));
        // FAIL returns from the test, so the checks below run only after a refusal.
        FAIL() << "not refused";
    } catch (const host_logbook::Refusal& refusal) {
        const std::string text = refusal.what();
        EXPECT_NE(text.find("0000/00/00,km,EUR,liter,gas"), std::string::npos) << text;
        EXPECT_NE(text.find("0000/00/00,mi,USD,gal,gas"), std::string::npos) << text;
    }
    // The refusal has to come before anything is written.
    EXPECT_FALSE(store.exists("m.txt"));
}

// third.txt exists and is no input, so naming it as the output is refused; a.txt is an input, and
// naming it as the output is taken as leave to replace it.
TEST_F(Merging, WritesOverAnInputOnlyWhenOutputNamesIt) {
    store.writeFile("a.txt", kHeader + kFirst);
    store.writeFile("b.txt", kHeader + kSecond);
    store.writeFile("third.txt", "keep me");
    EXPECT_THROW(runMerge(store.hostPath("a.txt"), store.hostPath("b.txt"), store.hostPath("third.txt")),
                 host_logbook::Refusal);
    EXPECT_EQ(store.readFile("third.txt"), "keep me");
    runMerge(store.hostPath("a.txt"), store.hostPath("b.txt"), store.hostPath("a.txt"));
    EXPECT_EQ(store.readFile("a.txt"), kHeader + kFirst + kSecond);
    // The full list of names also shows that neither merge left an extra file in the folder.
    EXPECT_EQ(store.fileNames(), (std::vector<std::string>{"a.txt", "b.txt", "third.txt"}));
}

// An empty copy is no logbook: merged with one whose header line has more fields, its
// missing header used to let a save write the entries without one.
TEST_F(Merging, ACopyWithoutAHeaderLineIsRefused) {
    store.writeFile("a.txt", "");
    store.writeFile("b.txt", "0000/00/00,km,EUR,liter,gas,extra\r\n" + kFirst);
    // Both orders are tried, as the empty copy must be found whether it comes first or second; the
    // message names a.txt each time.
    for (const auto& [first, second] : {std::pair{"a.txt", "b.txt"}, std::pair{"b.txt", "a.txt"}}) {
        try {
            runMerge(store.hostPath(first), store.hostPath(second), store.hostPath("m.txt"));
            FAIL() << "not refused";
        } catch (const host_logbook::Refusal& refusal) {
            EXPECT_NE(std::string(refusal.what()).find("a.txt holds no logbook: it has no header line"),
                      std::string::npos)
                << refusal.what();
        }
        EXPECT_FALSE(store.exists("m.txt"));
        EXPECT_EQ(store.readFile("a.txt"), "");
    }
}

// content is the whole file; said is only a part of the message, so the wording around it may
// change.
struct NotLogbookCase {
    const char* name;
    std::string content;
    std::string said;  // what the refusal says the file looks like
};

class NotALogbook : public ::testing::TestWithParam<NotLogbookCase> {
protected:
    void SetUp() override { odovo::testing::registerStrings(); }
    TemporaryStore store;
};

// As merged into itself, a file that holds no logbook would be rewritten in the logbook's
// form and its content lost.
TEST_P(NotALogbook, IsRefusedAsACopyAndKept) {
    // One file serves as both copies and as the output. An output that names an input may be
    // written over, so only the check of the content stands between this file and its loss.
    store.writeFile("fu.csv", GetParam().content);
    try {
        runMerge(store.hostPath("fu.csv"), store.hostPath("fu.csv"), store.hostPath("fu.csv"));
        FAIL() << "not refused";
    } catch (const host_logbook::Refusal& refusal) {
        EXPECT_NE(std::string(refusal.what()).find(GetParam().said), std::string::npos) << refusal.what();
    }
    EXPECT_EQ(store.readFile("fu.csv"), GetParam().content);
    EXPECT_EQ(store.fileNames(), std::vector<std::string>{"fu.csv"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotALogbook,
    ::testing::Values(
        NotLogbookCase{"CsvExport",
                       "date,odometer (km),price (EUR),volume (liter),category,fill-up (gas)\r\n"
                       "2008-10-24,012000,68.00,40.00,gas,1\r\n",
                       "is no logbook, and is left as it is: it looks like a table, its first line \"date,odometer"},
        NotLogbookCase{"Prose", "Things to do before the holidays\n", "its first line is \"Things to do"},
        // Cut after 60 bytes, but never inside a character.
        NotLogbookCase{"LongFirstLine", std::string(58, 'x') + "\xE2\x82\xAC\xE2\x82\xAC\n",
                       "its first line is \"" + std::string(58, 'x') + "\xE2\x82\xAC...\","},
        NotLogbookCase{"MostLinesNoEntries",
                       kHeader + "notes on the car, written in this file\r\n" + kFirst +
                           "more notes on the car, written later\r\n",
                       "2 of its 3 lines after the header are no entries, the first line 2: \"notes on"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every byte of the data is set, so a field that the copy drops, one added later included,
// shows here; what a load computes and the list's links stay behind for the new list.
TEST(EntryCopy, TakesAllOfTheDataAndTheKeptLineButNoLinksOrFigures) {
    LogEntry neighbour{};
    LogEntry entry{};
    // The value is not zero, so a field that the copy leaves at zero differs from the original.
    // The fill must come before the assignments below, or it would overwrite the category.
    std::memset(static_cast<void*>(&entry.data()), 0x5A, sizeof(LogEntryData));
    entry.category.assign(u"wash");  // terminated, as every category is
    // Links and figures all get values other than their defaults; otherwise a copy that took them
    // over would look the same as one that did not.
    entry.next = &neighbour;
    entry.prev = &neighbour;
    entry.daysSincePrevious = 12;
    entry.sequence = 3;
    entry.counted = 1;
    entry.doubtfulInterval = true;
    entry.keptLine = std::make_shared<const std::string>(kKept);

    const std::unique_ptr<LogEntry> copy = copyOfEntry(entry);

    // Compares raw bytes, so a new field of LogEntryData is covered without a change here.
    EXPECT_EQ(std::memcmp(&copy->data(), &entry.data(), sizeof(LogEntryData)), 0);
    // Comparing shared pointers compares addresses: the copy must share the very same string, not
    // hold an equal one.
    EXPECT_EQ(copy->keptLine, entry.keptLine);
    EXPECT_EQ(copy->next, nullptr);
    EXPECT_EQ(copy->prev, nullptr);
    EXPECT_EQ(copy->daysSincePrevious, 0);
    EXPECT_EQ(copy->sequence, 0);
    EXPECT_EQ(copy->counted, 0);
    EXPECT_FALSE(copy->doubtfulInterval);
}

}  // namespace
}  // namespace odovo::merge
