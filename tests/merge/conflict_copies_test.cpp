/*
 * Checks how conflict copies of a logbook are known by their file names, found in a folder, paired
 * with the kept version both sides started from, and merged into the logbook. The tests that need
 * files work in a temporary store belonging to the fixture, so no test sees another's files. Dry
 * and applying runs go through the same resolveConflictCopies call, told apart by its bool. The
 * tests look at the counts and texts it returns, then at the bytes of the files and the list of
 * names in the folder, where an unwanted write would show.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "logbook_test_support.h"
#include "merge/before_merge_copy.h"
#include "merge/conflict_copies.h"
#include "merge/conflict_copies_run.h"
#include "merge/kept_versions.h"
#include "sample_lines.h"

namespace odovo::merge {
namespace {

using odovo::testing::TemporaryStore;

struct NameCase {
    const char* name;
    const char* original;  // null: not a conflict copy
    // The digits of the date, and of the time if the name has one, run together: 14, 8 or none at
    // all. Not looked at when original is null.
    const char* stamp;
};

class ConflictCopyNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ConflictCopyNames, AreKnownByTheirFormOnly) {
    const NameCase& c = GetParam();
    const std::optional<CopyName> name = conflictCopyName(c.name);
    if (c.original == nullptr) {
        // The message is evaluated only when the check fails, which is when name holds a value, so
        // the dereference is sound.
        EXPECT_FALSE(name) << name->original;
        return;
    }
    ASSERT_TRUE(name);
    EXPECT_EQ(name->original, c.original);
    EXPECT_EQ(name->stamp, c.stamp);
}

// For example, "2024-03-01 101500" gives the stamp 20240301101500, and the date alone gives
// 20240301. Among the names refused are near misses in value and not just in shape: month 13, hour
// 25, the number 0, a time of four digits, a device part of three characters.
INSTANTIATE_TEST_SUITE_P(
    Names, ConflictCopyNames,
    ::testing::Values(NameCase{"Odovo.sync-conflict-20240301-101500-ABCDEF2.txt", "Odovo.txt", "20240301101500"},
                      NameCase{"Odovo (conflicted copy 2024-03-01).txt", "Odovo.txt", "20240301"},
                      NameCase{"Odovo (Laptop's conflicted copy 2024-03-01).txt", "Odovo.txt", "20240301"},
                      NameCase{"Odovo (conflicted copy 2024-03-01 101500).txt", "Odovo.txt", "20240301101500"},
                      NameCase{"Odovo (1).txt", "Odovo.txt", ""},
                      NameCase{"Odovo (12).txt", "Odovo.txt", ""},
                      NameCase{"Odovo.txt.orig", "Odovo.txt", ""},
                      NameCase{"My car.sync-conflict-20240301-101500-ABCDEF2.txt", "My car.txt", "20240301101500"},
                      // Names that only look alike.
                      NameCase{"Odovo.txt", nullptr, ""},
                      NameCase{"Odovo.sync-conflict-2024-03-01.txt", nullptr, ""},
                      NameCase{"Odovo.sync-conflict-20241301-101500-ABCDEF2.txt", nullptr, ""},
                      NameCase{"Odovo.sync-conflict-20240301-251500-ABCDEF2.txt", nullptr, ""},
                      NameCase{"Odovo.sync-conflict-20240301-101500-ABC.txt", nullptr, ""},
                      NameCase{"Odovo (conflicted copy).txt", nullptr, ""},
                      NameCase{"Odovo (conflicted copy 2024-3-1).txt", nullptr, ""},
                      NameCase{"Odovo (conflicted copy 2024-03-01 251500).txt", nullptr, ""},
                      NameCase{"Odovo (conflicted copy 2024-03-01 1015).txt", nullptr, ""},
                      NameCase{"Odovo (0).txt", nullptr, ""},
                      NameCase{"Odovo (copy).txt", nullptr, ""},
                      NameCase{"Odovo(1).txt", nullptr, ""},
                      NameCase{"Odovo (1).txt.bak", nullptr, ""},
                      NameCase{"Odovo.txt.original", nullptr, ""},
                      NameCase{"Odovo.txt.before-merge", nullptr, ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

using namespace samples;

class ConflictCopies : public ::testing::Test {
protected:
    void SetUp() override { odovo::testing::registerStrings(); }
    TemporaryStore store;
};

// Of the six files, three are expected back. "Odovo (copy).txt" does not have the form of a
// conflict copy, and the copy of Other has no Other.txt beside it to be merged into.
TEST_F(ConflictCopies, AreFoundOnlyBesideTheirLogbook) {
    for (const char* name : {"Odovo.txt", "Odovo (1).txt", "Odovo.txt.orig", "Odovo (copy).txt",
                             "Other.sync-conflict-20240301-101500-ABCDEF2.txt", "Odovo (conflicted copy 2024-03-01).txt"}) {
        store.writeFile(name, kHeader);
    }
    std::filesystem::create_directory(store.hostPath("Odovo (2).txt"));  // a folder is no copy
    std::vector<std::string> found;
    for (const ConflictCopy& copy : findConflictCopies(store.folder())) {
        EXPECT_EQ(copy.logbook, store.hostPath("Odovo.txt"));
        found.push_back(copy.file.filename().string());
    }
    // The vectors are compared in order too, so the copies must come sorted by name: the space in
    // "Odovo (1).txt" sorts before the dot in "Odovo.txt.orig".
    EXPECT_EQ(found, (std::vector<std::string>{"Odovo (1).txt", "Odovo (conflicted copy 2024-03-01).txt", "Odovo.txt.orig"}));
}

TEST_F(ConflictCopies, TheLastCommonStateIsTheNewestKeptVersionNotAfterTheCopy) {
    std::filesystem::create_directory(store.hostPath(".stversions"));
    // The last two names must not be chosen: one belongs to another logbook though its time would
    // fit, the other has a date without a time.
    for (const char* name : {"Odovo~20240228-090000.txt", "Odovo~20240301-090000.txt", "Odovo~20240301-110000.txt",
                             "Other~20240301-090000.txt", "Odovo~20240301.txt"}) {
        store.writeFile(std::string(".stversions/") + name, kHeader);
    }
    const auto stateOf = [&](const std::string& stamp) {
        const std::optional<std::filesystem::path> state =
            lastCommonState({store.hostPath("Odovo (x).txt"), store.hostPath("Odovo.txt"), stamp, {}});
        return state ? state->filename().string() : std::string("none");
    };
    // 10:15 lies between the versions of 09:00 and 11:00, so the earlier one is taken.
    EXPECT_EQ(stateOf("20240301101500"), "Odovo~20240301-090000.txt");
    // A stamp without a time counts as the whole day, so the version of 11:00 is still not after
    // the copy.
    EXPECT_EQ(stateOf("20240301"), "Odovo~20240301-110000.txt");
    // This moment is before the oldest version, of 28 February 09:00. A copy with no stamp, as in
    // the next check, gets no common state either, since nothing tells which version it came from.
    EXPECT_EQ(stateOf("20240227235959"), "none");
    EXPECT_EQ(stateOf(""), "none");
}

TEST_F(ConflictCopies, ADryRunWritesNothing) {
    store.writeFile("Odovo.txt", kHeader + kA);
    store.writeFile("Odovo (1).txt", kHeader + kA + kB);
    const ConflictCopiesOutcome outcome = resolveConflictCopies(store.folder(), false);
    // The name "Odovo (1).txt" carries no stamp, so the report gives the time the file was
    // modified instead.
    EXPECT_NE(outcome.report.find("Odovo (1).txt (modified "), std::string::npos) << outcome.report;
    EXPECT_NE(outcome.report.find("1 entry only in the copy, 0 entries only in the logbook"), std::string::npos)
        << outcome.report;
    // A before-merge copy would show up in this list, so the dry run must stop short of that as
    // well.
    EXPECT_EQ(store.fileNames(), (std::vector<std::string>{"Odovo (1).txt", "Odovo.txt"}));
    EXPECT_EQ(store.readFile("Odovo.txt"), kHeader + kA);
}

TEST_F(ConflictCopies, ApplyMergesEachCopyKeepsTheLogbookAsItWasAndRemovesNothing) {
    // The phone corrected an entry; the laptop's copy deleted the wash and added a fill-up.
    // Syncthing kept the state both started from.
    std::filesystem::create_directory(store.hostPath(".stversions"));
    // Against this base the wash kB is missing from the copy and so was deleted, kC became kC1 in
    // the logbook alone, and kD is new in the copy. The merge takes all three changes, which gives
    // kA, kC1, kD. Without the base, kB would look like an entry the copy never had.
    store.writeFile(".stversions/Odovo~20240201-080000.txt", kHeader + kA + kB + kC);
    store.writeFile("Odovo.txt", kHeader + kA + kB + kC1);
    const std::string laptop = "Odovo.sync-conflict-20240202-101500-ABCDEF2.txt";
    store.writeFile(laptop, kHeader + kA + kC + kD);
    store.writeFile("Odovo.txt.orig", kHeader + kA + kD);
    const ConflictCopiesOutcome outcome = resolveConflictCopies(store.folder(), true);
    EXPECT_EQ(outcome.conflicts + outcome.copiesLeft, 0u) << outcome.problems;
    // Once the laptop's copy is in, the logbook holds all the .orig copy has: it is left as it is.
    EXPECT_EQ(outcome.merged, 1u);
    EXPECT_EQ(outcome.alreadyMerged, 1u);
    EXPECT_EQ(store.readFile("Odovo.txt"), kHeader + kA + kC1 + kD);
    // The state from before the whole run, still with kB and without kD.
    EXPECT_EQ(store.readFile("Odovo.txt.before-merge"), kHeader + kA + kB + kC1);
    EXPECT_EQ(store.fileNames(), (std::vector<std::string>{".stversions", laptop, "Odovo.txt", "Odovo.txt.before-merge",
                                                           "Odovo.txt.orig"}));
}

// The contents are not logbook lines at all: the copy is made of the bytes as they are. When the
// plain name is taken, the next copy gets the suffix .2, and the first keeps its content.
TEST_F(ConflictCopies, AnEarlierCopyOfTheLogbookIsNeverReplaced) {
    store.writeFile("Odovo.txt", "first");
    EXPECT_EQ(keepBeforeMergeCopy(store.hostPath("Odovo.txt")), store.hostPath("Odovo.txt.before-merge"));
    store.writeFile("Odovo.txt", "second");
    EXPECT_EQ(keepBeforeMergeCopy(store.hostPath("Odovo.txt")), store.hostPath("Odovo.txt.before-merge.2"));
    EXPECT_EQ(store.readFile("Odovo.txt.before-merge"), "first");
    EXPECT_EQ(store.readFile("Odovo.txt.before-merge.2"), "second");
    EXPECT_EQ(store.fileNames().size(), 3u);
}

TEST_F(ConflictCopies, ACopyOfACopyAndALinkOutOfTheFolderAreNamedAndLeftAlone) {
    const TemporaryStore elsewhere;
    elsewhere.writeFile("Odovo.txt", kHeader + kE);
    store.writeFile("Odovo.txt", kHeader + kA);
    store.writeFile("Odovo (1).txt", kHeader + kA + kB);
    store.writeFile("Odovo (1).txt.orig", kHeader + kA + kC);
    // The target is outside the store, so its entry kE must never reach this logbook.
    std::filesystem::create_symlink(elsewhere.hostPath("Odovo.txt"), store.hostPath("Odovo (2).txt"));
    std::filesystem::create_symlink("Odovo (1).txt", store.hostPath("Odovo.txt.orig"));  // inside: a copy like any
    // The dry run comes first, on untouched files, and must name the same two files as the
    // applying run.
    for (const bool apply : {false, true}) {
        const ConflictCopiesOutcome outcome = resolveConflictCopies(store.folder(), apply);
        EXPECT_EQ(outcome.copiesLeft, 2u) << outcome.problems;
        EXPECT_NE(outcome.problems.find("Odovo (1).txt.orig left alone: a copy of the conflict copy Odovo (1).txt"),
                  std::string::npos) << outcome.problems;
        EXPECT_NE(outcome.problems.find("Odovo (2).txt left alone: a symbolic link leading out of the folder, to " +
                                        elsewhere.hostPath("Odovo.txt").string()),
                  std::string::npos) << outcome.problems;
    }
    // kB came in from "Odovo (1).txt"; kC from the copy of the copy and kE from behind the link
    // did not.
    EXPECT_EQ(store.readFile("Odovo.txt"), kHeader + kA + kB);
    EXPECT_EQ(store.readFile("Odovo (1).txt"), kHeader + kA + kB);
    EXPECT_EQ(elsewhere.readFile("Odovo.txt"), kHeader + kE);
}

TEST_F(ConflictCopies, ACopyWithAnotherHeaderOrNoEntriesIsRefusedAlikeInADryRunAndWithApply) {
    // Against the common state, the empty copy would delete every entry.
    std::filesystem::create_directory(store.hostPath(".stversions"));
    store.writeFile(".stversions/Odovo~20240201-080000.txt", kHeader + kA + kB);
    store.writeFile("Odovo.txt", kHeader + kA + kB);
    store.writeFile("Odovo.sync-conflict-20240202-101500-ABCDEF2.txt", kHeader);
    // This copy has entries, among them the new kC, but its distances, prices and volumes are in
    // other units, so its lines cannot be put among the logbook's.
    store.writeFile("Odovo (1).txt", "0000/00/00,mi,USD,gal,gas\r\n" + kA + kC);
    const std::vector<std::string> before = store.fileNames();
    for (const bool apply : {false, true}) {
        const ConflictCopiesOutcome outcome = resolveConflictCopies(store.folder(), apply);
        EXPECT_EQ(outcome.copiesLeft, 2u);
        EXPECT_EQ(outcome.merged, 0u);
        EXPECT_NE(outcome.report.find("Odovo (1).txt (modified "), std::string::npos);
        EXPECT_NE(outcome.report.find("): refused, the headers differ:"), std::string::npos) << outcome.report;
        // The stamp in the name, 20240202-101500, is written out as a date and time in the report.
        EXPECT_NE(outcome.report.find("ABCDEF2.txt (2024-02-02 10:15:00): refused, the copy holds no entries"),
                  std::string::npos) << outcome.report;
        // The names stay the same with apply too: a refused copy must not leave a before-merge
        // copy behind.
        EXPECT_EQ(store.fileNames(), before) << "apply " << apply;
        EXPECT_EQ(store.readFile("Odovo.txt"), kHeader + kA + kB);
    }
}

struct RerunCase {
    // Becomes the end of the test's name, so it may hold letters, digits and underscores but no
    // spaces.
    const char* what;
    std::string base;  // empty: no common state kept
    // merged is the logbook expected after the first run; where it equals logbook, that run must
    // already find nothing to do.
    std::string logbook, copy, merged;
};

// The parameter comes through WithParamInterface because ConflictCopies is already a Test;
// TestWithParam would bring in a second Test base.
class ConflictCopiesRerun : public ConflictCopies, public ::testing::WithParamInterface<RerunCase> {};

TEST_P(ConflictCopiesRerun, ACopyAlreadyMergedIsSaidSoAndChangesNothing) {
    const RerunCase& c = GetParam();
    const std::string name = "Odovo.sync-conflict-20240202-101500-ABCDEF2.txt";
    if (!c.base.empty()) {
        std::filesystem::create_directory(store.hostPath(".stversions"));
        store.writeFile(".stversions/Odovo~20240201-080000.txt", c.base);
    }
    store.writeFile("Odovo.txt", c.logbook);
    store.writeFile(name, c.copy);
    // Decides what the first run must show: one merge and a before-merge copy, or neither. In the
    // deletion case kB goes, so it is true; in sameEntries just the order differs, so it is false.
    const bool mergesFirst = c.merged != c.logbook;
    const ConflictCopiesOutcome first = resolveConflictCopies(store.folder(), true);
    EXPECT_EQ(first.merged, mergesFirst ? 1u : 0u) << first.report;
    EXPECT_EQ(store.readFile("Odovo.txt"), c.merged);
    // Taken after the first run, so a before-merge copy made there is counted in, and a second one
    // made by a later run would fail the comparison below.
    const std::vector<std::string> files = store.fileNames();
    EXPECT_EQ(store.exists("Odovo.txt.before-merge"), mergesFirst);
    for (const bool apply : {false, true}) {
        const ConflictCopiesOutcome again = resolveConflictCopies(store.folder(), apply);
        EXPECT_EQ(again.merged, 0u);
        EXPECT_EQ(again.alreadyMerged, 1u) << again.report;
        // Holds for the conflict case as well: once kB1 and kB2 both stand in the logbook, the
        // same copy must not be reported as a conflict again.
        EXPECT_EQ(again.conflicts, 0u) << again.problems;
        EXPECT_NE(again.report.find("already merged"), std::string::npos) << again.report;
        EXPECT_EQ(store.readFile("Odovo.txt"), c.merged);
        EXPECT_EQ(store.fileNames(), files);
    }
}

// When the copy deleted an entry that the logbook corrected, the correction stays. With no base,
// as in union, entries found on one side are kept, since a deletion cannot be told from an
// addition.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConflictCopiesRerun,
    ::testing::Values(
        // Both corrected one entry differently: both versions stay, once each.
        RerunCase{"conflict", kHeader + kA + kB, kHeader + kA + kB1, kHeader + kA + kB2,
                  kHeader + kA + kB1 + kB2},
        RerunCase{"deletion", kHeader + kA + kB + kC, kHeader + kA + kB + kC, kHeader + kA + kC,
                  kHeader + kA + kC},
        RerunCase{"deletedWhatTheLogbookChanged", kHeader + kA + kC, kHeader + kA + kC1, kHeader + kA,
                  kHeader + kA + kC1},
        RerunCase{"union", "", kHeader + kA, kHeader + kA + kD, kHeader + kA + kD},
        RerunCase{"sameEntries", "", kHeader + kA + kB, kHeader + kB + kA, kHeader + kA + kB}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace odovo::merge
