/*
 * Checks saving by the exact bytes left in the store and by what the next load makes of them. The
 * first group of tests loads a header, appends entries in memory, saves, and compares the file,
 * the messages and the folder's contents. The second runs odd input lines through load, save, load
 * and save, and demands that the list and the bytes stop changing after the first save. Entries
 * appended directly skip the reader, so derived values such as the days between entries are
 * checked only after a reload.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "logbook/logbook_reader.h"
#include "logbook/logbook_writer.h"
#include "logbook_fixture.h"

namespace odovo {
namespace {

class LogbookWriter : public testing::LogbookFixture {
protected:
    // Dates are narrowed to 16-bit fields without a check. The reference is taken before the move
    // empties the pointer; it is good for as long as the list keeps the entry.
    LogEntry& add(int year, int month, int day, std::int32_t odometer, float price, float volume,
                  std::u16string_view category) {
        auto entry = std::make_unique<LogEntry>();
        entry->date.wYear = static_cast<ce::WORD>(year);
        entry->date.wMonth = static_cast<ce::WORD>(month);
        entry->date.wDay = static_cast<ce::WORD>(day);
        entry->odometer = odometer;
        entry->price = price;
        entry->volume = volume;
        entry->category.assign(category);
        LogEntry& ref = *entry;
        state.logbook.append(std::move(entry));
        return ref;
    }
};

// The euro sign is the single byte 80 in the file, where the entries in memory hold it as U+20AC.
const std::string kHeader = "0000/00/00,km,\x80,liter,gas\r\n";

TEST_F(LogbookWriter, EmptyListWritesTheHeaderAlone) {
    load(kHeader);
    EXPECT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(store.readFile("Odovo.txt"), kHeader);
    EXPECT_TRUE(prompts.accessErrors.empty());
}

// Odometers are padded to six characters, sign included: -5 gives -00005, while 1234567 simply
// runs wider. Amounts get two decimals, and -1.005f gives -1.00 because the nearest float lies
// just short of 1.005.
TEST_F(LogbookWriter, WritesOneExactLinePerEntry) {
    load(kHeader);
    add(2003, 4, 3, 12345, 45.67f, 38.456f, u"gas");
    add(2003, 12, 31, 1234567, 12.5f, 0.0f, u"super plus");
    add(987, 1, 2, -5, -1.005f, 1e6f, u"\u20AC\u00FC");
    EXPECT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(store.readFile("Odovo.txt"), kHeader +
                                               "2003/04/03,012345,45.67,38.46,gas\r\n"
                                               "2003/12/31,1234567,12.50,0.00,super plus\r\n"
                                               "0987/01/02,-00005,-1.00,1000000.00,\x80\xFC\r\n");
}

// The next load would take the first entry for the units.
TEST_F(LogbookWriter, ListWithoutHeaderLineIsNeverWritten) {
    add(2003, 4, 3, 12345, 45.67f, 38.5f, u"gas");
    EXPECT_FALSE(SaveLogbook(state, prompts));
    EXPECT_EQ(prompts.accessErrors, std::vector<std::u16string>{u"Error with database access!"});
    // The refusal leaves neither a logbook nor a temporary file.
    EXPECT_TRUE(store.fileNames().empty());
}

TEST_F(LogbookWriter, HeaderLineSurvivesByteForByte) {
    // Runs of delimiters and surplus tokens would be lost if the line were rebuilt from the parsed
    // units, so the save must use the text as it was loaded.
    const std::string header = "0000/00/00,  km;;\x80\tliter,gas,extra tokens\r\n";
    load(header + "2003/04/03,012345,45.67,38.50,gas\r\n");
    EXPECT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(store.readFile("Odovo.txt"), header + "2003/04/03,012345,45.67,38.50,gas\r\n");
}

TEST_F(LogbookWriter, SavedLogbookLoadsBackTheSameEntries) {
    load(kHeader);
    add(2003, 4, 3, 1000, 40.0f, 38.456f, u"gas");
    add(2003, 4, 10, 1100, 9.99f, 0.0f, u"wash");
    add(2003, 4, 20, 1500, 42.42f, 33.33f, u"gas");
    add(2004, 2, 29, 2100, 0.0f, 41.0f, std::u16string(39, u'k'));
    ASSERT_TRUE(SaveLogbook(state, prompts));
    const std::string first = store.readFile("Odovo.txt");

    LoadLogbook(state, prompts);
    ASSERT_EQ(state.logbook.count, 4);
    EXPECT_EQ(state.logbook.head->volume, 38.46f);  // two decimals, rounded
    EXPECT_EQ(state.logbook.entryAt(1)->category.view(), u"wash");
    // April 3 to April 20: the interval runs from the last gas entry, as gas is the header's
    // category. Counted from the wash on April 10 it would be 10.
    EXPECT_EQ(state.logbook.entryAt(2)->daysSincePrevious, 17);
    EXPECT_EQ(state.logbook.tail->category.view(), std::u16string(39, u'k'));
    // The first save already rounded 38.456 to 38.46, so saving the reloaded list must change
    // nothing.
    ASSERT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(store.readFile("Odovo.txt"), first);
}

// A long logbook is written in parts: its lines, kept or formatted, in the code page or
// not, come out byte for byte wherever the parts end.
TEST_F(LogbookWriter, LongLogbookIsWrittenByteForByte) {
    // With 1 every line is kept as read; with 3 every third is kept and the others are formatted
    // from their values. As 3 and 4 share no factor, each of the four categories turns up among
    // both sorts.
    for (const int keptEvery : {1, 3}) {
        SCOPED_TRACE("kept every " + std::to_string(keptEvery));
        const char* const categories[] = {"gas", "\x80", "\xD6l", "super-plus"};
        std::string logbook = kHeader;
        char line[80];
        for (int i = 0; i < 30000; ++i) {
            // A day of -1 cannot be written back as read: the line is kept.
            const int day = i % keptEvery == 0 ? -1 : i % 28 + 1;
            // 336 is 12 months of 28 days, so the year moves on when the months wrap, and the last
            // one is 2092, still four digits. The odometer climbs to 15000500, past its six padded
            // columns. The whole text exceeds a million bytes.
            std::snprintf(line, sizeof line, "%04d/%02d/%02d,%06d,%d.%02d,38.00,%s\r\n", 2003 + i / 336,
                          i / 28 % 12 + 1, day, 1000 + 500 * i, 30 + i % 70, i % 100, categories[i % 4]);
            logbook += line;
        }
        load(logbook);
        ASSERT_TRUE(SaveLogbook(state, prompts));
        EXPECT_EQ(store.readFile("Odovo.txt"), logbook);
    }
}

TEST_F(LogbookWriter, LeavesNoOtherFileBehind) {
    load(kHeader);
    add(2003, 4, 3, 1000, 40.0f, 38.0f, u"gas");
    ASSERT_TRUE(SaveLogbook(state, prompts));
    // The whole listing is compared, so a temporary file that was not renamed or removed would
    // show up here.
    EXPECT_EQ(store.fileNames(), std::vector<std::string>{"Odovo.txt"});
}

TEST_F(LogbookWriter, LogbookInASubfolderIsReplacedThere) {
    // The folder has to be there first: writeFile opens a stream, which creates no folders.
    std::filesystem::create_directory(store.hostPath("My Documents"));
    testing::prepareState(state, u"\\My Documents\\Odovo.txt");
    store.writeFile("My Documents/Odovo.txt", kHeader);
    LoadLogbook(state, prompts);
    add(2003, 4, 3, 1000, 40.0f, 38.0f, u"gas");
    ASSERT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(store.readFile("My Documents/Odovo.txt"), kHeader + "2003/04/03,001000,40.00,38.00,gas\r\n");
    // The listing does not descend into folders, so this shows that nothing was written at the
    // root instead.
    EXPECT_EQ(store.fileNames(), std::vector<std::string>{"My Documents"});
}

TEST_F(LogbookWriter, UnwritableFolderLeavesLogbookAndReports) {
    testing::prepareState(state, u"\\Missing\\Odovo.txt");
    add(2003, 4, 3, 1000, 40.0f, 38.0f, u"gas");
    EXPECT_FALSE(SaveLogbook(state, prompts));
    EXPECT_EQ(prompts.accessErrors, std::vector<std::u16string>{u"Error with database access!"});
    EXPECT_TRUE(store.fileNames().empty());
}

}  // namespace
}  // namespace odovo

namespace odovo {
namespace {

// A save reproduces what it loaded: after one load and save, a load, save and load again
// gives the same list and the same bytes.
struct RoundTripCase {
    // Ends up in the test's name, so it must be unique and made of letters, digits or underscores.
    const char* name;
    std::string body;   // after the header line
    std::string saved;  // the body of the first save
    int kept;           // lines reported as kept unchanged
};

class RoundTrip : public testing::LogbookFixture, public ::testing::WithParamInterface<RoundTripCase> {
protected:
    // One row per entry, compared as text, so that inf equals inf and -0.00 differs from 0.00. Of
    // the category only the length is listed; its characters are covered by the byte comparison.
    // The days since the previous entry are not in the file, so only this list can show a change
    // in them.
    std::string describeList() const {
        std::string text;
        for (const LogEntry* e = state.logbook.head; e; e = e->next) {
            text += std::to_string(e->date.wYear) + "/" + std::to_string(e->date.wMonth) + "/" +
                    std::to_string(e->date.wDay) + " " + std::to_string(e->odometer) + " " +
                    std::to_string(e->price) + " " + std::to_string(e->volume) + " " +
                    std::to_string(e->category.size()) + " " + std::to_string(e->daysSincePrevious) + "\n";
        }
        return text;
    }
};

TEST_P(RoundTrip, SecondSaveGivesTheSameListAndBytes) {
    const RoundTripCase& c = GetParam();
    const std::string header = "0000/00/00,km,\x80,liter,gas\r\n";
    load(header + c.body);
    const auto reportsKept = [](const std::u16string& text) { return text.find(u"saved unchanged") != std::u16string::npos; };
    // Messages are counted, not lines: one load reports all its kept lines in a single message, so
    // a case expects 0 or 1.
    EXPECT_EQ(std::count_if(prompts.databaseErrors.begin(), prompts.databaseErrors.end(), reportsKept), c.kept);
    ASSERT_TRUE(SaveLogbook(state, prompts));
    const std::string first = store.readFile("Odovo.txt");
    EXPECT_EQ(first, header + c.saved);
    LoadLogbook(state, prompts);
    // The list is taken after the second load, not the first, because the first save may round or
    // normalise values: 38.456 becomes 38.46.
    const std::string list = describeList();
    ASSERT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(store.readFile("Odovo.txt"), first);
    LoadLogbook(state, prompts);
    EXPECT_EQ(describeList(), list);
}

// The day becomes 65535 in its unsigned 16-bit field. Also serves as the expected output: a kept
// line retains its own text but is ended with CR LF, even where the input had a lone LF.
const std::string kDayMinusOne = "2024/01/-1,048890,76.73,44.45,gas\r\n";

// In the last case the odometer wraps to 32 bits, 99999999999 - 23 * 4294967296 = 1215752191. The
// price 1e39 exceeds the largest float and becomes inf, and -1e-39 rounds to zero but keeps its
// sign. These forms read back to the same values, so nothing is kept.
INSTANTIATE_TEST_SUITE_P(
    Lines, RoundTrip,
    ::testing::Values(
        // Day 65535 would be written as 65535 and read back as odometer 35: kept as read.
        RoundTripCase{"dayWiderThanItsColumns", "2024/01/-1,048890,76.73,44.45,gas\n", kDayMinusOne, 1},
        RoundTripCase{"negativeYear", "-001/01/01,048890,76.73,44.45,gas\r\n",
                      "-001/01/01,048890,76.73,44.45,gas\r\n", 1},
        // Read as month 0 and day 0, which the wide year leaves in place.
        RoundTripCase{"yearOverFourDigits", "12024/01/01,048890,76.73,44.45,gas\r\n",
                      "12024/00/00,048890,76.73,44.45,gas\r\n", 0},
        RoundTripCase{"monthOverTwoDigitsOverwritesTheDay", "2024/100/01,048890,76.73,44.45,gas\r\n",
                      "2024/100/00,048890,76.73,44.45,gas\r\n", 0},
        RoundTripCase{"onlyTheUnwritableLineIsKept",
                      "2003/04/03,1000,40,38.456,gas\r\n" + kDayMinusOne + "2024/04/13,051500,41.00,39.00,gas\r\n",
                      "2003/04/03,001000,40.00,38.46,gas\r\n" + kDayMinusOne + "2024/04/13,051500,41.00,39.00,gas\r\n", 1},
        RoundTripCase{"lastLineWithoutLineEnd", "2003/04/03,001000,40.00,38.00,gas",
                      "2003/04/03,001000,40.00,38.00,gas\r\n", 0},
        RoundTripCase{"hugeAndTinyNumbers", "2003/04/03,99999999999,1e39,-1e-39,gas\r\n",
                      "2003/04/03,1215752191,inf,-0.00,gas\r\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoundTrip, KeptLinesAreReportedOnceAtTheLoad) {
    load("0000/00/00,km,\x80,liter,wash\r\n2003/04/03,001000,40.00,38.00,gas\r\n" + kDayMinusOne + kDayMinusOne);
    EXPECT_EQ(prompts.databaseErrors,
              std::vector<std::u16string>{u"2 line(s) would not read back as written,\r\nthe first is line 3.\r\n"
                                          u"They are saved unchanged."});
}

}  // namespace
}  // namespace odovo
