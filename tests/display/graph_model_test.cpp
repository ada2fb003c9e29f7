// The pure parts of the graph area: the view choice, the window of intervals, the texts and
// the float-to-pixel conversion.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

#include "display/graph_kinds.h"
#include "display/graph_scales.h"
#include "display/graph_texts.h"
#include "display/graph_window.h"
#include "display/pixel_math.h"
#include "display_fixture.h"

namespace odovo {
namespace {

using testing::entryLine;

// Fill-ups "gas" and one wash "wash"; the list's positions: 0 gas, 1 wash, 2 gas, 3 wash.
struct ViewCase {
    const char* name;
    int fillUps;          // gas entries in the logbook (0 to 2); -1: no logbook lines at all
    int selected;         // a position to select, or -1
    std::int32_t viewMode;
    GraphKind graphKind;
    AreaView expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's bytes.
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class ViewChoice : public testing::DisplayFixture,
                   public ::testing::WithParamInterface<ViewCase> {};

// Asks chooseView directly, without painting. The positions listed above hold for two fill-ups;
// with one, the second wash moves up to position 2.
TEST_P(ViewChoice, FallsBackToTheStatisticsText) {
    const ViewCase& c = GetParam();
    std::vector<std::string> lines;
    if (c.fillUps >= 1) lines.push_back(entryLine(2003, 1, 1, 1000, 40, 40));
    lines.push_back(entryLine(2003, 1, 5, 1100, 10, 0, "wash"));
    if (c.fillUps >= 2) lines.push_back(entryLine(2003, 1, 11, 1500, 40, 40));
    lines.push_back(entryLine(2003, 1, 12, 1600, 10, 0, "wash"));
    // With -1 the lines built above are dropped and the logbook stays as the constructor prepared
    // it.
    if (c.fillUps >= 0) load(lines);
    if (c.selected >= 0) app.model.book.logbook.selected = entry(c.selected);
    view(c.viewMode, c.graphKind);
    EXPECT_EQ(chooseView(app.model.book.logbook, app.view.settings), c.expected);
}

// A graph or table needs two gas entries up to the selected entry. The wash at position 1 has only
// one before it, hence the text; the wash at position 3 has both, hence the table.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewChoice,
    ::testing::Values(
        ViewCase{"EmptyLogbook", -1, -1, VIEW_BY_DISTANCE, GraphKind::Economy, AreaView::Text},
        ViewCase{"NoTrackedEntry", 0, -1, VIEW_TABLE, GraphKind::Costs, AreaView::Text},
        ViewCase{"OneTrackedEntry", 1, -1, VIEW_BY_TIME, GraphKind::Economy, AreaView::Text},
        ViewCase{"NoGraphChosen", 2, -1, VIEW_BY_DISTANCE, GraphKind::None, AreaView::Text},
        ViewCase{"NoGraphChosenInTheTableView", 2, -1, VIEW_TABLE, GraphKind::None, AreaView::Text},
        ViewCase{"TableView", 2, -1, VIEW_TABLE, GraphKind::Costs, AreaView::Table},
        ViewCase{"GraphOverTime", 2, -1, VIEW_BY_TIME, GraphKind::Costs, AreaView::Graph},
        ViewCase{"GraphOverDistance", 2, -1, VIEW_BY_DISTANCE, GraphKind::Economy, AreaView::Graph},
        ViewCase{"SelectedEntryBeforeTheSecondFillUp", 2, 1, VIEW_BY_DISTANCE, GraphKind::Economy,
                 AreaView::Text},
        ViewCase{"SelectedWashAfterTheSecondFillUp", 2, 3, VIEW_TABLE, GraphKind::Economy,
                 AreaView::Table}),
    [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

class Window : public testing::DisplayFixture {};

// The wash at position 2 is no fill-up, so the window ends at position 1. The gas entry at
// position 3 comes after the selection and is left out, which keeps the count at one interval.
TEST_F(Window, ASelectedEntryOfAnotherCategoryEndsAtTheFillUpBeforeIt) {
    load({entryLine(2003, 1, 1, 1000, 40, 40), entryLine(2003, 1, 11, 1500, 40, 40),
          entryLine(2003, 1, 12, 1550, 9, 0, "wash"), entryLine(2003, 1, 21, 2000, 40, 40)});
    app.model.book.logbook.selected = entry(2);
    const GraphWindow window = graphWindow(app.model.book.logbook);
    ASSERT_EQ(window.intervals, 1);
    EXPECT_EQ(window.end(), entry(1));
    EXPECT_EQ(window.start(), entry(0));
}

// No selection is made, so the window ends at the last fill-up. The wash and the oil entry are
// skipped, and the one interval runs from position 0 to 3; intervals are numbered from 1.
TEST_F(Window, StepsBackOverEntriesOfOtherCategories) {
    load({entryLine(2003, 1, 1, 1000, 40, 40), entryLine(2003, 1, 5, 1100, 9, 0, "wash"),
          entryLine(2003, 1, 6, 1200, 9, 0, "oil"), entryLine(2003, 1, 21, 2000, 40, 40)});
    const GraphWindow window = graphWindow(app.model.book.logbook);
    ASSERT_EQ(window.intervals, 1);
    EXPECT_EQ(&window.intervalEnd(1), entry(3));
    EXPECT_EQ(&window.intervalStart(1), entry(0));
}

struct AbbreviationCase {
    const char* name;
    std::u16string currency;
    std::u16string expected;
};

void PrintTo(const AbbreviationCase& c, std::ostream* os) { *os << c.name; }

class Abbreviation : public ::testing::TestWithParam<AbbreviationCase> {};

// A single character is kept as it is, even a lower-case letter; a longer text gives its first two
// characters in capitals, so eur becomes EU.
TEST_P(Abbreviation, TakesOneCharacterOrTwoCapitals) {
    EXPECT_EQ(currencyAbbreviation(GetParam().currency).view(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Abbreviation,
    ::testing::Values(AbbreviationCase{"Euro", u"\u20AC", u"\u20AC"},
                      AbbreviationCase{"LowerCaseLetter", u"e", u"e"},
                      AbbreviationCase{"LowerCaseWord", u"eur", u"EU"},
                      AbbreviationCase{"CapitalsStay", u"DM", u"DM"},
                      AbbreviationCase{"Empty", u"", u""}),
    [](const ::testing::TestParamInfo<AbbreviationCase>& info) { return std::string(info.param.name); });

struct LegendCase {
    const char* name;
    GraphKind graph;
    std::u16string currency;
    std::u16string volumeUnit;
    std::u16string expected;
};

void PrintTo(const LegendCase& c, std::ostream* os) { *os << c.name; }

class Legend : public ::testing::TestWithParam<LegendCase> {};

// Both averages are set in every case, so a row that read the wrong one would show the wrong
// number. Costs show two decimals and economy one, so 7.4545455 reads 7.5.
TEST_P(Legend, ShowsTheAverageWithItsUnits) {
    const LegendCase& c = GetParam();
    LogbookHeader header;
    header.distanceUnit.assign(u"km");
    header.currency.assign(c.currency);
    header.volumeUnit.assign(c.volumeUnit);
    LogStatistics statistics;
    statistics.averageCostPerDistance = 0.08f;
    statistics.averageConsumption = 7.4545455f;
    LegendText legend;
    graphKindRow(c.graph)->legend(legend, statistics, header, currencyAbbreviation(c.currency));
    EXPECT_EQ(legend.view(), c.expected);
}

// The economy legend shortens liter and Liter alike to a lower-case l. Without a currency the
// costs legend keeps the space before /km.
INSTANTIATE_TEST_SUITE_P(
    Cases, Legend,
    ::testing::Values(
        LegendCase{"CostsInEuro", GraphKind::Costs, u"\u20AC", u"liter", u"\u00F8 0.08 \u20AC/km"},
        LegendCase{"CostsInEur", GraphKind::Costs, u"eur", u"liter", u"\u00F8 0.08 EU/km"},
        LegendCase{"CostsWithoutCurrency", GraphKind::Costs, u"", u"liter", u"\u00F8 0.08 /km"},
        LegendCase{"EconomyInLiter", GraphKind::Economy, u"\u20AC", u"liter", u"\u00F8 7.5 l/100km"},
        LegendCase{"EconomyInCapitalLiter", GraphKind::Economy, u"\u20AC", u"Liter", u"\u00F8 7.5 l/100km"}),
    [](const ::testing::TestParamInfo<LegendCase>& info) { return std::string(info.param.name); });

// The span is 2101 - 1000 = 1101 and its half is cut to 550, so the middle reads 1000 + 550 =
// 1550. Readings are padded to six digits.
TEST(AxisLabel, HalvesTheSpanRoundingDown) {
    LogEntry start, end;
    start.odometer = 1000;
    end.odometer = 2101;
    GraphWindow window;
    // The later entry comes first. The window holds pointers to these locals, so they must outlive
    // it.
    window.tracked = {&end, &start};
    window.intervals = 1;
    LabelText label;
    formatAxisLabel(label, false, window);
    EXPECT_EQ(label.view(), u"001000              001550              002101");
}

// The end entry's edge is always at graphRight; float rounding may leave the start entry's
// a pixel inside graphLeft.
TEST(DistanceAxis, EndsAtTheRightEdgeAndStartsWithinAPixelOfTheLeft) {
    ScreenLayout layout;
    layout.graphLeft = 0;
    layout.graphRight = 239;
    LogEntry start, end;
    // start keeps its default odometer, taken as 0, so the span is 17. edgeX is given distances
    // back from the end entry: 0 is the end, 17 the start.
    end.odometer = 17;
    GraphWindow window;
    window.tracked = {&end, &start};
    window.intervals = 1;
    const HorizontalScale scale = distanceScale(layout, window);
    EXPECT_EQ(edgeX(layout, scale, 0.0f), 239);
    EXPECT_EQ(edgeX(layout, scale, 17.0f), 1);
}

struct TruncateCase {
    const char* name;
    float value;
    std::optional<std::int32_t> expected;
};

void PrintTo(const TruncateCase& c, std::ostream* os) { *os << c.name; }

class Truncate : public ::testing::TestWithParam<TruncateCase> {};

// Casting a float outside the int32 range is undefined behaviour in C++, so truncateFloat gives
// nullopt for such values and for NaN.
TEST_P(Truncate, RoundsTowardZeroOrRefuses) {
    EXPECT_EQ(truncateFloat(GetParam().value), GetParam().expected);
}

// The limits are uneven: -2147483648 fits an int32 and is accepted, while 2147483648 is one past
// the largest and is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, Truncate,
    ::testing::Values(TruncateCase{"Positive", 633.6f, 633},
                      TruncateCase{"Negative", -0.9f, 0},
                      TruncateCase{"LowestInteger", -2147483648.0f, std::numeric_limits<std::int32_t>::min()},
                      TruncateCase{"TwoToThe31", 2147483648.0f, std::nullopt},
                      TruncateCase{"Infinity", std::numeric_limits<float>::infinity(), std::nullopt},
                      TruncateCase{"MinusInfinity", -std::numeric_limits<float>::infinity(), std::nullopt},
                      TruncateCase{"NotANumber", std::nanf(""), std::nullopt}),
    [](const ::testing::TestParamInfo<TruncateCase>& info) { return std::string(info.param.name); });

// The range has to be tested on the wide value: the low 32 bits of -4294967296 are zero, so
// narrowing it first would let it pass as 0.
TEST(PixelCoordinate, StaysWithinSixteenBits) {
    EXPECT_EQ(pixelCoordinate(-32767), -32767);
    EXPECT_EQ(pixelCoordinate(32767), 32767);
    EXPECT_EQ(pixelCoordinate(32768), std::nullopt);
    EXPECT_EQ(pixelCoordinate(-4294967296LL), std::nullopt);
    // The offset is truncated before it is subtracted: 784 - 633 = 151, where cutting the exact
    // 150.4 would give 150.
    EXPECT_EQ(coordinateBelow(784, 633.6f), 151);
    EXPECT_EQ(coordinateBelow(784, std::nanf("")), std::nullopt);
}

// lo on the baseline (189), hi near the top (104); a scale that cannot place them stands
// every value at the middle (146).
struct ScaleCase {
    const char* name;
    float lo, hi;
    bool flat;
    int loY, hiY;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ValueScale : public ::testing::TestWithParam<ScaleCase> {};

// The baseline lies 7 rows above graphBottom (196 - 7 = 189) and the highest value 7 below
// graphTop (97 + 7 = 104), which leaves 85 rows for the range. The middle is (97 + 196) / 2, cut
// to 146.
TEST_P(ValueScale, PlacesTheRangeOrStandsItAtTheMiddle) {
    const ScaleCase& c = GetParam();
    ScreenLayout layout;
    layout.graphTop = 97;
    layout.graphBottom = 196;
    const VerticalScale scale = verticalScale(layout, c.lo, c.hi);
    EXPECT_EQ(scale.flat, c.flat);
    EXPECT_EQ(valueY(scale, c.lo), c.loY);
    EXPECT_EQ(valueY(scale, c.hi), c.hiY);
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// For -0.5 to 0.5 at 85 rows a unit, 42.5 is cut to 42: the zero line is 189 - 42 = 147, the low
// value 147 + 42 = 189 and the high one 147 - 42 = 105. Equal ends leave no span to divide by. At
// 1.0e6 the zero line would lie some 85,000,000 rows away, past 2^24, where a float no longer
// holds every whole number, so the scale is flat.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueScale,
    ::testing::Values(ScaleCase{"WorkedExample", 7.0f, 8.0f, false, 189, 104},
                      ScaleCase{"NarrowRange", 7.0f, 7.01f, false, 189, 104},
                      // Truncation toward zero moves a negative zero line down by one.
                      ScaleCase{"NegativeLow", -0.5f, 0.5f, false, 189, 105},
                      ScaleCase{"EqualEnds", 8.0f, 8.0f, true, 146, 146},
                      ScaleCase{"BothZero", 0.0f, 0.0f, true, 146, 146},
                      ScaleCase{"InfiniteTop", 7.0f, kInfinity, true, 146, 146},
                      ScaleCase{"UndefinedEnds", std::nanf(""), std::nanf(""), true, 146, 146},
                      ScaleCase{"ZeroLineBeyondFloatPixels", 1.0e6f, 1.0e6f + 1.0f, true, 146, 146}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace odovo
