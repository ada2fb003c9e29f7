/*
 * Checks DrawTextW: tab stops, line and word breaks, alignment, clipping, measuring, prefixes and
 * colours. Positions are derived from the font's own metrics and extents, so few pixel numbers are
 * fixed. Many tests draw the same text on a second sheet with TextOutW at the position worked out
 * by hand and require identical rows. That makes TextOutW and GetTextExtentPoint32W the yardstick:
 * an error in them would show up here as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/canvas.h"
#include "platform/gdi/tahoma.h"

namespace ce {
namespace {

using Rows = std::vector<std::string>;
// The value is 0x40 | 0x80 | 12 << 8: with DT_TABSTOP set, the second byte holds the tab size.
constexpr UINT kStatisticsFormat = 0xCC0;  // DT_EXPANDTABS | DT_TABSTOP, tab size 12

// A canvas with the graph font (Tahoma -12) or another selected, in TRANSPARENT mode.
class DrawTextTest : public ::testing::Test {
protected:
    // Owns its font and keeps it selected for its whole life. The destructor's body runs before
    // canvas is destroyed, so the context is still valid when the old font goes back.
    struct Sheet {
        explicit Sheet(LONG height = -12, int width = 240, int rows = 60) : canvas(width, rows) {
            font = tahomaFont(height);
            old = SelectObject(canvas.dc(), font);
            SetBkMode(canvas.dc(), TRANSPARENT);
        }
        ~Sheet() {
            SelectObject(canvas.dc(), old);
            DeleteObject(font);
        }
        HDC dc() const { return canvas.dc(); }
        TEXTMETRICW metrics() const {
            TEXTMETRICW tm;
            GetTextMetricsW(canvas.dc(), &tm);
            return tm;
        }
        // Width in pixels of s as one plain line: tabs, breaks and '&' get none of DrawTextW's
        // treatment, so pass only text without them.
        int extent(const std::u16string& s) const {
            SIZE size;
            GetTextExtentPoint32W(canvas.dc(), s.data(), static_cast<int>(s.size()), &size);
            return size.cx;
        }
        test::Canvas canvas;
        HFONT font;
        HFONT old;
    };

    // Draws on a new sheet at each call, so results never add up. rect is a copy because DrawTextW
    // takes it by pointer and may change it.
    static RECT inkOfDrawText(const std::u16string& text, UINT format, RECT rect = RECT{0, 0, 240, 60}) {
        Sheet sheet;
        DrawTextW(sheet.dc(), text.c_str(), -1, &rect, format);
        return sheet.canvas.ink();
    }
};

TEST_F(DrawTextTest, TabsStopAtMultiplesOfTheTabSizeInAverageWidths) {
    Sheet sheet;
    const int ave = sheet.metrics().tmAveCharWidth;
    // The ink of X does not have to start at column 0, so its own offset is measured first and
    // added to the tab distances.
    const LONG plain = inkOfDrawText(u"X", kStatisticsFormat).left;
    EXPECT_EQ(inkOfDrawText(u"\tX", kStatisticsFormat).left, plain + 12 * ave);
    // A tab goes to the next stop rather than adding a fixed width: the "ab" before it does not
    // move the X.
    EXPECT_EQ(inkOfDrawText(u"ab\tX", kStatisticsFormat).right, inkOfDrawText(u"\tX", kStatisticsFormat).right);
    EXPECT_EQ(inkOfDrawText(u"\t\tX", kStatisticsFormat).left, plain + 24 * ave);
    // Without a tab size the stops are 8 average widths apart; without expansion a tab is nothing.
    EXPECT_EQ(inkOfDrawText(u"\tX", DT_EXPANDTABS).left, plain + 8 * ave);
    EXPECT_EQ(inkOfDrawText(u"\tX", DT_LEFT).left, plain);
}

TEST_F(DrawTextTest, StatisticsFormatDrawsLinesIntoItsRectangleAndClips) {
    // The statistics view: (0, 117, 239, 194) with 0xCC0, whose tab size bits are not
    // DT_CALCRECT and DT_NOPREFIX.
    test::Canvas canvas(240, 320);
    HFONT font = tahomaFont(-12);
    HFONT old = SelectObject(canvas.dc(), font);
    // The background mode is left at opaque here, unlike in Sheet, so the red cells count as ink
    // and show how far they reach.
    SetBkColor(canvas.dc(), RGB(255, 0, 0));  // to see the cells
    RECT rect{0, 117, 239, 194};
    std::u16string text;
    for (int i = 0; i < 8; ++i) text += u"\tLine WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\r\n";
    const int height = DrawTextW(canvas.dc(), text.c_str(), -1, &rect, kStatisticsFormat);
    // All eight lines count, 112 pixels, although the rectangle is only 77 high. The last line
    // break does not start a ninth.
    EXPECT_EQ(height, 8 * 14);
    EXPECT_EQ(rect, (RECT{0, 117, 239, 194}));  // not measured
    EXPECT_EQ(canvas.ink(), (RECT{0, 117, 239, 194}));  // opaque cells, cut at the rectangle
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
}

TEST_F(DrawTextTest, CentredSingleLineSitsWhereTextOutPutsItsCell) {
    // The keypad: a 34-pixel cell centred in a 239 x 30 row.
    const std::u16string label = u" 1     2     3    <-";
    Sheet centred(34, 240, 40);
    RECT row{0, 5, 239, 35};
    const int result = DrawTextW(centred.dc(), label.c_str(), -1, &row, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    const int width = centred.extent(label);
    const int x = (239 - width) / 2;
    // The cell is higher than the row, so it starts above it: 5 + (-4) / 2 = 3. It ends at 37 and
    // loses two pixel rows at either end to the clip.
    const int y = 5 + (30 - 34) / 2;
    // The result is the distance from the rectangle's top to the bottom of the text, here 3 - 5 +
    // 34 = 32, not the text height.
    EXPECT_EQ(result, y - 5 + 34);
    Sheet reference(34, 240, 40);
    // DrawTextW clips to its rectangle by itself; TextOutW needs the same clip set by hand for the
    // rows to match.
    IntersectClipRect(reference.dc(), 0, 5, 239, 35);
    TextOutW(reference.dc(), x, y, label.c_str(), static_cast<int>(label.size()));
    EXPECT_EQ(centred.canvas.rows(), reference.canvas.rows());
    // Two blank canvases would also compare equal, so this makes sure that something was drawn.
    EXPECT_GT(centred.canvas.count(0), 0);
    EXPECT_GT(x, 0);
}

TEST_F(DrawTextTest, RightAndBottomAlignment) {
    Sheet sheet;
    const int width = sheet.extent(u"Ab");
    const int height = sheet.metrics().tmHeight;
    RECT rect{10, 10, 100, 50};
    DrawTextW(sheet.dc(), u"Ab", -1, &rect, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
    Sheet reference;
    // Right and bottom are exclusive edges: the cell ends just before column 100 and row 50.
    TextOutW(reference.dc(), 100 - width, 50 - height, u"Ab", 2);
    EXPECT_EQ(sheet.canvas.rows(), reference.canvas.rows());
}

TEST_F(DrawTextTest, LinesBreakAtCrLfCrAndLf) {
    Sheet sheet;
    const int h = sheet.metrics().tmHeight;
    RECT rect{0, 0, 240, 60};
    // CR LF counts as one break, not two, so three breaks make four lines.
    EXPECT_EQ(DrawTextW(sheet.dc(), u"A\r\nB\rC\nD", -1, &rect, 0), 4 * h);
    Sheet reference;
    const char16_t* lines[] = {u"A", u"B", u"C", u"D"};
    for (int i = 0; i < 4; ++i) TextOutW(reference.dc(), 0, i * h, lines[i], 1);
    EXPECT_EQ(sheet.canvas.rows(), reference.canvas.rows());
    // A final break starts no further line; an empty line between two breaks counts.
    EXPECT_EQ(DrawTextW(sheet.dc(), u"A\r\n", -1, &rect, 0), h);
    EXPECT_EQ(DrawTextW(sheet.dc(), u"A\n\nB", -1, &rect, 0), 3 * h);
    EXPECT_EQ(DrawTextW(sheet.dc(), u"A\nB", 1, &rect, 0), h);  // count limits the text
    // With DT_SINGLELINE the break characters start no new line.
    EXPECT_EQ(DrawTextW(sheet.dc(), u"A\r\nB", -1, &rect, DT_SINGLELINE), h);
}

TEST_F(DrawTextTest, OpaqueFillsEachLinesCellWithTheBackground) {
    Sheet sheet;
    SetBkMode(sheet.dc(), OPAQUE);
    SetBkColor(sheet.dc(), RGB(255, 0, 0));
    const int h = sheet.metrics().tmHeight;
    const int ave = sheet.metrics().tmAveCharWidth;
    // The cell of the first line spans the tab gap as well: "c" starts at the stop 12 average
    // widths in.
    const int first = 12 * ave + sheet.extent(u"c");
    const int second = sheet.extent(u"x");
    RECT rect{0, 0, 240, 60};
    DrawTextW(sheet.dc(), u"ab\tc\nx", -1, &rect, kStatisticsFormat);
    for (int y = 0; y < 2 * h + 2; ++y) {
        // The width expected to be filled in this pixel row. Below the second line it is 0, so
        // column 0 itself must be white.
        const int cell = y < h ? first : y < 2 * h ? second : 0;
        if (cell > 0) {
            // The last column of the cell may hold a glyph's pixel instead of the background, so
            // the test only asks that it is not white.
            EXPECT_NE(sheet.canvas.at(cell - 1, y), RGB(255, 255, 255)) << y;
        }
        EXPECT_EQ(sheet.canvas.at(cell, y), RGB(255, 255, 255)) << y;
    }
}

TEST_F(DrawTextTest, EverythingIsClippedToTheRectangleUnlessNoClip) {
    // Only 17 x 7 pixels, smaller than the text both ways, so both the right and the bottom edge
    // have something to cut.
    const RECT rect{3, 2, 20, 9};
    const RECT clipped = inkOfDrawText(u"WWWWWWWW\nWWWW", 0, rect);
    EXPECT_GE(clipped.left, rect.left);
    EXPECT_GE(clipped.top, rect.top);
    EXPECT_LE(clipped.right, rect.right);
    EXPECT_LE(clipped.bottom, rect.bottom);
    const RECT free = inkOfDrawText(u"WWWWWWWW\nWWWW", DT_NOCLIP, rect);
    EXPECT_GT(free.right, rect.right);
    EXPECT_GT(free.bottom, rect.bottom);
}

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
    Sheet sheet;
    const int h = sheet.metrics().tmHeight;
    const int ave = sheet.metrics().tmAveCharWidth;
    // Left and top are kept; right and bottom are results, and the 1 x 1 size passed in does not
    // limit the text.
    RECT rect{5, 7, 6, 8};
    const int result = DrawTextW(sheet.dc(), u"abc\r\nlong\tx", -1, &rect, DT_CALCRECT | DT_EXPANDTABS);
    EXPECT_EQ(result, 2 * h);
    // The second line is the wider one: "long" ends before the first default stop, so x starts at
    // 8 average widths.
    EXPECT_EQ(rect, (RECT{5, 7, 5 + 8 * ave + sheet.extent(u"x"), 7 + 2 * h}));
    EXPECT_EQ(sheet.canvas.ink(), RECT{});

    // With word breaks the rectangle's width bounds the lines.
    const int word = sheet.extent(u"word");
    // Room for one word, a space and a single letter, so a second word never fits and three lines
    // result. The measured right edge then shrinks to the word, without the space at the break.
    RECT narrow{0, 0, word + sheet.extent(u" w"), 0};
    EXPECT_EQ(DrawTextW(sheet.dc(), u"word word word", -1, &narrow, DT_CALCRECT | DT_WORDBREAK), 3 * h);
    EXPECT_EQ(narrow.right, word);
    RECT empty{0, 0, 50, 50};
    EXPECT_EQ(DrawTextW(sheet.dc(), u"", -1, &empty, DT_CALCRECT), 0);
    // Empty text has no lines, so the rectangle collapses onto its left top corner.
    EXPECT_EQ(empty, (RECT{0, 0, 0, 0}));
}

TEST_F(DrawTextTest, WordBreakWrapsBetweenWordsAndKeepsLongWordsWhole) {
    Sheet sheet;
    const int h = sheet.metrics().tmHeight;
    // Exactly as wide as "one two": a line that just fits must not break.
    const int width = sheet.extent(u"one two");
    RECT rect{0, 0, width, 60};
    EXPECT_EQ(DrawTextW(sheet.dc(), u"one two three", -1, &rect, DT_WORDBREAK), 2 * h);
    Sheet reference;
    TextOutW(reference.dc(), 0, 0, u"one two", 7);
    TextOutW(reference.dc(), 0, h, u"three", 5);
    IntersectClipRect(reference.dc(), 0, 0, width, 60);
    EXPECT_EQ(sheet.canvas.rows(), reference.canvas.rows());
    // Narrower than either word. Words are not split, so the measured width grows to the wider of
    // the two.
    RECT tiny{0, 0, 4, 60};
    EXPECT_EQ(DrawTextW(sheet.dc(), u"long words", -1, &tiny, DT_WORDBREAK | DT_CALCRECT), 2 * h);
    EXPECT_EQ(tiny.right, sheet.extent(u"words") > sheet.extent(u"long") ? sheet.extent(u"words") : sheet.extent(u"long"));
}

TEST_F(DrawTextTest, AmpersandUnderlinesTheNextCharacterUnlessNoPrefix) {
    const int baseline = [] {
        Sheet s;
        return static_cast<int>(s.metrics().tmAscent);
    }();
    Sheet prefixed;
    RECT rect{0, 0, 240, 60};
    DrawTextW(prefixed.dc(), u"&File", -1, &rect, 0);
    Sheet plain;
    TextOutW(plain.dc(), 0, 0, u"File", 4);
    const Rows a = prefixed.canvas.rows();
    const Rows b = plain.canvas.rows();
    // Down to and including row tmAscent the pictures must agree, so the '&' takes up no width and
    // the underline lies further down.
    for (int y = 0; y <= baseline; ++y) EXPECT_EQ(a[static_cast<std::size_t>(y)], b[static_cast<std::size_t>(y)]) << y;
    EXPECT_GT(prefixed.canvas.count(0), plain.canvas.count(0));  // the underline
    const int f = plain.extent(u"F");
    // The underline may reach to the end of F's cell but must not run on under the following
    // letters.
    EXPECT_EQ(prefixed.canvas.ink().right, std::max<LONG>(plain.canvas.ink().right, f));

    Sheet amp;
    // A doubled '&' draws one and underlines nothing.
    DrawTextW(amp.dc(), u"a&&b", -1, &rect, 0);
    Sheet ampPlain;
    TextOutW(ampPlain.dc(), 0, 0, u"a&b", 3);
    EXPECT_EQ(amp.canvas.rows(), ampPlain.canvas.rows());

    Sheet raw;
    DrawTextW(raw.dc(), u"&File", -1, &rect, DT_NOPREFIX);
    Sheet rawPlain;
    TextOutW(rawPlain.dc(), 0, 0, u"&File", 5);
    EXPECT_EQ(raw.canvas.rows(), rawPlain.canvas.rows());
}

TEST_F(DrawTextTest, TextColourIsUsed) {
    Sheet sheet;
    SetTextColor(sheet.dc(), RGB(0, 0, 255));
    RECT rect{0, 0, 240, 60};
    DrawTextW(sheet.dc(), u"Blue", -1, &rect, 0);
    // No pixel may be left in black, the default text colour.
    EXPECT_EQ(sheet.canvas.count(0), 0);
    EXPECT_GT(sheet.canvas.count(RGB(0, 0, 255)), 0);
}

}  // namespace
}  // namespace ce
