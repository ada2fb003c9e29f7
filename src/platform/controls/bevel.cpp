/*
 * Draws edges, wells and arrows out of solid one-pixel strips in the system colours. The wells and
 * thin edges share one helper that takes a colour for each pair of sides, and the whole button is
 * a filled face, an edge and an arrow on top.
 */
#include "platform/controls/bevel.h"

#include "platform/controls/control_support.h"

namespace ce::bevel {

namespace {

// Top and left edge in one colour, bottom and right in another, just inside r.
void edge(HDC hdc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    // With less than two pixels either way the opposite sides would fall on each other, so nothing
    // is drawn.
    if (r.right - r.left < 2 || r.bottom - r.top < 2) return;
    controls::fillSolid(hdc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    controls::fillSolid(hdc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    // These two strips run the full length while the first two stop a pixel short, so the
    // bottom-left and top-right corners take the bottomRight colour.
    controls::fillSolid(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    controls::fillSolid(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

}  // namespace

void sunkenWell(HDC hdc, const RECT& rect) {
    edge(hdc, rect, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
    const RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    edge(hdc, inner, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
}

void thinEdge(HDC hdc, const RECT& rect, bool sunken) {
    const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_3DSHADOW);
    edge(hdc, rect, sunken ? dark : light, sunken ? light : dark);
}

void arrow(HDC hdc, const RECT& rect, Arrow direction, int size, COLORREF color) {
    const int rows = (size + 1) / 2;  // a triangle of base `size` is this many rows deep
    // With an even width the centre is the left one of the two middle pixels: 14 wide gives left +
    // 6, as 13 does.
    const int cx = rect.left + (rect.right - rect.left - 1) / 2;
    const int cy = rect.top + (rect.bottom - rect.top - 1) / 2;
    for (int i = 0; i < rows; ++i) {
        // Size 7 gives 4 rows with halves 3, 2, 1, 0, so widths 7, 5, 3, 1 from base to tip. An
        // even size has no single-pixel tip: 6 gives widths 7, 5, 3.
        const int half = size / 2 - i;  // half the width of row i, counted from the base
        RECT line{};
        switch (direction) {
            case Arrow::Down: line = RECT{cx - half, cy - rows / 2 + i, cx + half + 1, cy - rows / 2 + i + 1}; break;
            case Arrow::Up: line = RECT{cx - half, cy + rows / 2 - i, cx + half + 1, cy + rows / 2 - i + 1}; break;
            case Arrow::Right: line = RECT{cx - rows / 2 + i, cy - half, cx - rows / 2 + i + 1, cy + half + 1}; break;
            case Arrow::Left: line = RECT{cx + rows / 2 - i, cy - half, cx + rows / 2 - i + 1, cy + half + 1}; break;
        }
        controls::fillSolid(hdc, line, color);
    }
}

void arrowButton(HDC hdc, const RECT& rect, Arrow direction, bool enabled, bool pressed) {
    controls::fillSolid(hdc, rect, GetSysColor(COLOR_BTNFACE));
    if (pressed) {
        controls::drawFrame(hdc, rect, GetSysColor(COLOR_3DSHADOW));
    } else {
        controls::drawRaisedEdge(hdc, rect);
    }
    const int shift = pressed ? 1 : 0;
    const RECT inner{rect.left + shift, rect.top + shift, rect.right + shift, rect.bottom + shift};
    arrow(hdc, inner, direction, 7, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

}  // namespace ce::bevel
