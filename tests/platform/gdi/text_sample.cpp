// Draws sample text in the program's fonts into a PNG, for looking at the rendering:
// gdi_text_sample OUT.png [SCALE]
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/gdi/tahoma.h"
#include "platform/gdi/gdi.h"
#include "support/canvas.h"
#include "support/png_writer.h"

using namespace ce;

// Returns 2 without an output path, 1 when the PNG cannot be written and 0 otherwise. The page is
// drawn once at 240 x 320 and enlarged afterwards, so SCALE changes the size of the pixels and not
// the layout.
int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const int scale = argc > 2 ? std::atoi(argv[2]) : 3;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(dc, 240, 320);
    // The DC's first bitmap is kept so that it can go back before bm is deleted; GDI does not
    // delete a bitmap that is still selected.
    HGDIOBJ old = SelectObject(dc, bm);
    RECT all{0, 0, 240, 320};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    struct Sample { LONG height; LONG weight; const char16_t* text; };
    const Sample samples[] = {
        {-12, FW_NORMAL, u"STATISTIC for Golf 1.6\r\n 27 entries/421 days\r\n\tNot enough entries\r\nø 7.5 l/100km  0.08 €/km"},
        {-11, FW_NORMAL, u"Odovo 1.7  Quit  Info  2003/01/26"},
        {-16, FW_NORMAL, u"Tahoma 12 pt: 001000 l km DM"},
        {-16, FW_BOLD, u"Bold 12 pt: Economy Costs"},
    };
    int y = 0;
    for (const Sample& s : samples) {
        HFONT f = tahomaFont(s.height, s.weight);
        HGDIOBJ prev = SelectObject(dc, f);
        RECT r{2, y, 240, 320};
        // DrawTextW returns the height of the text, so the next sample starts below this one with
        // a 4-pixel gap, however many lines this one has.
        y += DrawTextW(dc, s.text, -1, &r, DT_EXPANDTABS) + 4;
        SelectObject(dc, prev);
        DeleteObject(f);
    }
    HBRUSH green = CreateSolidBrush(RGB(0x80, 0xFF, 0x80));
    RECT pad{0, y, 240, y + 90};
    FillRect(dc, &pad, green);
    HFONT big = tahomaFont(34);
    HGDIOBJ prev = SelectObject(dc, big);
    const char16_t* rows[] = {u" 1     2     3    <-", u"4     5     6     0", u"7     8     9     ."};
    for (int r = 0; r < 3; ++r) {
        // Row r takes the 30-pixel band from y + 30 * r, so the three rows fill the 90-pixel pad
        // exactly; the last covers y + 60 to y + 90.
        RECT cell{0, y + 30 * r, 239, y + 30 * r + 30};
        DrawTextW(dc, rows[r], -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    SelectObject(dc, prev);
    DeleteObject(big);
    DeleteObject(green);
    // Scale up as the desktop host shows it.
    HDC out = CreateCompatibleDC(nullptr);
    HBITMAP big2 = CreateCompatibleBitmap(out, 240 * scale, 320 * scale);
    HGDIOBJ oldOut = SelectObject(out, big2);
    StretchBlt(out, 0, 0, 240 * scale, 320 * scale, dc, 0, 0, 240, 320, SRCCOPY);
    BITMAP info;
    GetObjectW(big2, sizeof info, &info);
    Surface copy(info.bmWidth, info.bmHeight);
    // One copy for all rows: it relies on the bitmap and the Surface having the same row stride
    // and pixel layout.
    std::memcpy(copy.data(), info.bmBits, static_cast<std::size_t>(info.bmWidthBytes) * info.bmHeight);
    const bool ok = test::writePng(copy, argv[1]);
    SelectObject(out, oldOut);
    SelectObject(dc, old);
    DeleteObject(big2);
    DeleteObject(bm);
    DeleteDC(out);
    DeleteDC(dc);
    return ok ? 0 : 1;
}
