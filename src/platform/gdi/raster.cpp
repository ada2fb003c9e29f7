#include "platform/gdi/raster.h"

#include <algorithm>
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

// Coordinates span 2^32 and so do the steps; their products need more than 64 bits.
__extension__ typedef __int128 Wide;

// The w x w square that a wide pen paints for the centre pixel (x, y).
RECT penSquare(long long x, long long y, int width) {
    const long long off = width / 2;
    return RECT{static_cast<LONG>(x - off), static_cast<LONG>(y - off), static_cast<LONG>(x - off + width),
                static_cast<LONG>(y - off + width)};
}

}  // namespace

void line(DeviceContext& dc, POINT a, POINT b, int width, COLORREF color) {
    if (a == b || dc.clip().empty()) return;
    // Pixel i (0 <= i < n) steps i along the major axis from a; its minor offset is
    // i * dMinor / dMajor rounded to the nearest integer, halves toward a. Only the steps whose
    // major coordinate lies within the clip's bounds (widened by the pen) are visited, so a
    // line reaching far off the screen costs no more than one across it.
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long dMajor = std::llabs(xMajor ? dx : dy);
    const long long dMinor = std::llabs(xMajor ? dy : dx);
    const long long major0 = xMajor ? a.x : a.y;
    const long long minor0 = xMajor ? a.y : a.x;
    const int sMajor = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int sMinor = (xMajor ? dy : dx) > 0 ? 1 : -1;
    const RECT bounds = dc.clip().bounds();
    const long long lo = static_cast<long long>(xMajor ? bounds.left : bounds.top) - width;
    const long long hi = static_cast<long long>(xMajor ? bounds.right : bounds.bottom) + width;
    const long long first = std::max(0LL, sMajor > 0 ? lo - major0 : major0 - hi + 1);
    const long long last = std::min(dMajor, sMajor > 0 ? hi - major0 : major0 - lo + 1);  // exclusive
    if (first >= last) return;
    auto at = [&](long long i, long long& x, long long& y) {
        const long long major = major0 + sMajor * i;
        const long long offset = static_cast<long long>((Wide{2} * i * dMinor + dMajor - 1) / (Wide{2} * dMajor));
        const long long minor = minor0 + sMinor * offset;
        x = xMajor ? major : minor;
        y = xMajor ? minor : major;
    };
    if (dMinor == 0) {
        // Axis-parallel: one rectangle, the common case (grids, bars, frames).
        long long x0, y0, x1, y1;
        at(first, x0, y0);
        at(last - 1, x1, y1);
        const RECT from = penSquare(std::min(x0, x1), std::min(y0, y1), width);
        const RECT to = penSquare(std::max(x0, x1), std::max(y0, y1), width);
        fill(dc, RECT{from.left, from.top, to.right, to.bottom}, color);
        return;
    }
    for (long long i = first; i < last; ++i) {
        long long x, y;
        at(i, x, y);
        if (width > 1) {
            fill(dc, penSquare(x, y, width), color);
        } else {
            plot(dc, static_cast<int>(x), static_cast<int>(y), color);
        }
    }
}

}  // namespace ce::raster
