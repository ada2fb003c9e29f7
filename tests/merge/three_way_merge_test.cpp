/*
 * Runs three-way merges through runBaseMerge on files in a temporary store: a base and the two
 * copies, ours and theirs, that grew out of it. The fixture's merge puts the header before each
 * text, so the cases, whether from the table here or from the case files read by
 * model::parseCaseFile, give entry lines only. Both sorts of case compare the merged bytes and the
 * number of conflicts. The other tests call for what a case cannot express: the wording of a
 * conflict, a label, an empty base file, refusals and the choice of output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "logbook_test_support.h"
#include "merge/merge_with_base.h"
#include "sample_lines.h"
#include "three_way_model.h"

namespace odovo::merge {
namespace {

using odovo::testing::TemporaryStore;

using namespace samples;
// An entry added on each side at one reading and date, differently.
const std::string kX1 = "2024/03/01,014200,30.00,0.00,oil\r\n";
const std::string kX2 = "2024/03/01,014200,35.00,0.00,oil\r\n";
// Another entry added beside it, at another reading.
const std::string kY = "2024/03/01,014250,8.00,0.00,wash\r\n";

// All four texts are entry lines without the header, and an empty one stands for a logbook with no
// entries.
struct ThreeWayCase {
    const char* name;
    std::string base, ours, theirs;
    std::string merged;
    // Counts places in dispute, not lines: two versions of one entry are a single conflict.
    std::size_t conflicts;
};

class ThreeWayMerging : public ::testing::TestWithParam<ThreeWayCase> {
protected:
    void SetUp() override { odovo::testing::registerStrings(); }
    // Writes the three inputs anew on each call and merges into merged.txt. A test that calls it
    // more than once has to remove merged.txt in between, since an existing output that is no
    // input is refused.
    BaseMergeOutcome merge(const std::string& base, const std::string& ours, const std::string& theirs) {
        store.writeFile("base.txt", kHeader + base);
        store.writeFile("ours.txt", kHeader + ours);
        store.writeFile("theirs.txt", kHeader + theirs);
        return runBaseMerge(store.hostPath("base.txt"), store.hostPath("ours.txt"), store.hostPath("theirs.txt"),
                            store.hostPath("merged.txt"));
    }
    TemporaryStore store;
};

// A conflict never costs an entry. In DeleteChange ours deleted kB and theirs made it kB1: kB1
// stays in the result and one conflict is reported. In ChangeChangeDifferently both kB1 and kB2
// stay, ours first.
TEST_P(ThreeWayMerging, TakesEachSidesChangeAndKeepsBothVersionsOfAConflict) {
    const ThreeWayCase& c = GetParam();
    const BaseMergeOutcome outcome = merge(c.base, c.ours, c.theirs);
    EXPECT_EQ(store.readFile("merged.txt"), kHeader + c.merged);
    EXPECT_EQ(outcome.conflictCount, c.conflicts) << outcome.conflicts;
    // The conflict text must be empty exactly when the count is zero.
    EXPECT_EQ(outcome.conflicts.empty(), c.conflicts == 0);
    EXPECT_EQ(store.readFile("ours.txt"), kHeader + c.ours);
}

// Additions clash only when both reading and date agree: kX1 and kY, at 14200 and 14250, are
// simply both taken, while kX1 and kX2, both at 14200 on one day, are both taken and reported. The
// same change on both sides, as in ChangeChangeTheSame, arrives once and is no conflict.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThreeWayMerging,
    ::testing::Values(
        ThreeWayCase{"AddAddAtDifferentPlaces", kA + kC + kE, kA + kB + kC + kE, kA + kC + kD + kE,
                     kA + kB + kC + kD + kE, 0},
        ThreeWayCase{"AddAddOfTheSameEntry", kA, kA + kB, kA + kB, kA + kB, 0},
        ThreeWayCase{"AddAddAtOnePlaceDifferentReadings", kA, kA + kX1, kA + kY, kA + kX1 + kY, 0},
        ThreeWayCase{"AddAddAtOneReadingAndDate", kA, kA + kX1, kA + kX2, kA + kX1 + kX2, 1},
        ThreeWayCase{"DeleteUnchanged", kA + kB + kC, kA + kC, kA + kB + kC, kA + kC, 0},
        ThreeWayCase{"UnchangedDelete", kA + kB + kC, kA + kB + kC, kA + kC, kA + kC, 0},
        ThreeWayCase{"DeleteDelete", kA + kB + kC, kA + kC, kA + kC, kA + kC, 0},
        ThreeWayCase{"ChangeUnchanged", kA + kB + kC, kA + kB1 + kC, kA + kB + kC, kA + kB1 + kC, 0},
        ThreeWayCase{"ChangeChangeTheSame", kA + kB + kC, kA + kB1 + kC, kA + kB1 + kC, kA + kB1 + kC, 0},
        ThreeWayCase{"ChangeChangeDifferently", kA + kB + kC, kA + kB1 + kC, kA + kB2 + kC, kA + kB1 + kB2 + kC, 1},
        ThreeWayCase{"ChangesOfNeighbours", kA + kB + kC, kA + kB1 + kC, kA + kB + kC1, kA + kB1 + kC1, 0},
        ThreeWayCase{"DeleteChange", kA + kB + kC, kA + kC, kA + kB1 + kC, kA + kB1 + kC, 1},
        ThreeWayCase{"ChangeDelete", kA + kB + kC, kA + kB1 + kC, kA + kC, kA + kB1 + kC, 1},
        // Each side deleted one entry and corrected another: all four changes arrive.
        ThreeWayCase{"DeletionsAndCorrectionsOnBothSides", kA + kB + kC + kD + kE, kA + kC1 + kD + kE,
                     kA + kB + kC + kE + kX1, kA + kC1 + kE + kX1, 0},
        ThreeWayCase{"BothSidesEmptied", kA + kB, "", "", "", 0},
        ThreeWayCase{"AncestorWithoutEntries", "", kA + kC, kB, kA + kB + kC, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The parser of the case files strips line ends, so they are put back here in the form the logbook
// uses. No lines give an empty text, which merge turns into a header alone.
std::string crlfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The cases in tests/data/three_way: entries that move, additions equal to the other side's
// additions or corrections, deletions against corrections, each in a file of its own.
TEST_F(ThreeWayMerging, MergesEachCaseFileAsItsMergedSectionSays) {
    // The build supplies ODOVO_TEST_DATA_DIR as a macro.
    const std::filesystem::path folder = std::filesystem::path(ODOVO_TEST_DATA_DIR) / "three_way";
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(folder)) files.push_back(item.path());
    // Without this an empty folder would pass with nothing tested.
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path& file : files) {
        // Adds the file's name to any failure below, as all the case files share one test.
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        const model::CaseFile c = model::parseCaseFile(std::string(std::istreambuf_iterator<char>(in), {}));
        const BaseMergeOutcome outcome = merge(crlfLines(c.base), crlfLines(c.ours), crlfLines(c.theirs));
        EXPECT_EQ(store.readFile("merged.txt"), kHeader + crlfLines(c.merged));
        EXPECT_EQ(outcome.conflictCount, c.conflicts) << outcome.conflicts;
        // Clears the way for the next case: merged.txt is not an input, so a leftover would make
        // the next merge refuse.
        std::filesystem::remove(store.hostPath("merged.txt"));
    }
}

TEST_F(ThreeWayMerging, NamesAConflictWithTheLinesOfBothSides) {
    // A short line is no entry, but it counts among the lines of its file.
    const BaseMergeOutcome outcome = merge(kA + kB, kA + "short\r\n" + kB1, kA);
    const std::string ours = store.hostPath("ours.txt").string();
    const std::string theirs = store.hostPath("theirs.txt").string();
    EXPECT_EQ(outcome.conflicts, "conflict: " + theirs + " deleted what " + ours + " changed\n" +
                                     "  base line 3: 2024/01/10,012300,9.00,0.00,wash\n" +
                                     "  " + ours + " line 4: 2024/01/10,012300,12.00,0.00,wash\n" +
                                     "  " + theirs + ": (deleted)\n");
}

// As git's driver runs it: the copies are temporary files, the label the logbook's path.
TEST_F(ThreeWayMerging, ALabelNamesTheLogbookAndTheSidesInsteadOfTheFiles) {
    // ours.txt is both an input and the output here, so it is replaced by the merged logbook.
    store.writeFile("base.txt", kHeader + kA + kB);
    store.writeFile("ours.txt", kHeader + kA + kB1);
    store.writeFile("theirs.txt", kHeader + kA);
    const BaseMergeOutcome outcome = runBaseMerge(store.hostPath("base.txt"), store.hostPath("ours.txt"),
                                                  store.hostPath("theirs.txt"), store.hostPath("ours.txt"),
                                                  "cars/Odovo.txt");
    // With the label the sides are plain "ours" and "theirs", and no path of the temporary files
    // appears.
    EXPECT_EQ(outcome.conflicts, "conflict in cars/Odovo.txt: theirs deleted what ours changed\n"
                                 "  base line 3: 2024/01/10,012300,9.00,0.00,wash\n"
                                 "  ours line 3: 2024/01/10,012300,12.00,0.00,wash\n"
                                 "  theirs: (deleted)\n");
    // Only the first line of the summary is checked; the two entries are kA and the corrected kB1.
    EXPECT_EQ(outcome.summary.substr(0, outcome.summary.find('\n')), "Wrote 2 entries to cars/Odovo.txt");
}

// The base may be a file of zero bytes without a header, unlike a copy in the two-way merge, which
// is refused for that. Every entry then counts as an addition of its side, and the three come out
// by reading: 12000, 12300, 12650.
TEST_F(ThreeWayMerging, AnEmptyBaseFileIsAnAncestorWithoutEntries) {
    store.writeFile("base.txt", "");
    store.writeFile("ours.txt", kHeader + kA + kC);
    store.writeFile("theirs.txt", kHeader + kB);
    const BaseMergeOutcome outcome = runBaseMerge(store.hostPath("base.txt"), store.hostPath("ours.txt"),
                                                  store.hostPath("theirs.txt"), store.hostPath("merged.txt"));
    EXPECT_EQ(store.readFile("merged.txt"), kHeader + kA + kB + kC);
    EXPECT_EQ(outcome.conflictCount, 0u);
}

// Base and ours agree and only theirs differs, yet the message must show all three headers, each
// after its file's name, so the reader can see which one is the odd one out.
TEST_F(ThreeWayMerging, RefusesDifferentHeadersShowingAllThree) {
    store.writeFile("base.txt", kHeader + kA);
    store.writeFile("ours.txt", kHeader + kA);
    store.writeFile("theirs.txt", "0000/00/00,mi,USD,gal,gas\r\n" + kA);
    try {
        runBaseMerge(store.hostPath("base.txt"), store.hostPath("ours.txt"), store.hostPath("theirs.txt"),
                     store.hostPath("merged.txt"));
        FAIL() << "not refused";
    } catch (const host_logbook::Refusal& refusal) {
        const std::string text = refusal.what();
        for (const char* name : {"base.txt: 0000/00/00,km", "ours.txt: 0000/00/00,km", "theirs.txt: 0000/00/00,mi"}) {
            EXPECT_NE(text.find(name), std::string::npos) << text;
        }
    }
    // Refused before any output is made.
    EXPECT_FALSE(store.exists("merged.txt"));
}

// The first call names an existing file that is no input and must leave it alone; the second names
// ours.txt and replaces it.
TEST_F(ThreeWayMerging, WritesOverAnInputOnlyWhenOutputNamesIt) {
    store.writeFile("base.txt", kHeader + kA);
    store.writeFile("ours.txt", kHeader + kA + kB);
    store.writeFile("theirs.txt", kHeader + kA + kC);
    store.writeFile("third.txt", "keep me");
    EXPECT_THROW(runBaseMerge(store.hostPath("base.txt"), store.hostPath("ours.txt"), store.hostPath("theirs.txt"),
                              store.hostPath("third.txt")),
                 host_logbook::Refusal);
    EXPECT_EQ(store.readFile("third.txt"), "keep me");
    runBaseMerge(store.hostPath("base.txt"), store.hostPath("ours.txt"), store.hostPath("theirs.txt"),
                 store.hostPath("ours.txt"));
    EXPECT_EQ(store.readFile("ours.txt"), kHeader + kA + kB + kC);
    // No extra file may be left beside the three inputs and third.txt.
    EXPECT_EQ(store.fileNames(), (std::vector<std::string>{"base.txt", "ours.txt", "theirs.txt", "third.txt"}));
}

}  // namespace
}  // namespace odovo::merge
