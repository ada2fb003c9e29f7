// Lines, rectangles, ellipses and single pixels.
#include <algorithm>
#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/recording.h"

namespace ce {

namespace {

// Shifts logical coordinates by the context's origin: with an origin of (10, 20), logical (3, 4)
// becomes (13, 24). The clip and the surface use the shifted coordinates, so this comes before
// either is touched.
POINT toDevice(const DeviceContext& dc, int x, int y) { return POINT{x + dc.origin().x, y + dc.origin().y}; }

// Takes logical ends. raster::line leaves out b, so in a chain of strokes the next one starts on
// the pixel this one left unpainted.
void strokeLine(DeviceContext& dc, POINT a, POINT b) {
    const Pen& pen = dc.pen();
    if (pen.null()) return;
    raster::line(dc, toDevice(dc, a.x, a.y), toDevice(dc, b.x, b.y), pen.width, pen.color);
}

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    if (!hdc) return FALSE;
    if (previous) *previous = hdc->position;
    hdc->position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    if (!hdc) return FALSE;
    DeviceContext& dc = *hdc;
    const POINT from = dc.position;
    if (dc.recording) {
        dc.record("lineto " + recording::point(from.x, from.y) + " " + recording::point(x, y) + " " +
                  recording::pen(dc.pen()));
    }
    strokeLine(dc, from, POINT{x, y});
    // The position moves even when the pen is null or the clip hides the line, so the next LineTo
    // continues from here.
    dc.position = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    if (!hdc || !points || count < 2) return FALSE;
    DeviceContext& dc = *hdc;
    if (dc.recording) {
        std::string line = "polyline";
        for (int i = 0; i < count; ++i) {
            line += ' ';
            line += recording::point(points[i].x, points[i].y);
        }
        line += ' ';
        line += recording::pen(dc.pen());
        dc.record(std::move(line));
    }
    // The final segment leaves out its end point. The context's position is neither read nor
    // changed.
    for (int i = 1; i < count; ++i) strokeLine(dc, points[i - 1], points[i]);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    if (!hdc) return FALSE;
    DeviceContext& dc = *hdc;
    if (dc.recording) {
        // Recorded before the size test, so a call that paints nothing still leaves its line.
        dc.record("rectangle " + recording::rect(RECT{left, top, right, bottom}) + " " + recording::pen(dc.pen()) +
                  " brush=" + recording::brush(dc.brush()));
    }
    if (right - left < 1 || bottom - top < 1) return TRUE;
    // For 0,0,10,10 the brush fills columns 1 to 8 inside an outline, but 0 to 8 when the pen is
    // null.
    const bool outline = !dc.pen().null();
    // Without an outline the device fills one pixel less to the right and below.
    const RECT inside = outline ? RECT{left + 1, top + 1, right - 1, bottom - 1} : RECT{left, top, right - 1, bottom - 1};
    if (!dc.brush().hollow && !rectEmpty(inside)) raster::fill(dc, dc.toDevice(inside), dc.brush().color);
    if (outline) {
        // Right and bottom are exclusive, hence the - 1. The first corner is repeated to close the
        // loop, and each side starts on the corner that the side before it left out.
        const POINT corners[5] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}, {left, top}};
        for (int i = 1; i < 5; ++i) strokeLine(dc, corners[i - 1], corners[i]);
        // In a 1 x 1 rectangle the corners coincide and raster::line draws nothing between equal
        // points, so the pixel has to be filled here.
        if (right - left == 1 || bottom - top == 1) {
            raster::fill(dc, dc.toDevice(RECT{left, top, right, bottom}), dc.pen().color);
        }
    }
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    if (!hdc) return FALSE;
    DeviceContext& dc = *hdc;
    if (dc.recording) {
        dc.record("ellipse " + recording::rect(RECT{left, top, right, bottom}) + " " + recording::pen(dc.pen()) +
                  " brush=" + recording::brush(dc.brush()));
    }
    const long long w = static_cast<long long>(right) - left;
    const long long h = static_cast<long long>(bottom) - top;
    // Past this point both sizes are at least 1, which keeps the division by ry defined.
    if (w < 1 || h < 1 || dc.clip().empty()) return TRUE;
    // The pixels whose centres lie inside the ellipse inscribed in the rectangle, per row:
    // the columns from and to (inclusive) of row r, or from > to for none.
    const double rx = static_cast<double>(w) / 2.0;
    const double ry = static_cast<double>(h) / 2.0;
    auto span = [&](long long row) -> std::pair<long long, long long> {
        // The outline test asks for rows -1 and h too. They count as empty, which turns the whole
        // first and last rows into outline.
        if (row < 0 || row >= h) return {0, -1};
        const double dy = (static_cast<double>(row) + 0.5 - ry) / ry;
        if (dy * dy > 1.0) return {0, -1};
        const double half = rx * std::sqrt(1.0 - dy * dy);
        // The halves turn column edges into pixel centres. In a 4 x 4 ellipse, row 0 has dy =
        // -0.75 and half = 1.32, giving columns 1 to 2; row 1 has half = 1.94, giving 0 to 3.
        return {static_cast<long long>(std::ceil(rx - half - 0.5)), static_cast<long long>(std::floor(rx + half - 0.5))};
    };
    // Only the rows that can show.
    const RECT bounds = dc.toLogical(dc.clip().bounds());
    // Rows count from the top of the ellipse: with top at -50 and the visible area starting at 0,
    // the loop begins at row 50.
    const long long firstRow = std::max(0LL, static_cast<long long>(bounds.top) - top);
    const long long lastRow = std::min(h, static_cast<long long>(bounds.bottom) - top);
    const bool outline = !dc.pen().null();
    for (long long row = firstRow; row < lastRow; ++row) {
        const auto [from, to] = span(row);
        // Narrow shapes can miss the centres near their tips: at 2 x 20, row 0 gives from 1 and to
        // 0.
        if (from > to) continue;
        const int y = static_cast<int>(top + row);
        // Clipped ends are kept apart from from and to, so the outline test below still sees the
        // true ends and draws no false edge where the clip cuts the row.
        const long long visibleFrom = std::max(from, static_cast<long long>(bounds.left) - left);
        const long long visibleTo = std::min(to, static_cast<long long>(bounds.right) - left - 1);
        if (visibleFrom > visibleTo) continue;
        if (!dc.brush().hollow) {
            raster::fill(dc, dc.toDevice(RECT{static_cast<LONG>(left + visibleFrom), y, static_cast<LONG>(left + visibleTo + 1), y + 1}),
                         dc.brush().color);
        }
        // The brush has already covered the visible span, so the pen must come second to stay on
        // top.
        if (!outline) continue;
        // The outline: each pixel of the span without an inside neighbour above or below.
        const auto above = span(row - 1);
        const auto below = span(row + 1);
        for (long long x = visibleFrom; x <= visibleTo; ++x) {
            const bool inAbove = x >= above.first && x <= above.second;
            const bool inBelow = x >= below.first && x <= below.second;
            if (x == from || x == to || !inAbove || !inBelow) {
                const POINT p = toDevice(dc, static_cast<int>(left + x), y);
                raster::plot(dc, p.x, p.y, dc.pen().color);
            }
        }
    }
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    if (!hdc) return CLR_INVALID;
    DeviceContext& dc = *hdc;
    // Drops the high byte, so the recorded and returned colour is the plain 24-bit value and
    // cannot equal CLR_INVALID.
    color &= 0xFFFFFF;
    if (dc.recording) dc.record("setpixel " + recording::point(x, y) + " color=" + recording::color(color));
    const POINT p = toDevice(dc, x, y);
    // The clip is tested here because the caller must learn that nothing was painted, which
    // raster::plot does not report.
    if (!dc.clip().contains(p.x, p.y)) return CLR_INVALID;
    dc.target().setPixel(p.x, p.y, color);
    return color;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    if (!hdc) return CLR_INVALID;
    const POINT p = toDevice(*hdc, x, y);
    // Pixels hidden by the clip cannot be read either, even if the surface holds them.
    if (!hdc->clip().contains(p.x, p.y)) return CLR_INVALID;
    return hdc->target().pixel(p.x, p.y);
}

}  // namespace ce
