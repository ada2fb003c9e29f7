#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "logbook/logbook_reader.h"
#include "logbook/logbook_writer.h"
#include "logbook_fixture.h"
#include "platform/text/codepage.h"

namespace odovo {
namespace {

class LogbookReader : public testing::LogbookFixture {
protected:
    // Returns a copy, so the text can be compared after the state has changed.
    std::string headerLine() const { return std::string(state.header.headerLine.view()); }
};

// The currency is the single byte 0x80, which the reader turns into U+20AC. The tests that need an
// ordinary header start their file with this line.
const std::string kHeader = "0000/00/00,km,\x80,liter,gas\r\n";

TEST_F(LogbookReader, ReadsHeaderAndEntriesInFileOrder) {
    load(kHeader +
         "2003/04/03,012345,45.67,38.50,gas\r\n"
         "2003/04/10,012400,12.00,0.00,wash\r\n"
         "2003/04/17,012800,40.00,35.00,gas\r\n");
    EXPECT_EQ(headerLine(), kHeader);
    EXPECT_EQ(state.header.distanceUnit.view(), u"km");
    EXPECT_EQ(state.header.currency.view(), u"\u20AC");
    EXPECT_EQ(state.header.volumeUnit.view(), u"liter");
    EXPECT_EQ(state.header.trackedCategory.view(), u"gas");
    ASSERT_EQ(state.logbook.count, 3);
    const LogEntry& first = *state.logbook.head;
    // The third field of SYSTEMTIME is the day of the week, which the reader leaves at 0; the day
    // of the month is the fourth.
    EXPECT_EQ(first.date, (ce::SYSTEMTIME{2003, 4, 0, 3, 0, 0, 0, 0}));
    EXPECT_EQ(first.odometer, 12345);
    EXPECT_EQ(first.price, 45.67f);
    EXPECT_EQ(first.volume, 38.5f);
    EXPECT_EQ(first.category.view(), u"gas");
    EXPECT_EQ(first.daysSincePrevious, 0);
    EXPECT_EQ(state.logbook.entryAt(1)->daysSincePrevious, 0);  // not tracked
    // 3 to 17 April is 14 days: the plain difference, not the 15 that daysBetween gives by
    // counting both ends.
    EXPECT_EQ(state.logbook.tail->daysSincePrevious, 14);
    // 35 units of volume over 12800 - 12345 = 455 of distance, per 100. The wash entry at 12400 is
    // not tracked, so it does not split the distance.
    EXPECT_EQ(state.loadPeakConsumption, (35.0f * 100) / 455.0f);
    EXPECT_TRUE(prompts.databaseErrors.empty());
    EXPECT_EQ(prompts.setupRuns, 0);
    EXPECT_EQ(state.logbook.selected, nullptr);
}

// Lines of the file that the reader ignores or reads in its own way.
struct LineCase {
    const char* name;
    std::string body;  // after the header line
    int count;
    std::u16string firstCategory;
};

// Joins the logbook fixture with the parameter interface, so each case gets its own store and
// state.
class ReaderLines : public LogbookReader, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ReaderLines, Load) {
    const LineCase& c = GetParam();
    load(kHeader + c.body);
    EXPECT_EQ(state.logbook.count, c.count);
    // An empty list has no head to look at.
    if (c.count > 0) {
        EXPECT_EQ(state.logbook.head->category.view(), c.firstCategory);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderLines,
    ::testing::Values(
        LineCase{"seventeenCharactersIgnored", "2003/04/03,1,1,ga\r\n", 0, u""},
        LineCase{"eighteenCharactersRead", "2003/04/03,1,1,1,g\r\n", 1, u"g"},
        // Files edited on a PC.
        LineCase{"lastLineWithoutLineEndRead", "2003/04/03,012345,1.00,1.00,gas", 1, u"gas"},
        LineCase{"lastLineEndingInCrRead", "2003/04/03,012345,1.00,1.00,gas\r", 1, u"gas"},
        LineCase{"bareLfKeepsLastCharacter", "2003/04/03,012345,1.00,1.00,gas\n", 1, u"gas"},
        LineCase{"crAloneEndsLine", "2003/04/03,012345,1.00,1.00,gas\r\r\n", 1, u"gas"},
        // Saved on an old Mac, or pieced together from several editors.
        LineCase{"crAloneEndsEveryLine", "2003/04/03,012345,1.00,1.00,gas\r2003/04/10,012400,12.00,0.00,wash\r", 2,
                 u"gas"},
        LineCase{"mixedLineEnds",
                 "\r2003/04/03,012345,1.00,1.00,gas\r2003/04/10,012400,12.00,0.00,wash\n\r\n"
                 "2003/04/17,012800,40.00,35.00,gas\r\n",
                 3, u"gas"},
        LineCase{"emptyLinesIgnored", "\n\r\n\r\n2003/04/03,012345,1.00,1.00,gas\r\n", 1, u"gas"},
        LineCase{"delimitersSkippedAndMerged", "2003/04/03,; 012345,,1.00\t1.00 ;gas\r\n", 1, u"gas"},
        LineCase{"fifthTokenIgnored", "2003/04/03,012345,1.00,1.00,gas,more\r\n", 1, u"gas"},
        LineCase{"spaceSplitsCategory", "2003/04/03,012345,1.00,1.00,super plus\r\n", 1, u"super"},
        LineCase{"zeroByteEndsLine", std::string("2003/04/03,012345,1.00,1.00,gas\0xyz\r\n", 37), 1,
                 u"gas"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogbookReader, HeaderEndedByCrAloneIsTheHeader) {
    load("0000/00/00,km,\x80,liter,gas\r2003/04/03,012345,45.67,38.50,gas\r");
    EXPECT_EQ(headerLine(), kHeader);
    EXPECT_EQ(state.header.trackedCategory.view(), u"gas");
    ASSERT_EQ(state.logbook.count, 1);
    EXPECT_EQ(state.logbook.head->odometer, 12345);
}

// The numbers of the lines the load reads as entries.
class EntryNumbers : public LogbookLineObserver {
public:
    void observe(const LogbookLine& line) override {
        if (line.kind == LineKind::Entry || line.kind == LineKind::WrittenEntry) numbers.push_back(line.number);
    }
    std::vector<std::int32_t> numbers;
};

// The load reads the file in chunks of 64 KiB; a line end whose CR is a chunk's last byte
// ends one line, whether an LF follows in the next chunk or not.
TEST_F(LogbookReader, LineEndAtAChunkEndCountsOnce) {
    constexpr std::size_t kChunk = 64 * 1024;
    for (const std::string end : {"\r\n", "\r", "\r\r\n"}) {
        const std::string text = kHeader + std::string(kChunk - 1 - kHeader.size(), 'x') + end +
                                 "2003/04/03,012345,45.67,38.50,gas\r\n";
        ASSERT_EQ(text[kChunk - 1], '\r');
        store.writeFile("Odovo.txt", text);
        EntryNumbers lines;
        LoadLogbook(state, prompts, &lines);
        const std::vector<std::int32_t> expected = {2, end.size() == 3 ? 4 : 3};
        EXPECT_EQ(lines.numbers, expected) << end.size();
        ASSERT_EQ(state.logbook.count, 2);
        EXPECT_EQ(state.logbook.tail->odometer, 12345);
    }
}

TEST_F(LogbookReader, ByteOrderMarkInFrontOfTheHeaderIsSkipped) {
    // Without the skip, the mark would become part of the stored header line and the comparison
    // below would fail.
    load("\xEF\xBB\xBF" + kHeader + "2003/04/03,012345,1.00,1.00,gas\n");
    EXPECT_EQ(headerLine(), kHeader);
    EXPECT_EQ(state.header.distanceUnit.view(), u"km");
    EXPECT_EQ(state.header.trackedCategory.view(), u"gas");
    ASSERT_EQ(state.logbook.count, 1);
    EXPECT_TRUE(isTracked(*state.logbook.head, state.header));
}

// The mark counts before the length: a saved header line must read back as the header.
TEST_F(LogbookReader, ByteOrderMarkInFrontOfALaterHeaderLineIsSkipped) {
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the zeros of the date would become part of it.
    load("short\n\xEF\xBB\xBF" "0000/00/00,km,\x80,l\r\n" + kHeader + "2003/04/03,012345,1.00,1.00,gas\r\n");
    // 17 characters without the mark: ignored, and the next line is the header.
    EXPECT_EQ(headerLine(), kHeader);
    EXPECT_EQ(state.logbook.count, 1);
}

TEST_F(LogbookReader, RepeatedByteOrderMarksAreAllSkipped) {
    load("\xEF\xBB\xBF\xEF\xBB\xBF" + kHeader);
    EXPECT_EQ(headerLine(), kHeader);
}

TEST_F(LogbookReader, MissingTokensMoveFieldsForward) {
    // The two commas count as one delimiter, so 45.00 is read as the odometer and cut to 45, 30.00
    // as the price, and gas as the volume, which gives 0. No token is left for the category.
    load(kHeader + "2003/04/05,,45.00,30.00,gas\r\n");
    ASSERT_EQ(state.logbook.count, 1);
    const LogEntry& e = *state.logbook.head;
    EXPECT_EQ(e.odometer, 45);
    EXPECT_EQ(e.price, 30.0f);
    EXPECT_EQ(e.volume, 0.0f);
    EXPECT_EQ(e.category.view(), u"");
}

TEST_F(LogbookReader, FirstLongEnoughLineIsTheHeader) {
    // A header of empty units is too short; the first entry line takes its place.
    load("0000/00/00,,,,\r\n2003/04/03,012345,45.67,38.50,gas\r\n2003/04/04,012346,1.00,1.00,gas\r\n");
    EXPECT_EQ(headerLine(), "2003/04/03,012345,45.67,38.50,gas\r\n");
    EXPECT_EQ(state.header.distanceUnit.view(), u"012345");
    EXPECT_EQ(state.header.currency.view(), u"45.67");
    EXPECT_EQ(state.header.volumeUnit.view(), u"38.50");
    EXPECT_EQ(state.header.trackedCategory.view(), u"gas");
    EXPECT_EQ(state.logbook.count, 1);
}

TEST_F(LogbookReader, UnitWithSpaceShiftsLaterTexts) {
    // The space in the currency separates tokens like a comma does, so each later text moves one
    // place on and the last one, gas, is not read.
    load("0000/00/00,mi,US $,gal,gas\r\n");
    EXPECT_EQ(state.header.distanceUnit.view(), u"mi");
    EXPECT_EQ(state.header.currency.view(), u"US");
    EXPECT_EQ(state.header.volumeUnit.view(), u"$");
    EXPECT_EQ(state.header.trackedCategory.view(), u"gal");
}

TEST_F(LogbookReader, MissingHeaderTokensKeepTheirTexts) {
    // Set before the load, to show that a header line with too few tokens leaves the remaining
    // texts as they were.
    state.header.volumeUnit.assign(u"old");
    state.header.trackedCategory.assign(u"kept");
    load("0000/00/00,kmh,EUR\r\n");  // 18 characters
    EXPECT_EQ(state.header.distanceUnit.view(), u"kmh");
    EXPECT_EQ(state.header.currency.view(), u"EUR");
    EXPECT_EQ(state.header.volumeUnit.view(), u"old");
    EXPECT_EQ(state.header.trackedCategory.view(), u"kept");
}

// A file without a header line holds no logbook yet: Setup asks for the units and the
// header line replaces the file, so that no entry is ever stored without one.
TEST_F(LogbookReader, FileWithoutHeaderLineRunsSetup) {
    for (const std::string& bytes : {std::string(), std::string("\r\n\r\n"), std::string("short\r\n")}) {
        SCOPED_TRACE(bytes);
        prompts.setupRuns = 0;
        load(bytes);
        EXPECT_EQ(prompts.setupRuns, 1);
        EXPECT_EQ(store.readFile("Odovo.txt"), "0000/00/00,km,\x80,liter,gas\r\n");
        EXPECT_EQ(headerLine(), "0000/00/00,km,\x80,liter,gas\r\n");
        EXPECT_TRUE(prompts.accessErrors.empty());
    }
}

TEST_F(LogbookReader, DeclinedSetupLeavesAHeaderlessFileThatNoSaveWrites) {
    prompts.allowSetup = false;
    load("");
    EXPECT_EQ(prompts.setupRuns, 1);
    state.logbook.append(std::make_unique<LogEntry>());
    EXPECT_FALSE(SaveLogbook(state, prompts));
    EXPECT_EQ(store.readFile("Odovo.txt"), "");
}

TEST_F(LogbookReader, OverlongHeaderTokensAreCutToCapacity) {
    // The distance unit keeps 9 characters, the currency 19 and the category 39. An entry's
    // category is cut to the same 39, so a long name still compares equal to the header's.
    load("0000/00/00,kilometres,ABCDEFGHIJKLMNOPQRSTUVWXYZ,liter," + std::string(50, 'g') + "\r\n" +
         "2003/04/03,012345,1.00,1.00," + std::string(45, 'g') + "\r\n");
    EXPECT_EQ(state.header.distanceUnit.view(), u"kilometre");
    EXPECT_EQ(state.header.currency.view(), u"ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(state.header.trackedCategory.view(), std::u16string(39, u'g'));
    ASSERT_EQ(state.logbook.count, 1);
    EXPECT_EQ(state.logbook.head->category.view(), std::u16string(39, u'g'));
    EXPECT_EQ(state.logbook.head->category.size(), 39u);
}

TEST_F(LogbookReader, LongestWrittenHeaderLineReadsBack) {
    // The Setup dialog allows 9 + 19 + 19 + 39 characters: a line of 100 and CR LF.
    const std::string line = "0000/00/00," + std::string(9, 'd') + "," + std::string(19, 'c') + "," +
                             std::string(19, 'v') + "," + std::string(39, 't') + "\r\n";
    ASSERT_EQ(line.size(), 102u);
    load(line + "2003/04/03,012345,1.00,1.00," + std::string(39, 't') + "\r\n");
    EXPECT_EQ(headerLine(), line);
    EXPECT_EQ(state.header.trackedCategory.view(), std::u16string(39, u't'));
    ASSERT_EQ(state.logbook.count, 1);
    EXPECT_TRUE(isTracked(*state.logbook.head, state.header));
}

TEST_F(LogbookReader, LongEntryLinesReadBackWhole) {
    // Numbers near the float range print with 39 digits before the point.
    const std::string line = "2003/04/03,-2147483648,-340282346638528859811704183484516925440.00,"
                             "340282346638528859811704183484516925440.00," +
                             std::string(39, 'x') + "\r\n";
    ASSERT_GT(line.size(), 80u);
    load(kHeader + line + "2003/04/04,000001,1.00,2.00,gas\r\n");
    ASSERT_EQ(state.logbook.count, 2);
    const LogEntry& e = *state.logbook.head;
    // Written as a subtraction because 2147483648 does not fit an int, so the negated literal
    // would have a wider type.
    EXPECT_EQ(e.odometer, -2147483647 - 1);
    EXPECT_EQ(e.price, -3.40282346638528859811704183484516925440e38f);
    EXPECT_EQ(e.volume, 3.40282346638528859811704183484516925440e38f);
    EXPECT_EQ(e.category.view(), std::u16string(39, u'x'));
}

TEST_F(LogbookReader, OverlongLineIsCutAtTheBufferAndTheRestDropped) {
    const std::string filler(400, 'y');
    // The dropped rest must not come back as lines of its own. The second line has 428 characters,
    // so 129 of the filler remain after the cut, enough to be taken for a fourth entry.
    load(kHeader + "2003/04/03,012345,1.00,1.00,gas," + filler + "\r\n" +
         "2003/04/04,000002,3.00,4.00," + filler + "\r\n" +
         "2003/04/05,000003,5.00,6.00,wash\r\n");
    ASSERT_EQ(state.logbook.count, 3);
    EXPECT_EQ(state.logbook.head->category.view(), u"gas");
    // The second line keeps its first 299 bytes: a category of 39 of the filler.
    EXPECT_EQ(state.logbook.entryAt(1)->category.view(), std::u16string(39, u'y'));
    EXPECT_EQ(state.logbook.tail->odometer, 3);
    EXPECT_EQ(state.logbook.tail->category.view(), u"wash");
}

TEST_F(LogbookReader, HeaderLineLongerThanItsFieldIsCut) {
    const std::string line = "0000/00/00,km,EUR,l,gas," + std::string(150, 'z');
    load(line + "\r\n");
    // The stored line keeps 101 characters and still ends in CR LF. The units are read from the
    // line itself, so the cut does not touch them.
    EXPECT_EQ(headerLine(), line.substr(0, 101) + "\r\n");
    EXPECT_EQ(state.header.trackedCategory.view(), u"gas");
}

TEST_F(LogbookReader, DatabaseErrorForReadingsThatDoNotRise) {
    // The untracked entry in between changes nothing of the comparison.
    load(kHeader +
         "2003/04/03,012500,40.00,40.00,gas\r\n"
         "2003/04/10,099999,10.00,0.00,oil\r\n"
         "2003/04/17,012000,30.00,30.00,gas\r\n");
    ASSERT_EQ(prompts.databaseErrors.size(), 1u);
    // The message compares the entry with the last tracked one, 12500 on 3 April, not with the oil
    // entry at 99999 between them. The readings are printed without the leading zeros of the file.
    EXPECT_EQ(prompts.databaseErrors[0],
              u"Error with database:\r\nfilling on 2003/04/17 at Odometer 12000 and\r\n"
              u"the last filling 14 days ago at Odometer 12500");
    ASSERT_EQ(state.logbook.count, 3);  // kept all the same
    // The distance wraps to nearly 2^32: a consumption close to 0.
    EXPECT_EQ(state.loadPeakConsumption, (30.0f * 100) / static_cast<float>(12000u - 12500u));
    EXPECT_GT(state.loadPeakConsumption, 0.0f);
    EXPECT_LT(state.loadPeakConsumption, 1e-5f);
}

// A fill-up dated before the one before it (by reading) means that one of the two has a
// wrong reading or a wrong date: the pair is reported, and the intervals into the first,
// into the second and into the fill-up after them never make the peak.
TEST_F(LogbookReader, DatesThatFallBackPutTheirIntervalsInDoubt) {
    load(kHeader +
         "2008/01/05,020000,50.00,40.00,gas\r\n"
         "2008/02/05,020600,50.00,40.00,gas\r\n"   // 6.67
         "2016/01/28,020614,40.00,35.00,gas\r\n"   // 250: 021690 lost a digit of 216190
         "2008/03/05,021200,50.00,42.00,gas\r\n"   // 7.17
         "2008/04/05,021800,50.00,45.00,gas\r\n"   // 7.5
         "2008/05/05,022400,50.00,42.60,gas\r\n"); // 7.1
    ASSERT_EQ(prompts.databaseErrors.size(), 1u);
    EXPECT_EQ(prompts.databaseErrors[0],
              u"Error with database:\r\nfilling on 2008/03/05 at Odometer 21200\r\n"
              u"is dated before the last filling\r\non 2016/01/28 at Odometer 20614");
    std::vector<bool> doubtful;
    for (const LogEntry* e = state.logbook.head; e != nullptr; e = e->next) doubtful.push_back(e->doubtfulInterval);
    EXPECT_EQ(doubtful, (std::vector<bool>{false, false, true, true, true, false}));
    EXPECT_EQ(state.loadPeakConsumption, (42.6f * 100) / 600.0f);
}

// Dates that never fall back keep every interval, and a date the calendar cannot convert
// is no fall-back.
TEST_F(LogbookReader, DatesInOrderOrUnknownPutNothingInDoubt) {
    load(kHeader +
         "2008/01/05,020000,50.00,40.00,gas\r\n"
         "2008/01/05,020600,50.00,40.00,gas\r\n"
         "2008/13/40,021200,50.00,42.00,gas\r\n"
         "2008/02/05,021800,50.00,45.00,gas\r\n");
    EXPECT_TRUE(prompts.databaseErrors.empty());
    for (const LogEntry* e = state.logbook.head; e != nullptr; e = e->next) EXPECT_FALSE(e->doubtfulInterval);
    EXPECT_EQ(state.loadPeakConsumption, (45.0f * 100) / 600.0f);
}

TEST_F(LogbookReader, FirstTrackedEntryIsNeverCompared) {
    // The first tracked entry has nothing before it, so a reading of 0 is no error, and no
    // distance means no consumption. The oil entry repeats the reading without being checked.
    load(kHeader + "2003/04/03,000000,40.00,40.00,gas\r\n2003/04/04,000000,1.00,1.00,oil\r\n");
    EXPECT_TRUE(prompts.databaseErrors.empty());
    EXPECT_EQ(state.loadPeakConsumption, 0.0f);
}

// Equal readings are reported, but their interval (infinite, or not a number at volume 0)
// never becomes the peak: the peak is that of the other intervals.
TEST_F(LogbookReader, EqualReadingsLeaveThePeakToTheOtherIntervals) {
    const std::string first = "2003/04/03,001000,40.00,40.00,gas\r\n";
    load(kHeader + first + "2003/04/04,001000,0.00,0.00,gas\r\n");
    EXPECT_EQ(prompts.databaseErrors.size(), 1u);
    EXPECT_EQ(state.loadPeakConsumption, 0.0f);
    load(kHeader + first + "2003/04/04,001000,10.00,5.00,gas\r\n");
    EXPECT_EQ(prompts.databaseErrors.size(), 2u);
    EXPECT_EQ(state.loadPeakConsumption, 0.0f);
    load(kHeader + first + "2003/04/04,001000,10.00,5.00,gas\r\n2003/04/20,001500,40.00,30.00,gas\r\n");
    EXPECT_EQ(prompts.databaseErrors.size(), 3u);
    EXPECT_EQ(state.loadPeakConsumption, 6.0f);
}

TEST_F(LogbookReader, ReloadRebuildsFromScratch) {
    load(kHeader + "2003/04/03,001000,40.00,40.00,gas\r\n2003/04/13,001500,40.00,40.00,gas\r\n");
    state.logbook.selected = state.logbook.head;
    // Set by hand, to show that the second load makes new entries instead of using the old ones
    // again.
    state.logbook.head->sequence = 5;
    load(kHeader + "2003/04/03,001000,40.00,40.00,gas\r\n2003/04/23,002000,40.00,20.00,gas\r\n");
    ASSERT_EQ(state.logbook.count, 2);
    EXPECT_EQ(state.logbook.selected, nullptr);
    EXPECT_EQ(state.logbook.head->sequence, 0);
    EXPECT_EQ(state.logbook.tail->daysSincePrevious, 20);
    // 20 * 100 / 1000 is 2. The first file had a peak of 40 * 100 / 500 = 8, so a peak carried
    // over from it would show here.
    EXPECT_EQ(state.loadPeakConsumption, 2.0f);
}

// Dates that the platform cannot convert count no days; the odometer check and the
// consumption run as for any tracked entry.
TEST_F(LogbookReader, UnconvertibleDatesCountNoDays) {
    load(kHeader +
         "2003/04/03,001000,40.00,40.00,gas\r\n"
         "2003/13/10,001500,40.00,40.00,gas\r\n"   // month 13
         "2003/04/00,001400,40.00,40.00,gas\r\n"   // day 0, reading falls
         "2003/04/23,002000,40.00,30.00,gas\r\n"
         "1599/01/01,002100,40.00,30.00,gas\r\n"); // before 1601
    ASSERT_EQ(state.logbook.count, 5);
    // The fourth entry counts 20 days from 3 April, the last date that converted: the two entries
    // between them have no day number and are passed over for the days, though not for the
    // readings.
    const int expectedDays[] = {0, 0, 0, 20, 0};
    int i = 0;
    for (const LogEntry* e = state.logbook.head; e != nullptr; e = e->next, ++i) {
        EXPECT_EQ(e->daysSincePrevious, expectedDays[i]) << "entry " << i;
    }
    ASSERT_EQ(prompts.databaseErrors.size(), 1u);
    EXPECT_NE(prompts.databaseErrors[0].find(u"filling on 2003/04/00 at Odometer 1400"),
              std::u16string::npos);
    // The earlier distances give 8 for 40 over 500, nearly 0 for the falling reading, and 5 for 30
    // over 600, so the last one is the peak.
    EXPECT_EQ(state.loadPeakConsumption, 30.0f);  // 30 over the last 100
}

TEST_F(LogbookReader, NoFileRunsSetupAndCreatesHeaderOnlyLogbook) {
    // Calls LoadLogbook directly, because the fixture's load would write the file first.
    LoadLogbook(state, prompts);
    EXPECT_EQ(prompts.setupRuns, 1);
    EXPECT_EQ(store.readFile("Odovo.txt"), "0000/00/00,km,\x80,liter,gas\r\n");
    EXPECT_EQ(headerLine(), "0000/00/00,km,\x80,liter,gas\r\n");
    EXPECT_EQ(state.logbook.count, 0);
    EXPECT_TRUE(prompts.accessErrors.empty());
    // The next start reads it normally.
    LoadLogbook(state, prompts);
    // Still 1, since the file written by the first load is found now.
    EXPECT_EQ(prompts.setupRuns, 1);
    EXPECT_EQ(state.header.trackedCategory.view(), u"gas");
}

TEST_F(LogbookReader, SetupWithEmptyFieldsWritesShortHeader) {
    // Empty answers are accepted and written as they are. The resulting line has 14 characters,
    // too few for the reader to take it as a header later.
    prompts.setupCurrency = prompts.setupDistance = prompts.setupVolume = prompts.setupCategory = u"";
    LoadLogbook(state, prompts);
    EXPECT_EQ(store.readFile("Odovo.txt"), "0000/00/00,,,,\r\n");
    EXPECT_EQ(state.header.trackedCategory.view(), u"");
}

TEST_F(LogbookReader, SetupTextsAreCutToCapacity) {
    // The answers are cut to the same capacities as texts from a file, and the cut texts are what
    // the new file gets, so file and memory agree.
    prompts.setupCurrency = std::u16string(30, u'c');
    prompts.setupDistance = u"kilometres";
    prompts.setupCategory = std::u16string(45, u'g');
    LoadLogbook(state, prompts);
    EXPECT_EQ(state.header.currency.view(), std::u16string(19, u'c'));
    EXPECT_EQ(state.header.distanceUnit.view(), u"kilometre");
    EXPECT_EQ(state.header.trackedCategory.view(), std::u16string(39, u'g'));
    EXPECT_EQ(store.readFile("Odovo.txt"), "0000/00/00,kilometre," + std::string(19, 'c') +
                                               ",liter," + std::string(39, 'g') + "\r\n");
}

TEST_F(LogbookReader, FirstRunInAMissingFolderReportsAccessError) {
    // Replaces the path that SetUp chose. No file is found there, so Setup runs, but the new
    // logbook cannot be created either; the access error is reported and the texts entered stay in
    // memory.
    testing::prepareState(state, u"\\No Such Folder\\Odovo.txt");
    LoadLogbook(state, prompts);
    EXPECT_EQ(prompts.setupRuns, 1);
    EXPECT_EQ(prompts.accessErrors, std::vector<std::u16string>{u"Error with database access!"});
    EXPECT_EQ(state.header.currency.view(), u"\u20AC");  // kept for this run
}

TEST_F(LogbookReader, RefusedSetupCreatesNothing) {
    // Refusing Setup must leave the store empty, without even a file that holds only a header.
    prompts.allowSetup = false;
    LoadLogbook(state, prompts);
    EXPECT_EQ(prompts.setupRuns, 1);
    EXPECT_TRUE(store.fileNames().empty());
}

// A logbook that exists but cannot be opened is never replaced during this run.
TEST_F(LogbookReader, ExistingButUnopenableLogbookIsLockedAgainstSaves) {
    // A directory under the logbook's name exists but cannot be read as a file, which differs from
    // a missing logbook: Setup must not run.
    std::filesystem::create_directory(store.hostPath("Odovo.txt"));
    LoadLogbook(state, prompts);
    EXPECT_EQ(prompts.setupRuns, 0);
    EXPECT_EQ(prompts.accessErrors, std::vector<std::u16string>{u"Error with database access!"});
    EXPECT_TRUE(state.logbookLocked);
    EXPECT_FALSE(SaveLogbook(state, prompts));
    // The refused save reports its own access error beside the one from the load.
    EXPECT_EQ(prompts.accessErrors.size(), 2u);
    EXPECT_TRUE(std::filesystem::is_directory(store.hostPath("Odovo.txt")));
    // Nothing else may be left in the store, such as a file begun by the refused save.
    EXPECT_EQ(store.fileNames(), std::vector<std::string>{"Odovo.txt"});
}

// A read that fails leaves only part of the logbook in the list; saving that would lose the
// rest. (Reading /proc/self/mem at offset 0 fails with EIO.)
TEST_F(LogbookReader, FailedReadLocksTheLogbookAgainstSaves) {
    // Opening this file works and only the read fails, so the test reaches the error in the middle
    // of a load and not the one at the start.
    std::filesystem::create_symlink("/proc/self/mem", store.hostPath("Odovo.txt"));
    LoadLogbook(state, prompts);
    EXPECT_EQ(prompts.setupRuns, 0);
    EXPECT_EQ(prompts.accessErrors, std::vector<std::u16string>{u"Error with database access!"});
    EXPECT_TRUE(state.logbookLocked);
    EXPECT_FALSE(SaveLogbook(state, prompts));
    // Still a link, so the refused save did not put a new file in its place.
    EXPECT_TRUE(std::filesystem::is_symlink(store.hostPath("Odovo.txt")));
}

// A command arriving from the Database Error box's loop must not act on the half-built list.
TEST_F(LogbookReader, NoSaveOrLoadWhileALoadRuns) {
    const std::string file = kHeader +
                             "2003/04/03,012500,40.00,40.00,gas\r\n"
                             "2003/04/17,012000,30.00,30.00,gas\r\n"
                             "2003/04/27,013000,30.00,30.00,gas\r\n";
    int nested = 0;
    // Runs while the error for the second entry is shown, which is in the middle of the outer
    // load.
    prompts.whileDatabaseErrorShown = [&] {
        ++nested;
        EXPECT_EQ(state.logbook.count, 1);  // the entry under test is not in the list yet
        EXPECT_TRUE(state.loadInProgress);
        EXPECT_FALSE(SaveLogbook(state, prompts));
        // Must return without doing anything: a second load that really ran would meet the same
        // falling reading and call this function again, and nested would pass 1.
        LoadLogbook(state, prompts);
    };
    load(file);
    EXPECT_EQ(nested, 1);
    EXPECT_FALSE(state.loadInProgress);
    // The entry after the error is there too, so the outer load went on undisturbed by the calls
    // made during it.
    EXPECT_EQ(state.logbook.count, 3);
    EXPECT_EQ(store.readFile("Odovo.txt"), file);
}

}  // namespace
}  // namespace odovo
