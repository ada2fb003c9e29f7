#include "platform/gdi/raster.h"

#include <cstdlib>

namespace ce::raster {

void fill(DeviceContext& dc, const RECT& rect, COLORREF color) {
    Surface& s = dc.target();
    forEachClipped(dc, rect, [&](const RECT& piece) { s.fillRect(piece, color); });
}

void invert(DeviceContext& dc, const RECT& rect) {
    Surface& s = dc.target();
    forEachClipped(dc, rect, [&](const RECT& piece) {
        for (int y = piece.top; y < piece.bottom; ++y) {
            std::uint8_t* p = pixelAt(s, piece.left, y);
            for (int n = (piece.right - piece.left) * 3; n > 0; --n, ++p) *p = static_cast<std::uint8_t>(~*p);
        }
    });
}

void plot(DeviceContext& dc, int x, int y, COLORREF color) {
    if (dc.clip().contains(x, y)) dc.target().setPixel(x, y, color);
}

namespace {

// The w x w square that a wide pen paints for the centre pixel (x, y).
RECT penSquare(int x, int y, int width) {
    const int off = width / 2;
    return RECT{x - off, y - off, x - off + width, y - off + width};
}

}  // namespace

void line(DeviceContext& dc, POINT a, POINT b, int width, COLORREF color) {
    if (a == b) return;
    // Axis-parallel lines are one rectangle: the common case (grids, bars, frames).
    if (a.y == b.y || a.x == b.x) {
        RECT span;
        if (a.y == b.y) {
            span = a.x < b.x ? RECT{a.x, a.y, b.x, a.y + 1} : RECT{b.x + 1, a.y, a.x + 1, a.y + 1};
        } else {
            span = a.y < b.y ? RECT{a.x, a.y, a.x + 1, b.y} : RECT{a.x, b.y + 1, a.x + 1, a.y + 1};
        }
        if (width > 1) {
            const int off = width / 2;
            span = RECT{span.left - off, span.top - off, span.right - off + width - 1,
                        span.bottom - off + width - 1};
        }
        fill(dc, span, color);
        return;
    }
    // Bresenham from a, stepping along the major axis; b is not drawn.
    const int dx = std::abs(b.x - a.x);
    const int dy = std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    int x = a.x;
    int y = a.y;
    int err = dx - dy;
    while (x != b.x || y != b.y) {
        if (width > 1) {
            fill(dc, penSquare(x, y, width), color);
        } else {
            plot(dc, x, y, color);
        }
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

}  // namespace ce::raster
