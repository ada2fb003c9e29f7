// The paint's frame and its other pictures: the text and table views on the tiled
// background, the keypad, the drawing objects handed back, and bitmap 141 itself.
#include <gtest/gtest.h>

#include <ostream>

#include "display/window_contents.h"
#include "display_fixture.h"
#include "platform/resources/resources.h"
#include "platform/gdi/recording.h"
#include "app_resources/dialogs.h"
#include "app_resources/resources.h"
#include "statistics/tables.h"

namespace odovo {
namespace {

using testing::Lines;

// The first line recorded in a paint's graph area.
const char* kGraphFont = "selectfont \"Tahoma\" height=-12 weight=400";

// 35 copies of the tile from x 0 to 238, the last one cut by the window's edge.
Lines tiles(int top) {
    Lines lines;
    // The last start is 34 * 7 = 238. One row is enough for the expectation: from 97 the 90 pixel
    // rows reach 186.
    for (int x = 0; x <= 238; x += 7) {
        lines.push_back("bitblt " + std::to_string(x) + "," + std::to_string(top) +
                        " 7x90 from 0,0 rop=SRCCOPY");
    }
    return lines;
}

std::string textLine(std::u16string_view text) {
    // The rectangle is fixed to the fixture's layout, with graphTop 97 and graphBottom 196. A test
    // that moves those edges cannot use this helper.
    return "drawtext " + ce::recording::quote(text) + " rect=0,117,239,194 format=0xcc0 bk=opaque";
}

struct TextViewCase {
    const char* name;
    bool loadExample;
    std::int32_t viewMode;
    GraphKind graphKind;
    enum { Statistics, CostsTable, EconomyTable } text;
};

void PrintTo(const TextViewCase& c, std::ostream* os) { *os << c.name; }

class TextView : public testing::DisplayFixture,
                 public ::testing::WithParamInterface<TextViewCase> {};

TEST_P(TextView, DrawsItsTextOverTheTiles) {
    const TextViewCase& c = GetParam();
    if (c.loadExample) loadFile("graph_example.txt");
    view(c.viewMode, c.graphKind);
    TableText table;
    if (c.text == TextViewCase::CostsTable) {
        formatCostsTable(app.model.statistics, app.model.book.logbook, app.model.book.header, table);
    } else if (c.text == TextViewCase::EconomyTable) {
        formatEconomyTable(app.model.statistics, app.model.book.header, table);
    }
    Lines expected = {kGraphFont};
    const Lines tileLines = tiles(97);
    expected.insert(expected.end(), tileLines.begin(), tileLines.end());
    expected.push_back(textLine(c.text == TextViewCase::Statistics ? app.model.statisticsText.view()
                                                                   : table.view()));
    EXPECT_EQ(paintGraphArea(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextView,
    ::testing::Values(
        TextViewCase{"EmptyLogbookInAGraphView", false, VIEW_BY_TIME, GraphKind::Costs, TextViewCase::Statistics},
        TextViewCase{"NoGraphChosen", true, VIEW_BY_DISTANCE, GraphKind::None, TextViewCase::Statistics},
        TextViewCase{"CostsTable", true, VIEW_TABLE, GraphKind::Costs, TextViewCase::CostsTable},
        TextViewCase{"EconomyTable", true, VIEW_TABLE, GraphKind::Economy, TextViewCase::EconomyTable}),
    [](const ::testing::TestParamInfo<TextViewCase>& info) { return std::string(info.param.name); });

class Contents : public testing::DisplayFixture {};

TEST_F(Contents, TheKeypadComesLastAtItsTop) {
    app.view.layout.layoutCursor = 62;  // no toolbar
    setGraphArea(app.view.layout);
    const Lines lines = paint();
    const Lines expected = {
        "fillrect 0,170,240,260 color=80ff80",
        "polyline 0,170 240,170 pen=2 color=000000",
        "polyline 0,200 240,200 pen=2 color=000000",
        "polyline 0,230 240,230 pen=2 color=000000",
        "polyline 0,260 240,260 pen=2 color=000000",
        "polyline 0,170 0,260 pen=2 color=000000",
        "polyline 60,170 60,260 pen=2 color=000000",
        "polyline 120,170 120,260 pen=2 color=000000",
        "polyline 180,170 180,260 pen=2 color=000000",
        "polyline 240,170 240,260 pen=2 color=000000",
        "selectfont \"Tahoma\" height=34 weight=400",
        "drawtext \" 1     2     3    <-\" rect=0,170,239,200 format=0x25 bk=transparent",
        "drawtext \"4     5     6     0\" rect=0,200,239,230 format=0x25 bk=transparent",
        "drawtext \"7     8     9     .\" rect=0,230,239,260 format=0x25 bk=transparent",
        "restoredc 2",  // the keypad's objects deselected before they are deleted
        "restoredc 1",  // and the paint's
    };
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(Lines(lines.end() - static_cast<long>(expected.size()), lines.end()), expected);
}

// The paint hands the context back as it found it: its first pen and font selected, so
// that every pen, font and brush of the paint could be deleted, and its own background mode.
TEST_F(Contents, GivesTheContextItsFirstPenAndFontBack) {
    loadFile("graph_example.txt");
    view(VIEW_BY_TIME, GraphKind::Economy);
    const ce::HDC hdc = ce::CreateCompatibleDC(nullptr);
    const ce::HGDIOBJ pen = ce::GetCurrentObject(hdc, ce::GdiKind::Pen);
    const ce::HGDIOBJ font = ce::GetCurrentObject(hdc, ce::GdiKind::Font);
    paintWindowContents(app.model, app.view, app.handles.tileDC, hdc);
    EXPECT_EQ(ce::GetCurrentObject(hdc, ce::GdiKind::Pen), pen);
    EXPECT_EQ(ce::GetCurrentObject(hdc, ce::GdiKind::Font), font);
    EXPECT_EQ(ce::GetBkMode(hdc), ce::OPAQUE);
    ce::DeleteDC(hdc);
}

// Bitmap 141 as the resource loader gives it: a grey ring on top, near-white paper with pale
// blue rules six or seven rows apart, pale blue in the two leftmost columns.
TEST(TileBitmap, IsRuledNotepadPaper) {
    // The tile can be loaded by its number only once the resources are registered; the last line
    // of the test clears them again.
    registerResources();
    const ce::HBITMAP tile = ce::LoadBitmapW(nullptr, ce::MAKEINTRESOURCEW(IDB_TILE));
    ASSERT_NE(tile, nullptr);
    ce::SIZE size;
    ce::GetBitmapSize(tile, &size);
    EXPECT_EQ(size, (ce::SIZE{7, 90}));
    const ce::HDC dc = ce::CreateCompatibleDC(nullptr);
    const ce::HGDIOBJ previous = ce::SelectObject(dc, tile);

    // Equal channels alone would also accept white, so the upper limit keeps the near-white paper
    // out of the ring's count.
    auto grey = [](ce::COLORREF c) {
        return ce::GetRValue(c) == ce::GetGValue(c) && ce::GetGValue(c) == ce::GetBValue(c) &&
               ce::GetRValue(c) < 0xC0;
    };
    // Blue must exceed red, which rules out white and every grey, and red must be high, which
    // rules out dark blues.
    auto paleBlue = [](ce::COLORREF c) {
        return ce::GetBValue(c) > ce::GetRValue(c) && ce::GetRValue(c) >= 0xA0;
    };
    int ringPixels = 0;
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 7; ++x) ringPixels += grey(ce::GetPixel(dc, x, y)) ? 1 : 0;
    }
    // The ring's shape is left open: 14 grey pixels among the 98 of the top 14 rows are enough.
    EXPECT_GE(ringPixels, 14);
    // -1 means that no rule has been met yet, so the first one found has no distance to check.
    int previousRule = -1;
    for (int y = 14; y < 90; ++y) {
        EXPECT_TRUE(paleBlue(ce::GetPixel(dc, 0, y)) && paleBlue(ce::GetPixel(dc, 1, y))) << y;
        // Column 4 stands for the whole row, since the two leftmost columns are blue in every row
        // here and would hide the rules.
        const ce::COLORREF paper = ce::GetPixel(dc, 4, y);
        if (paleBlue(paper)) {
            if (previousRule >= 0) {
                EXPECT_TRUE(y - previousRule == 6 || y - previousRule == 7) << y;
            }
            previousRule = y;
        } else {
            EXPECT_GE(ce::GetRValue(paper), 0xF0) << y;
            EXPECT_GE(ce::GetBValue(paper), 0xF0) << y;
        }
    }
    // Makes sure the rules go on to the lower end of the tile. It also fails when none was found,
    // a case in which the distance check above would never have run.
    EXPECT_GE(previousRule, 80);
    ce::SelectObject(dc, previous);
    ce::DeleteObject(tile);
    ce::DeleteDC(dc);
    ce::ClearResources();
}

}  // namespace
}  // namespace odovo
