#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "logbook_test_support.h"
#include "report/line_warnings.h"
#include "report/report.h"

namespace odovo::report {
namespace {

struct LineCase {
    const char* name;
    const char* line;
    // Empty for a sound line; the comparison is of whole lists, so an extra problem fails as well
    // as a lost one.
    std::vector<std::string> problems;
};

class EntryLineCheck : public ::testing::TestWithParam<LineCase> {};

TEST_P(EntryLineCheck, NamesEachProblem) {
    EXPECT_EQ(checkEntryLine(GetParam().line), GetParam().problems);
}

// Neighbouring separators count as one. In "2003/04/05,,45.00,30.00,gas" the fields therefore move
// left: 45.00 is checked as the reading, 30.00 passes as the price, gas is checked as the volume,
// and no category is left.
INSTANTIATE_TEST_SUITE_P(
    Lines, EntryLineCheck,
    ::testing::Values(
        LineCase{"Sound", "2003/04/03,012345,45.67,38.50,gas", {}},
        LineCase{"SoundWithSeparatorsOfAllKinds", "2003/04/03; 012345\t45.67 .5,super", {}},
        LineCase{"NoDateAtAll", "2024/13/45,abc,xx,yy,gas",
                 {"the date \"2024/13/45\" is no date", "the reading \"abc\" is not a number",
                  "the price \"xx\" is not a number", "the volume \"yy\" is not a number"}},
        LineCase{"LettersInTheDate", "20x3/04/03,012345,45.67,38.50,gas", {"the date \"20x3/04/03\" is no date"}},
        LineCase{"DayZero", "2003/04/00,012345,45.67,38.50,gas", {"the date \"2003/04/00\" is no date"}},
        LineCase{"FractionalReading", "2003/04/03,123.5,45.67,38.50,gas",
                 {"the reading \"123.5\" is not a number"}},
        LineCase{"TwoPoints", "2003/04/03,012345,45.6.7,38.50,gas", {"the price \"45.6.7\" is not a number"}},
        LineCase{"EmptyFieldShiftsTheRest", "2003/04/05,,45.00,30.00,gas",
                 {"the reading \"45.00\" is not a number", "the volume \"gas\" is not a number",
                  "missing fields: category"}},
        LineCase{"OnlyADate", "2003/04/05,       ", {"missing fields: reading, price, volume, category"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Whole files: the check must see the header and the entries the load takes, line for line.
struct FileCase {
    const char* name;
    std::string bytes;
    std::int32_t entries;  // as the load takes them
    std::vector<std::pair<std::int64_t, std::string>> warnings;
};

class FileLineCheck : public ::testing::TestWithParam<FileCase> {};

TEST_P(FileLineCheck, WarnsOnTheLinesTheLoadTakesAsEntries) {
    odovo::testing::registerStrings();
    odovo::testing::TemporaryStore store;
    store.writeFile("Odovo.txt", GetParam().bytes);
    const auto report = loadReport(store.hostPath("Odovo.txt"));
    EXPECT_EQ(report->state.logbook.count, GetParam().entries);
    std::vector<std::pair<std::int64_t, std::string>> warnings;
    for (const LineWarning& w : report->warnings) warnings.emplace_back(w.line, w.text);
    EXPECT_EQ(warnings, GetParam().warnings);
}

const std::string kHeader = "0000/00/00,km,EUR,l,Super\r\n";
const std::string kEntry = "2024/01/01,001000,50.00,40.00,Super\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, FileLineCheck,
    ::testing::Values(
        // The mark goes before the length counts: line 1 is too short, line 2 is the header.
        FileCase{"ByteOrderMarkBeforeAShortHeader",
                 "\xEF\xBB\xBF" "0000/00/00,km,EUR\r\n" + kHeader + kEntry +
                     "2024/01/11,001500,45.00,35.00,Super\r\n",
                 2,
                 {}},
        // The load keeps the first 299 bytes of a line; the rest is not read.
        FileCase{"LineOverThreeHundredBytes",
                 kHeader + "2024/01/01,001000,50.00," + std::string(300, ' ') + "40.00,Super\r\n",
                 1,
                 {{2, "missing fields: volume, category"}}},
        FileCase{"NulByteEndsTheText", kHeader + std::string("2024/01/01,001000,50.00\0,40.00,Super\r\n", 38),
                 1,
                 {{2, "missing fields: volume, category"}}},
        FileCase{"BareLineFeeds",
                 "0000/00/00,km,EUR,l,Super\n2024/01/01,001000,50.00,40.00,Super\n"
                 "2024/01/11,abc,45.00,35.00,Super\n",
                 2,
                 {{3, "the reading \"abc\" is not a number"}}},
        // Lines in the writer's form take the short way through the check: only the date
        // can be wrong in them, and it still is told, at the 29th and beyond as in month 13.
        FileCase{"WritersFormWithDatesThatAreNone",
                 kHeader + kEntry + "2023/02/29,001200,45.00,35.00,Super\r\n" +
                     "2023/13/05,001300,45.00,35.00,oil\r\n" + "2024/02/29,001400,45.00,35.00,Super\r\n" +
                     "1600/12/05,001500,45.00,35.00,Super\r\n" + "1601/01/05,001600,45.00,35.00,Super\r\n" +
                     "1600/00/05,001700,45.00,35.00,Super\r\n" + "1600/01/05,001800,45.00,35.00,Super\r\n",
                 8,
                 {{3, "the date \"2023/02/29\" is no date"},
                  {4, "the date \"2023/13/05\" is no date"},
                  {6, "the date \"1600/12/05\" is no date"},
                  {8, "the date \"1600/00/05\" is no date"},
                  {9, "the date \"1600/01/05\" is no date"}}},
        // A multi-byte character among a line's last bytes still tells a UTF-8 file.
        FileCase{"Utf8CharacterAtTheEndOfALine", kHeader + "2024/01/01,001000,50.00,40.00,Caf\xC3\xA9\r\n", 1,
                 {{0, "the file is UTF-8 with multi-byte characters, but logbooks are Windows-1252: those "
                      "characters will read as others"}}},
        FileCase{"LastLineWithoutALineEnd", kHeader + kEntry + "2024/01/11,001500,45.00,xx,Super", 2,
                 {{3, "the volume \"xx\" is not a number"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace odovo::report
