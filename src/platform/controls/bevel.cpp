#include "platform/controls/bevel.h"

namespace ce::bevel {

namespace {

void hline(HDC hdc, int x0, int x1, int y, COLORREF color) {
    for (int x = x0; x < x1; ++x) SetPixel(hdc, x, y, color);
}

void vline(HDC hdc, int x, int y0, int y1, COLORREF color) {
    for (int y = y0; y < y1; ++y) SetPixel(hdc, x, y, color);
}

// Top and left edge in one colour, bottom and right in another, one pixel inside rect.
void edge(HDC hdc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    if (r.right - r.left < 2 || r.bottom - r.top < 2) return;
    RECT top{r.left, r.top, r.right - 1, r.top + 1};
    RECT left{r.left, r.top, r.left + 1, r.bottom - 1};
    RECT bottom{r.left, r.bottom - 1, r.right, r.bottom};
    RECT right{r.right - 1, r.top, r.right, r.bottom};
    fill(hdc, top, topLeft);
    fill(hdc, left, topLeft);
    fill(hdc, bottom, bottomRight);
    fill(hdc, right, bottomRight);
}

RECT inset(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

}  // namespace

void fill(HDC hdc, const RECT& rect, COLORREF color) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

void frame(HDC hdc, const RECT& rect, COLORREF color) { edge(hdc, rect, color, color); }

void raisedEdge(HDC hdc, const RECT& rect) {
    edge(hdc, rect, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    edge(hdc, inset(rect, 1), GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DSHADOW));
}

void sunkenEdge(HDC hdc, const RECT& rect) {
    edge(hdc, rect, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
    edge(hdc, inset(rect, 1), GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
}

void thinEdge(HDC hdc, const RECT& rect, bool sunken) {
    const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_3DSHADOW);
    edge(hdc, rect, sunken ? dark : light, sunken ? light : dark);
}

void pushFace(HDC hdc, const RECT& rect, bool pressed) {
    fill(hdc, rect, GetSysColor(COLOR_BTNFACE));
    if (pressed) {
        frame(hdc, rect, GetSysColor(COLOR_3DSHADOW));
    } else {
        raisedEdge(hdc, rect);
    }
}

void arrow(HDC hdc, const RECT& rect, Arrow direction, int size, COLORREF color) {
    const int rows = (size + 1) / 2;  // a triangle of base `size` is this many rows deep
    const int cx = rect.left + (rect.right - rect.left) / 2;
    const int cy = rect.top + (rect.bottom - rect.top) / 2;
    for (int i = 0; i < rows; ++i) {
        const int half = size / 2 - i;  // half the width of row i, counted from the base
        switch (direction) {
            case Arrow::Down: hline(hdc, cx - half, cx + half + 1, cy - rows / 2 + i, color); break;
            case Arrow::Up: hline(hdc, cx - half, cx + half + 1, cy + rows / 2 - i, color); break;
            case Arrow::Right: vline(hdc, cx - rows / 2 + i, cy - half, cy + half + 1, color); break;
            case Arrow::Left: vline(hdc, cx + rows / 2 - i, cy - half, cy + half + 1, color); break;
        }
    }
}

}  // namespace ce::bevel
