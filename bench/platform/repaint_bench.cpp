// The cost of one full repaint of a 240 x 294 client area with the graph area's text view
// and the keypad, drawn through the drawing interface alone: the erase, 35 copies of the
// 7 x 90 background tile, five lines of Tahoma -12 text with expanded tabs, the keypad's
// fill, its nine 2-pixel grid lines and its three rows of 34-pixel labels.
#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/tahoma.h"

namespace {

using namespace ce;

constexpr int kWidth = 240;
constexpr int kHeight = 294;
constexpr int kGraphTop = 97;
constexpr int kKeypadTop = 204;

constexpr const char16_t* kStatistics =
    u"Entries:\t23 since 2003/01/01\r\n"
    u"Distance:\t8123 km\r\n"
    u"Fuel:\t612.40 liter for 655.21 \u20AC\r\n"
    u"Consumption:\t7.5 l/100km (6.9 - 8.1)\r\n"
    u"Costs:\t0.08 \u20AC/km";
constexpr const char16_t* kKeypadRows[] = {u" 1     2     3    <-", u"4     5     6     0", u"7     8     9     ."};

// The ruled paper strip: a grey ring on top, near-white paper with pale blue rules.
HBITMAP paperTile() {
    std::vector<BYTE> rgb(7 * 90 * 3);
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 7; ++x) {
            BYTE* p = &rgb[(y * 7 + x) * 3];
            const bool ring = y < 14;
            const bool rule = !ring && y % 7 == 0;
            p[0] = ring ? 0xA0 : rule || x < 2 ? 0xC8 : 0xFC;
            p[1] = ring ? 0xA0 : rule || x < 2 ? 0xD8 : 0xFC;
            p[2] = ring ? 0xA0 : 0xFC;
        }
    }
    return CreateBitmap(7, 90, 1, 24, rgb.data());
}

void repaint(HDC hdc, HDC tile) {
    const RECT client{0, 0, kWidth, kHeight};
    FillRect(hdc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    HFONT graphFont = tahomaFont(-12);
    HFONT oldFont = SelectObject(hdc, graphFont);
    SetBkMode(hdc, TRANSPARENT);
    HPEN averagePen = CreatePen(PS_SOLID, 2, RGB(0x80, 0xFF, 0x80));

    for (int x = 0; x < kWidth; x += 7) BitBlt(hdc, x, kGraphTop, 7, 90, tile, 0, 0, SRCCOPY);
    SetBkMode(hdc, OPAQUE);
    RECT textRect{0, 117, 239, 194};
    DrawTextW(hdc, kStatistics, -1, &textRect, 0xCC0);

    SetBkMode(hdc, TRANSPARENT);
    HBRUSH keypadBrush = CreateSolidBrush(RGB(0x80, 0xFF, 0x80));
    const RECT keypad{0, kKeypadTop, kWidth, kKeypadTop + 90};
    FillRect(hdc, &keypad, keypadBrush);
    HPEN gridPen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    HPEN oldPen = SelectObject(hdc, gridPen);
    for (int y = 0; y <= 90; y += 30) {
        const POINT line[] = {{0, kKeypadTop + y}, {kWidth, kKeypadTop + y}};
        Polyline(hdc, line, 2);
    }
    for (int x = 0; x <= kWidth; x += 60) {
        const POINT line[] = {{x, kKeypadTop}, {x, kKeypadTop + 90}};
        Polyline(hdc, line, 2);
    }
    HFONT keypadFont = tahomaFont(34);
    SelectObject(hdc, keypadFont);
    for (int row = 0; row < 3; ++row) {
        RECT rect{0, kKeypadTop + 30 * row, 239, kKeypadTop + 30 * row + 30};
        DrawTextW(hdc, kKeypadRows[row], -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }

    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldFont);
    DeleteObject(graphFont);
    DeleteObject(keypadFont);
    DeleteObject(averagePen);
    DeleteObject(gridPen);
    DeleteObject(keypadBrush);
}

void BM_FullRepaint(benchmark::State& state) {
    HDC window = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateCompatibleBitmap(window, kWidth, kHeight);
    HBITMAP oldCanvas = SelectObject(window, canvas);
    HDC tile = CreateCompatibleDC(window);
    HBITMAP paper = paperTile();
    HBITMAP oldTile = SelectObject(tile, paper);
    repaint(window, tile);  // the fonts' first rasterisation is start-up, not repaint
    for (auto _ : state) {
        repaint(window, tile);
        benchmark::ClobberMemory();
    }
    SelectObject(tile, oldTile);
    DeleteObject(paper);
    DeleteDC(tile);
    SelectObject(window, oldCanvas);
    DeleteObject(canvas);
    DeleteDC(window);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
