/*
 * Checks the text log that a device context writes while it is being recorded. StartRecording ties
 * a vector of strings to the context, successful drawing calls append one line while still
 * painting, and StopRecording ends the log, so the vector has to live until then. Most state
 * changes get no line of their own; their effect shows up in the lines of later drawing calls.
 * Text passes through recording::quote, which is also tested alone.
 */
#include <gtest/gtest.h>

#include "platform/gdi/tahoma.h"
#include "platform/gdi/recording.h"
#include "support/canvas.h"

namespace ce {
namespace {

using Lines = std::vector<std::string>;

TEST(Recording, WritesOneStableLinePerOperationWhileStillDrawing) {
    test::Canvas canvas(240, 320);
    HDC tiles = CreateCompatibleDC(nullptr);
    Lines lines;
    StartRecording(canvas.dc(), &lines);
    HFONT font = tahomaFont(-12);
    HFONT oldFont = SelectObject(canvas.dc(), font);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0x80, 0xFF, 0x80));
    HPEN oldPen = SelectObject(canvas.dc(), pen);
    const POINT average[2] = {{0, 151}, {239, 151}};
    Polyline(canvas.dc(), average, 2);
    // Selecting a pen adds no line. The next polyline shows the change instead, going from pen=2
    // color=80ff80 to the default pen=1 color=000000.
    SelectObject(canvas.dc(), oldPen);
    const POINT bar[4] = {{239, 189}, {239, 104}, {102, 104}, {102, 189}};
    Polyline(canvas.dc(), bar, 4);
    SetBkMode(canvas.dc(), OPAQUE);
    RECT legend{80, 142, 239, 176};
    DrawTextW(canvas.dc(), u"\u00F8 7.5 l/100km", -1, &legend, DT_SINGLELINE);
    SetBkMode(canvas.dc(), TRANSPARENT);
    RECT stats{0, 117, 239, 194};
    DrawTextW(canvas.dc(), u"\tA \"q\"\\\r\n\x01", -1, &stats, 0xCC0);
    BitBlt(canvas.dc(), 0, 97, 7, 90, tiles, 0, 0, SRCCOPY);
    HBRUSH green = CreateSolidBrush(RGB(0x80, 0xFF, 0x80));
    RECT keypad{0, 204, 240, 294};
    FillRect(canvas.dc(), &keypad, green);
    PatBlt(canvas.dc(), 118, 264, 60, 30, BLACKNESS);
    // Moving is not recorded either; the start point 1,2 appears in the line that LineTo writes.
    MoveToEx(canvas.dc(), 1, 2, nullptr);
    LineTo(canvas.dc(), 3, 4);
    SetTextColor(canvas.dc(), RGB(255, 255, 255));
    SetBkColor(canvas.dc(), 0);
    SetBkMode(canvas.dc(), OPAQUE);
    // The count is in UTF-16 units, so this single character needs 2. It is logged as four UTF-8
    // bytes.
    TextOutW(canvas.dc(), 5, 6, u"\U0001F600", 2);
    SelectObject(canvas.dc(), static_cast<HPEN>(GetStockObject(NULL_PEN)));
    Rectangle(canvas.dc(), 1, 2, 3, 4);
    StopRecording(canvas.dc());
    const RECT corner{0, 0, 1, 1};
    FillRect(canvas.dc(), &corner, green);  // not recorded any more
    const Lines expected = {
        "selectfont \"Tahoma\" height=-12 weight=400",
        "polyline 0,151 239,151 pen=2 color=80ff80",
        "polyline 239,189 239,104 102,104 102,189 pen=1 color=000000",
        "drawtext \"\xC3\xB8 7.5 l/100km\" rect=80,142,239,176 format=0x20 bk=opaque",
        "drawtext \"\\tA \\\"q\\\"\\\\\\r\\n\\u{0001}\" rect=0,117,239,194 format=0xcc0 bk=transparent",
        "bitblt 0,97 7x90 from 0,0 rop=SRCCOPY",
        "fillrect 0,204,240,294 color=80ff80",
        "patblt 118,264 60x30 rop=BLACKNESS",
        "lineto 1,2 3,4 pen=1 color=000000",
        "textout 5,6 \"\xF0\x9F\x98\x80\" bk=opaque text=ffffff bkcolor=000000",
        "rectangle 1,2,3,4 pen=null brush=ffffff",
    };
    EXPECT_EQ(lines, expected);
    // Drawing happened as well.
    EXPECT_EQ(canvas.at(10, 150), RGB(0x80, 0xFF, 0x80));
    // The black bar's right side runs down column 239 and was drawn after the green line. The
    // opaque legend text cannot cover it, as its rectangle ends before column 239.
    EXPECT_EQ(canvas.at(239, 150), 0u);
    EXPECT_EQ(canvas.at(130, 280), 0u);
    SelectObject(canvas.dc(), oldFont);
    DeleteObject(font);
    DeleteObject(pen);
    DeleteObject(green);
    DeleteDC(tiles);
}

TEST(Recording, QuotesTextAsUtf8AndEscapesWhatUtf8CannotShow) {
    struct Case {
        std::u16string text;
        std::string quoted;
    };
    // In the last case a high surrogate is followed by another high one, so the first is escaped
    // alone and the second still pairs with DE00 to form U+1F600.
    const Case cases[] = {
        {u"\u20AC \u00FC", "\"\xE2\x82\xAC \xC3\xBC\""},
        {u"\U0001F600", "\"\xF0\x9F\x98\x80\""},
        {u"\x7F", "\"\\u{007F}\""},
        // Lone surrogates, which UTF-8 cannot hold, stay visible as escapes.
        {std::u16string{u'a', char16_t{0xD800}}, "\"a\\u{D800}\""},
        {std::u16string{char16_t{0xDC00}, u'b'}, "\"\\u{DC00}b\""},
        {std::u16string{char16_t{0xD83D}, char16_t{0xD83D}, char16_t{0xDE00}}, "\"\\u{D83D}\xF0\x9F\x98\x80\""},
    };
    for (const Case& c : cases) EXPECT_EQ(recording::quote(c.text), c.quoted);
}

}  // namespace
}  // namespace ce
