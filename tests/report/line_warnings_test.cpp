/*
 * Runs single logbook lines through checkEntryLine and compares the problems it names, in their
 * order and wording, with those listed for each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/line_warnings.h"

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

}  // namespace
}  // namespace odovo::report
