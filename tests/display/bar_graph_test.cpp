// The bar graphs through the recorded drawing: the worked example down to every line, the
// window of intervals, gaps, and the windows whose scales would divide by zero.
#include <gtest/gtest.h>

#include <ostream>

#include <regex>

#include "display_fixture.h"

namespace odovo {
namespace {

using testing::entryLine;
using testing::Lines;
using testing::linesStartingWith;

// The tests load a logbook, choose an axis and a graph, paint, and compare the recorded drawing as
// lines of text. The area runs from x 0 to 239; bars stand on y 189 and reach y 104 at the
// greatest value, so the smallest value is a flat line at 189.
class BarGraph : public testing::DisplayFixture {};

// Three fill-ups: 8.0 and 7.0 per 100 km, both counted; no entry selected.
TEST_F(BarGraph, WorkedEconomyExampleOverTime) {
    loadFile("graph_example.txt");
    view(VIEW_BY_TIME, GraphKind::Economy);
    // A bar is four points, right foot, right top, left top and left foot, and the newest interval
    // comes first. Here that is 7.0, the minimum, without height. The x values fit 239 pixels
    // shared by 26 days, the last day included: 25 days back is 239 - 229 = 10, so the oldest bar
    // stops short of the left edge.
    const Lines expected = {
        "selectfont \"Tahoma\" height=-12 weight=400",
        "polyline 0,151 239,151 pen=2 color=80ff80",
        "polyline 239,189 239,189 102,189 102,189 pen=1 color=000000",
        "polyline 102,189 102,104 10,104 10,189 pen=1 color=000000",
        "drawtext \"8.0\" rect=0,97,100,112 format=0x0 bk=opaque",
        "drawtext \"7.5\" rect=0,139,100,154 format=0x0 bk=opaque",
        "drawtext \"7.0\" rect=0,181,100,196 format=0x0 bk=opaque",
        "drawtext \"2003/01/01                           2003/01/26\" rect=0,191,239,206 "
        "format=0x0 bk=transparent",
        "drawtext \"\xC3\xB8 7.5 l/100km\" rect=80,142,239,176 format=0x20 bk=opaque",
    };
    EXPECT_EQ(paintGraphArea(), expected);
}

TEST_F(BarGraph, WorkedEconomyExampleOverDistance) {
    loadFile("graph_example.txt");
    view(VIEW_BY_DISTANCE, GraphKind::Economy);
    // By distance the span from 1000 to 2100 fills the whole width. The newest 600 km take 239 *
    // 600 / 1100 = 130 whole pixels, so the bars meet at 239 - 130 = 109.
    const Lines expected = {
        "selectfont \"Tahoma\" height=-12 weight=400",
        "polyline 0,151 239,151 pen=2 color=80ff80",
        "polyline 239,189 239,189 109,189 109,189 pen=1 color=000000",
        "polyline 109,189 109,104 0,104 0,189 pen=1 color=000000",
        "drawtext \"8.0\" rect=0,97,100,112 format=0x0 bk=opaque",
        "drawtext \"7.5\" rect=0,139,100,154 format=0x0 bk=opaque",
        "drawtext \"7.0\" rect=0,181,100,196 format=0x0 bk=opaque",
        "drawtext \"001000              001550              002100\" rect=0,191,239,206 "
        "format=0x0 bk=transparent",
        "drawtext \"\xC3\xB8 7.5 l/100km\" rect=80,142,239,176 format=0x20 bk=opaque",
    };
    EXPECT_EQ(paintGraphArea(), expected);
}

// The same fill-ups priced 48.00 and 42.00: 0.096 and 0.07 per km.
TEST_F(BarGraph, CostsOfTheWorkedExample) {
    loadFile("graph_example.txt");
    view(VIEW_BY_DISTANCE, GraphKind::Costs);
    // The bars equal the economy ones because the least and greatest values are again scaled to
    // the same two heights. The labels are rounded: the top, 0.096, prints as 0.10 and the middle,
    // 0.083, as 0.08.
    const Lines expected = {
        "selectfont \"Tahoma\" height=-12 weight=400",
        "polyline 0,150 239,150 pen=2 color=80ff80",
        "polyline 239,189 239,189 109,189 109,189 pen=1 color=000000",
        "polyline 109,189 109,104 0,104 0,189 pen=1 color=000000",
        "drawtext \"0.10\" rect=0,97,100,112 format=0x0 bk=opaque",
        "drawtext \"0.08\" rect=0,139,100,154 format=0x0 bk=opaque",
        "drawtext \"0.07\" rect=0,181,100,196 format=0x0 bk=opaque",
        "drawtext \"001000              001550              002100\" rect=0,191,239,206 "
        "format=0x0 bk=transparent",
        "drawtext \"\xC3\xB8 0.08 \xE2\x82\xAC/km\" rect=80,142,239,176 format=0x20 bk=opaque",
    };
    EXPECT_EQ(paintGraphArea(), expected);
}

// 1000, 1500 (8.0), 2000 (2.0, under half the peak: not counted), 2500 (7.5).
TEST_F(BarGraph, AnIntervalLeftOutOfTheAveragesLeavesAGapOfItsWidth) {
    load({entryLine(2003, 1, 1, 1000, 40, 40), entryLine(2003, 1, 11, 1500, 40, 40),
          entryLine(2003, 1, 21, 2000, 10, 10), entryLine(2003, 1, 31, 2500, 37.5, 37.5)});
    // entry() counts from 0, so this is the reading 2000. It is asserted first because a counted
    // 2.0 would become the minimum of the scale and change the heights expected below.
    ASSERT_EQ(entry(2)->counted, 0);
    view(VIEW_BY_DISTANCE, GraphKind::Economy);
    // A bar's line starts with its right foot, so a prefix holding an x value picks out one bar.
    // 500 of 1500 km are 79 whole pixels: the newest bar ends at 160, the oldest begins at 80, and
    // the space between belongs to the uncounted interval.
    EXPECT_EQ(linesStartingWith(paintGraphArea(), "polyline 2"),
              (Lines{"polyline 239,189 239,189 160,189 160,189 pen=1 color=000000"}));
    EXPECT_EQ(linesStartingWith(paintGraphArea(), "polyline 80,"),
              (Lines{"polyline 80,189 80,104 0,104 0,189 pen=1 color=000000"}));

    view(VIEW_BY_TIME, GraphKind::Economy);
    const Lines bars = linesStartingWith(paintGraphArea(), "polyline");
    // The count shows that the gap got no bar, and it guards the indexes below. 31 days share the
    // width: 10, 20 and 30 days back are x 162, 85 and 8.
    ASSERT_EQ(bars.size(), 3u);  // the average line and two bars
    EXPECT_EQ(bars[1], "polyline 239,189 239,189 162,189 162,189 pen=1 color=000000");
    EXPECT_EQ(bars[2], "polyline 85,189 85,104 8,104 8,189 pen=1 color=000000");
}

// Thirty fill-ups 500 km apart with volumes 35 to 39.
class ThirtyFillUps : public BarGraph {
protected:
    void SetUp() override {
        std::vector<std::string> lines;
        for (int i = 0; i < 30; ++i) {
            // Days run to 28 before the month changes, so the dates rise with the readings and put
            // no interval in doubt. Volumes of 35 to 39 over 500 km give 7.0 to 7.8, far above
            // half the peak, so all 29 intervals count.
            lines.push_back(entryLine(2003, 1 + i / 28, 1 + i % 28, 1000 + 500 * i, 50, 35 + i % 5));
        }
        load(lines);
        view(VIEW_BY_DISTANCE, GraphKind::Economy);
    }
    std::string axisLabel() {
        // Only the axis label begins with a zero, its readings being padded to six digits; the
        // value labels here begin with 7. Any other number of matches returns an empty string,
        // which fails the caller's comparison.
        const Lines texts = linesStartingWith(paintGraphArea(), "drawtext \"0");
        return texts.size() == 1 ? texts[0].substr(0, texts[0].find(" rect=")) : "";
    }
};

TEST_F(ThirtyFillUps, TheGraphShowsTheLastSeventeenIntervals) {
    // Seventeen intervals of 500 km back from the last reading: 15500 - 8500 = 7000, with 11250
    // halfway.
    EXPECT_EQ(axisLabel(), "drawtext \"007000              011250              015500\"");
    const Lines bars = linesStartingWith(paintGraphArea(), "polyline");
    // The average line comes first, then seventeen bars from newest to oldest; the last one must
    // reach the left edge at x 0.
    ASSERT_EQ(bars.size(), 18u);
    EXPECT_EQ(bars[1].substr(0, 13), "polyline 239,");
    EXPECT_NE(bars[17].find(" 0,189 pen=1"), std::string::npos) << bars[17];
}

TEST_F(ThirtyFillUps, ASelectedEntryEndsTheGraph) {
    // The fifth entry reads 3000 and has four intervals before it, fewer than the window holds, so
    // the graph starts at the first entry: four bars and the average line.
    app.model.book.logbook.selected = entry(4);  // sequence 5
    EXPECT_EQ(axisLabel(), "drawtext \"001000              002000              003000\"");
    EXPECT_EQ(linesStartingWith(paintGraphArea(), "polyline").size(), 5u);
}

// Windows whose scales divide by zero or whose readings do not rise: no coordinate may come
// from an infinite or undefined value. A flat value scale stands the bars and the average
// line at the area's middle (y 146); an unusable axis draws no bars; the labels stay.
struct DegenerateCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::vector<std::string> entries;
    std::int32_t viewMode;
    // The complete list, average line first, so an unexpected bar fails the case too.
    Lines polylines;
    Lines texts;  // the value labels, the axis label and the legend, without their rects
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const DegenerateCase& c, std::ostream* os) { *os << c.name; }

class DegenerateWindow : public BarGraph,
                         public ::testing::WithParamInterface<DegenerateCase> {};

// The texts of the recorded drawtext lines, up to their rects.
Lines textsOf(const Lines& lines) {
    Lines texts;
    for (const std::string& line : linesStartingWith(lines, "drawtext")) {
        // 9 is the length of "drawtext " with its space; the quotes around the text are kept.
        texts.push_back(line.substr(9, line.find(" rect=") - 9));
    }
    return texts;
}

TEST_P(DegenerateWindow, DrawsOnlyCoordinatesThatAreNumbersInTheArea) {
    const DegenerateCase& c = GetParam();
    load(c.entries);
    view(c.viewMode, GraphKind::Economy);
    const Lines area = paintGraphArea();
    EXPECT_EQ(linesStartingWith(area, "polyline"), c.polylines);
    EXPECT_EQ(textsOf(area), c.texts);
}

// Halfway between the bars' top at 104 and their foot at 189, cut to a whole pixel.
const char* kAverageAtMiddle = "polyline 0,146 239,146 pen=2 color=80ff80";

// Zero volumes give a consumption of 0, which is not above the threshold, so nothing counts.
// Distances are unsigned: the fall from 3000 to 2500 becomes 4294966796, its consumption almost 0,
// and that interval is left out. The last case therefore has a proper scale, 2.0 (40 over 2000) to
// 2.7 (40 over 1500) with an average of 80 over 3500, 2.3; only its axis is unusable.
INSTANTIATE_TEST_SUITE_P(
    Cases, DegenerateWindow,
    ::testing::Values(
        DegenerateCase{"OneCountedIntervalIsAFlatScale",
                       {entryLine(2003, 1, 1, 1000, 40, 40), entryLine(2003, 1, 11, 1500, 40, 40)},
                       VIEW_BY_DISTANCE,
                       {kAverageAtMiddle, "polyline 239,189 239,146 0,146 0,189 pen=1 color=000000"},
                       {"\"8.0\"", "\"8.0\"", "\"8.0\"",
                        "\"001000              001250              001500\"",
                        "\"\xC3\xB8 8.0 l/100km\""}},
        DegenerateCase{"NoCountedIntervalHasNoRangeAtAll",
                       {entryLine(2003, 1, 1, 1000, 0, 0), entryLine(2003, 1, 11, 1500, 0, 0)},
                       VIEW_BY_TIME,
                       {kAverageAtMiddle},
                       {"\"0.0\"", "\"0.0\"", "\"0.0\"",
                        "\"2003/01/01                           2003/01/11\"",
                        "\"\xC3\xB8 0.0 l/100km\""}},
        DegenerateCase{"AnEndDatedBeforeTheStartHasNoDays",
                       {entryLine(2003, 2, 1, 1000, 40, 40), entryLine(2003, 1, 11, 1500, 40, 40),
                        entryLine(2003, 1, 1, 2100, 42, 42)},
                       // Dates that fall back put every interval beside them in doubt:
                       // none counts, and the scale is flat as well.
                       VIEW_BY_TIME,
                       {"polyline 0,146 239,146 pen=2 color=80ff80"},
                       {"\"0.0\"", "\"0.0\"", "\"0.0\"",
                        "\"2003/02/01                           2003/01/01\"",
                        "\"\xC3\xB8 0.0 l/100km\""}},
        DegenerateCase{"EqualEndReadingsHaveNoSpan",
                       {entryLine(2003, 1, 1, 1000, 40, 40), entryLine(2003, 1, 11, 1500, 40, 40),
                        entryLine(2003, 1, 21, 1000, 40, 40)},
                       VIEW_BY_DISTANCE,
                       {kAverageAtMiddle},
                       {"\"8.0\"", "\"8.0\"", "\"8.0\"",
                        "\"001000              001000              001000\"",
                        "\"\xC3\xB8 8.0 l/100km\""}},
        DegenerateCase{"AFallingReadingWouldPutBarsFourBillionUnitsAway",
                       {entryLine(2003, 1, 1, 1000, 40, 40), entryLine(2003, 1, 11, 3000, 40, 40),
                        entryLine(2003, 1, 21, 2500, 40, 40), entryLine(2003, 1, 31, 4000, 40, 40)},
                       VIEW_BY_DISTANCE,
                       {"polyline 0,152 239,152 pen=2 color=80ff80"},
                       {"\"2.7\"", "\"2.3\"", "\"2.0\"",
                        "\"001000              002500              004000\"",
                        "\"\xC3\xB8 2.3 l/100km\""}}),
    [](const ::testing::TestParamInfo<DegenerateCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace odovo
