#include "display/text_view.h"

#include "display/graph_kinds.h"

namespace odovo {

namespace {

constexpr int kTileWidth = 7;
constexpr int kTileHeight = 90;
constexpr int kWindowWidth = 240;
// Tabs expand to stops every 12 average character widths (the tab size in bits 8 to 15).
constexpr ce::UINT kTextFormat = ce::DT_EXPANDTABS | ce::DT_TABSTOP | (12u << 8);

// The tile reaches the window's right edge, where its last copy is cut; the rows below its
// 90 keep the erased white.
void tileBackground(ce::HDC hdc, const ScreenLayout& layout, ce::HDC tileDC) {
    for (int x = 0; x < kWindowWidth; x += kTileWidth) {
        ce::BitBlt(hdc, x, layout.graphTop, kTileWidth, kTileHeight, tileDC, 0, 0, ce::SRCCOPY);
    }
}

}  // namespace

void drawTextView(ce::HDC hdc, const ScreenLayout& layout, ce::HDC tileDC, const char16_t* text) {
    tileBackground(hdc, layout, tileDC);
    ce::SetBkMode(hdc, ce::OPAQUE);
    ce::RECT rect{layout.graphLeft, layout.graphTop + 20, layout.graphRight,
                  layout.graphBottom - 2};
    ce::DrawTextW(hdc, text, -1, &rect, kTextFormat);
}

void drawTableView(ce::HDC hdc, const AppModel& model, const AppView& view, ce::HDC tileDC) {
    TableText tableText;
    graphKindRow(view.settings.graphKind)->table(model, tableText);
    drawTextView(hdc, view.layout, tileDC, tableText.c_str());
}

}  // namespace odovo
