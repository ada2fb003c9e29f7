/*
 * Checks text measuring and text output through the DC of a small test canvas: font metrics,
 * dialog base units, string extents, background modes, clipping and the text colour state. Each
 * test makes its own canvas, so no DC state passes from one to the next. Tests that need a certain
 * font select it and put the old one back before deleting it. Painted pixels are compared with
 * rectangles, either measured through the same DC or passed to the call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <cstdlib>

#include "support/canvas.h"
#include "platform/gdi/tahoma.h"

namespace ce {
namespace {

// A requested height with the metrics expected for it. In each row of the table height is ascent
// plus descent, and height minus internalLeading is the character height: 13 - 2 = 11 for -11, and
// 34 - 6 = 28 for the cell height 34.
struct MetricsCase {
    LONG lfHeight;
    LONG height, ascent, descent, internalLeading;
};

class FontMetrics : public ::testing::TestWithParam<MetricsCase> {};

TEST_P(FontMetrics, FollowTheWinAscentAndDescent) {
    const MetricsCase& c = GetParam();
    test::Canvas canvas(1, 1);
    HFONT font = tahomaFont(c.lfHeight);
    HFONT old = SelectObject(canvas.dc(), font);
    TEXTMETRICW tm;
    ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, c.height);
    EXPECT_EQ(tm.tmAscent, c.ascent);
    EXPECT_EQ(tm.tmDescent, c.descent);
    EXPECT_EQ(tm.tmInternalLeading, c.internalLeading);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
}

// Negative heights are character heights, positive ones cell heights: -16 and 19 are the
// same font; the keypad's 34 is a 28-pixel character in a 34-pixel cell.
INSTANTIATE_TEST_SUITE_P(
    Gdi, FontMetrics,
    ::testing::Values(MetricsCase{-11, 13, 11, 2, 2}, MetricsCase{-12, 14, 12, 2, 2},
                      MetricsCase{-16, 19, 16, 3, 3}, MetricsCase{19, 19, 16, 3, 3},
                      MetricsCase{16, 16, 13, 3, 3}, MetricsCase{34, 34, 28, 6, 6}),
    [](const ::testing::TestParamInfo<MetricsCase>& info) {
        // gtest allows letters, digits and underscores in these names, so the sign becomes a word:
        // -16 gives Character16 and 16 gives Cell16, which also keeps the two apart.
        const LONG h = info.param.lfHeight;
        return (h < 0 ? "Character" : "Cell") + std::to_string(h < 0 ? -h : h);
    });

TEST(FontMetrics, DialogBaseUnitsOfTahomaTwelvePointGiveTheEntryBarSize) {
    // 12 point at 96 dpi is a character height of 16; the bar is 108 x 26 dialog units.
    test::Canvas canvas(1, 1);
    HFONT font = tahomaFont(-16);
    HFONT old = SelectObject(canvas.dc(), font);
    const SIZE base = GetFontDialogBaseUnits(canvas.dc());
    TEXTMETRICW tm;
    GetTextMetricsW(canvas.dc(), &tm);
    EXPECT_EQ(base.cy, tm.tmHeight);
    // A horizontal dialog unit is a quarter of the base width, a vertical one an eighth of the
    // base height. With a height of 19, 26 * 19 + 4 = 498 and 498 / 8 = 62; without the 4 that
    // rounds to the nearest, 494 / 8 would give 61.
    const int width = 108 * base.cx / 4;
    const int height = (26 * base.cy + 4) / 8;
    // 108 units are 27 base widths, so the tolerance still fixes the base width: 9 gives 243 and
    // passes, while 8 gives 216 and 10 gives 270.
    EXPECT_LE(std::abs(width - 240), 4) << width;
    EXPECT_EQ(height, 62);
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
}

TEST(FontMetrics, DialogBaseUnitsOfTahomaEightPoint) {
    test::Canvas canvas(1, 1);
    HFONT font = tahomaFont(-11);
    HFONT old = SelectObject(canvas.dc(), font);
    EXPECT_EQ(GetFontDialogBaseUnits(canvas.dc()), (SIZE{6, 13}));
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
}

TEST(FontMetrics, BoldIsWiderAndReportsItsWeight) {
    test::Canvas canvas(1, 1);
    HFONT regular = tahomaFont(-12);
    HFONT bold = tahomaFont(-12, FW_BOLD);
    SIZE r, b;
    HFONT old = SelectObject(canvas.dc(), regular);
    GetTextExtentPoint32W(canvas.dc(), u"Economy", 7, &r);
    // The regular font leaves the DC here, while old still holds the canvas's first font. Putting
    // that one back at the end frees both created fonts for deletion.
    SelectObject(canvas.dc(), bold);
    GetTextExtentPoint32W(canvas.dc(), u"Economy", 7, &b);
    TEXTMETRICW tm;
    GetTextMetricsW(canvas.dc(), &tm);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_GT(b.cx, r.cx);
    EXPECT_EQ(b.cy, r.cy);
    SelectObject(canvas.dc(), old);
    DeleteObject(regular);
    DeleteObject(bold);
}

TEST(TextExtent, SumsAdvancesAndReportsWhatFits) {
    test::Canvas canvas(1, 1);
    SIZE whole, a, ab;
    GetTextExtentPoint32W(canvas.dc(), u"abc", 3, &whole);
    GetTextExtentPoint32W(canvas.dc(), u"a", 1, &a);
    GetTextExtentPoint32W(canvas.dc(), u"ab", 2, &ab);
    int fit = -1;
    int partial[3] = {};
    SIZE size;
    // The limit is exactly the width of "ab", so this also checks that an exact fit counts. The
    // partial widths are filled in past the limit too, and size covers the whole string rather
    // than the part that fits.
    ASSERT_TRUE(GetTextExtentExPointW(canvas.dc(), u"abc", 3, ab.cx, &fit, partial, &size));
    EXPECT_EQ(fit, 2);
    EXPECT_EQ(partial[0], a.cx);
    EXPECT_EQ(partial[1], ab.cx);
    EXPECT_EQ(partial[2], whole.cx);
    EXPECT_EQ(size, whole);
    // Empty text has no width but keeps the height of a line.
    GetTextExtentPoint32W(canvas.dc(), u"", 0, &size);
    EXPECT_EQ(size.cx, 0);
    EXPECT_GT(size.cy, 0);
}

TEST(TextOut, OpaqueFillsTheCellTransparentOnlyInks) {
    test::Canvas canvas(40, 20);
    SetBkColor(canvas.dc(), RGB(255, 0, 0));
    // The background mode is left at its default, OPAQUE, so the whole text cell is painted: the
    // ink must be the measured extent moved to (2, 3).
    TextOutW(canvas.dc(), 2, 3, u"Hi", 2);
    SIZE extent;
    GetTextExtentPoint32W(canvas.dc(), u"Hi", 2, &extent);
    EXPECT_EQ(canvas.ink(), (RECT{2, 3, 2 + extent.cx, 3 + extent.cy}));
    EXPECT_GT(canvas.count(RGB(255, 0, 0)), 0);
    EXPECT_GT(canvas.count(0), 0);

    test::Canvas clear(40, 20);
    SetBkMode(clear.dc(), TRANSPARENT);
    TextOutW(clear.dc(), 2, 3, u"Hi", 2);
    const RECT ink = clear.ink();
    EXPECT_GE(ink.left, 2);
    EXPECT_GT(ink.top, 3);  // the internal leading stays blank
    EXPECT_EQ(clear.count(RGB(255, 0, 0)), 0);
}

TEST(ExtTextOut, ClipsToItsRectangleAndFillsIt) {
    test::Canvas canvas(40, 20);
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetBkColor(canvas.dc(), RGB(0, 0, 255));
    const RECT r{0, 0, 6, 20};
    // The mode is TRANSPARENT, so the blue must come from ETO_OPAQUE. Ink equal to r shows both
    // effects at once: the fill reaches every edge, and no glyph pixel passes the right edge at 6.
    ExtTextOutW(canvas.dc(), 0, 0, ETO_OPAQUE | ETO_CLIPPED, &r, u"WWWW", 4, nullptr);
    EXPECT_EQ(canvas.ink(), r);
    EXPECT_GT(canvas.count(0), 0);
}

TEST(TextColour, SetAndGetReturnThePreviousValues) {
    test::Canvas canvas(1, 1);
    EXPECT_EQ(GetBkMode(canvas.dc()), OPAQUE);
    EXPECT_EQ(SetBkMode(canvas.dc(), TRANSPARENT), OPAQUE);
    // 7 is not a background mode: the call returns 0 and must leave TRANSPARENT in place, which
    // the next line checks.
    EXPECT_EQ(SetBkMode(canvas.dc(), 7), 0);
    EXPECT_EQ(GetBkMode(canvas.dc()), TRANSPARENT);
    EXPECT_EQ(SetTextColor(canvas.dc(), RGB(1, 2, 3)), 0u);
    EXPECT_EQ(GetTextColor(canvas.dc()), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(canvas.dc(), 0), RGB(255, 255, 255));
    EXPECT_EQ(GetBkColor(canvas.dc()), 0u);
}

}  // namespace
}  // namespace ce
