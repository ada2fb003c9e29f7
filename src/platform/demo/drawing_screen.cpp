// The drawing screen. Bands from the top: title, text sizes, tabs, lines, fills and the
// bitmap, the counters, the tap area; the taps' dots go over everything.
#include "platform/demo/drawing_screen.h"

#include <algorithm>
#include <string>

#include "platform/demo/demo_picture.h"
#include "platform/gdi/tahoma.h"
#include "platform/text/format.h"

namespace ce::demo {

namespace {

// Passes the length, because a string view need not end in a null character. The rectangle is a
// copy, since DrawTextW takes it by a pointer through which it may write.
void drawText(HDC hdc, std::u16string_view text, RECT rect, UINT format) {
    DrawTextW(hdc, text.data(), static_cast<int>(text.size()), &rect, format);
}

void fill(HDC hdc, RECT rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

// The pattern used throughout this file: select the new object, keep the old one, select the old
// one back, and only then delete the new one, because an object must not be deleted while a DC
// still uses it. The text colour is put back too, or the text below would be white.
void paintTitle(HDC hdc) {
    fill(hdc, {0, 0, 240, 22}, RGB(0x00, 0x33, 0x99));
    HFONT bold = tahomaFont(-14, FW_BOLD);
    HFONT old = SelectObject(hdc, bold);
    const COLORREF oldColor = SetTextColor(hdc, RGB(0xFF, 0xFF, 0xFF));
    drawText(hdc, u"Odovo platform demo", {0, 0, 240, 22}, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    SetTextColor(hdc, oldColor);
    SelectObject(hdc, old);
    DeleteObject(bold);
}

void paintTextSizes(HDC hdc) {
    // A negative height asks for the size of the characters themselves, without the internal
    // leading that a positive cell height includes. The caption turns the sign round, so -10 reads
    // "10 px".
    const LONG heights[] = {-10, -12, -14, -18};
    int y = 24;
    for (LONG height : heights) {
        HFONT font = tahomaFont(height);
        HFONT old = SelectObject(hdc, font);
        char16_t line[48];
        ce::swprintf(line, std::size(line), u"Tahoma %d px: Fuel \u20AC 1.09", static_cast<int>(-height));
        RECT rect{4, y, 236, y + 30};
        // DrawTextW returns the height of the text it drew, so each line starts where the last one
        // ended, whatever the font's real height. The 30 pixels of the rectangle are only a limit
        // for drawing.
        y += DrawTextW(hdc, line, -1, &rect, 0);
        SelectObject(hdc, old);
        DeleteObject(font);
    }
}

// With DT_TABSTOP, bits 8 to 15 of the format hold the tab width, hence the 8 shifted left by 8.
// Both rows go out in one call, so they share the same stops and their columns line up.
void paintTabs(HDC hdc) {
    HFONT font = tahomaFont(-12);
    HFONT old = SelectObject(hdc, font);
    // Tab stops every 8 average character widths.
    drawText(hdc, u"Fuel\t45.20\tliter\r\nCost\t61.90\t\u20AC", {4, 96, 236, 128},
             DT_EXPANDTABS | DT_TABSTOP | (8u << 8));
    SelectObject(hdc, old);
    DeleteObject(font);
}

// The thin line is drawn with whatever pen the DC already holds, so it must come before the wide
// pen is selected. The second zigzag is the first moved right by 120 pixels: 4 becomes 124, and
// 116 becomes 236.
void paintLines(HDC hdc) {
    const POINT thin[] = {{4, 158}, {24, 132}, {44, 158}, {64, 132}, {84, 158}, {104, 132}, {116, 145}};
    Polyline(hdc, thin, static_cast<int>(std::size(thin)));
    HPEN wide = CreatePen(PS_SOLID, 2, RGB(0x00, 0x40, 0xE0));
    HPEN old = SelectObject(hdc, wide);
    const POINT thick[] = {{124, 158}, {144, 132}, {164, 158}, {184, 132}, {204, 158}, {224, 132}, {236, 145}};
    Polyline(hdc, thick, static_cast<int>(std::size(thick)));
    SelectObject(hdc, old);
    DeleteObject(wide);
}

HBITMAP fuelPump() {
    // Made once and kept for the life of the program, as a resource would be.
    static HBITMAP const picture = CreateBitmapFromXpm(kFuelPumpXpm);
    return picture;
}

void paintFillsAndBitmap(HDC hdc) {
    fill(hdc, {4, 164, 44, 192}, RGB(0xD0, 0x20, 0x20));
    fill(hdc, {48, 164, 88, 192}, RGB(0x80, 0xFF, 0x80));
    fill(hdc, {92, 164, 132, 192}, RGB(0x20, 0x40, 0xD0));
    // BitBlt copies from DC to DC, so the bitmap needs a memory DC to be read from. It is selected
    // out again before that DC is deleted, which leaves the shared picture free for the next
    // paint.
    HDC memory = CreateCompatibleDC(hdc);
    HBITMAP old = SelectObject(memory, fuelPump());
    // Four copies, at x = 144, 168, 192 and 216. Each is 16 wide with a gap of 8, and the last
    // ends at 232.
    for (int x = 144; x < 240; x += 24) BitBlt(hdc, x, 170, 16, 16, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

// During a flash the black fill goes down first and the text follows in white. The colour is then
// set to black whether or not there was a flash, since the ticker and the tap area's text come
// next and rely on it.
void paintCounters(HDC hdc, const DemoState& state) {
    HFONT font = tahomaFont(-12, FW_BOLD);
    HFONT old = SelectObject(hdc, font);
    char16_t text[32];
    ce::swprintf(text, std::size(text), u"Taps: %d", static_cast<int>(state.tapCount));
    if (state.flashing) {
        fill(hdc, kTapCounterRect, RGB(0, 0, 0));
        SetTextColor(hdc, RGB(0xFF, 0xFF, 0xFF));
    }
    drawText(hdc, text, kTapCounterRect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    SetTextColor(hdc, RGB(0, 0, 0));
    ce::swprintf(text, std::size(text), u"Ticks: %d", state.ticks);
    drawText(hdc, text, kTickerRect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    SelectObject(hdc, old);
    DeleteObject(font);
}

void paintTapArea(HDC hdc, const RECT& client, const DemoState& state) {
    // Follows the real client size, unlike the bands above, which have fixed coordinates for a
    // width of 240.
    RECT area{0, kTapAreaTop, client.right, client.bottom};
    fill(hdc, area, RGB(0xF0, 0xF0, 0xE8));
    HBRUSH frame = CreateSolidBrush(RGB(0x80, 0x80, 0x80));
    FrameRect(hdc, &area, frame);
    DeleteObject(frame);
    HFONT font = tahomaFont(-12);
    HFONT old = SelectObject(hdc, font);
    // The last characters typed, so that the line never runs out of the area.
    const std::u16string_view typed(state.typed);
    // With 30 characters typed this starts at 30 - 24 = 6 and shows the last 24; with 10 it starts
    // at 0 and shows them all. The test comes before the subtraction because the sizes are
    // unsigned and 10 - 24 would wrap to a huge number.
    std::u16string line = u"Typed: " + std::u16string(typed.substr(typed.size() > 24 ? typed.size() - 24 : 0));
    drawText(hdc, line, {4, 220, 236, 236}, DT_SINGLELINE);
    drawText(hdc, u"Key: " + state.lastKey, {4, 238, 236, 254}, DT_SINGLELINE);
    drawText(hdc, u"Tap anywhere, or type.\r\nAction: next page.", kHintRect, 0);
    SelectObject(hdc, old);
    DeleteObject(font);
}

void paintTaps(HDC hdc, const DemoState& state) {
    HBRUSH red = CreateSolidBrush(RGB(0xE0, 0x00, 0x00));
    HBRUSH oldBrush = SelectObject(hdc, red);
    // After 3 taps only slots 0 to 2 are filled; from the eighth on, all are. The newest tap may
    // then be in any slot, which does not matter because the dots look alike.
    const std::size_t kept = std::min(state.tapCount, kRememberedTaps);
    for (std::size_t i = 0; i < kept; ++i) {
        const POINT p = state.taps[i];
        // The right and bottom edges of the box are left out, so -3 and +4 give a dot 7 pixels
        // wide with the tap at its centre.
        Ellipse(hdc, p.x - 3, p.y - 3, p.x + 4, p.y + 4);
    }
    SelectObject(hdc, oldBrush);
    DeleteObject(red);
}

}  // namespace

// The order matters: the tap area fills its whole background, so dots painted before it would
// vanish. The transparent mode comes first so that text does not draw a box of background colour
// over the fills.
void PaintDrawingScreen(HDC hdc, const RECT& client, const DemoState& state) {
    SetBkMode(hdc, TRANSPARENT);
    paintTitle(hdc);
    paintTextSizes(hdc);
    paintTabs(hdc);
    paintLines(hdc);
    paintFillsAndBitmap(hdc);
    paintCounters(hdc, state);
    paintTapArea(hdc, client, state);
    paintTaps(hdc, state);
}

}  // namespace ce::demo
