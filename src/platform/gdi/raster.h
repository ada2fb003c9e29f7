// Clipped pixel operations in surface coordinates: the single place where drawing touches
// pixels, so every operation honours the context's clip the same way.
#pragma once

#include <cstdint>

#include "platform/gdi/device_context.h"

namespace ce::raster {

// Calls f(piece) for each part of rect (surface coordinates) inside the context's clip.
template <typename F>
void forEachClipped(DeviceContext& dc, const RECT& rect, F&& f) {
    for (const RECT& c : dc.clip().rects()) {
        const RECT piece = rectIntersection(c, rect);
        if (!rectEmpty(piece)) f(piece);
    }
}

inline std::uint8_t* pixelAt(Surface& s, int x, int y) {
    return s.data() + static_cast<std::ptrdiff_t>(y) * s.stride() + static_cast<std::ptrdiff_t>(x) * 3;
}

void fill(DeviceContext& dc, const RECT& rect, COLORREF color);
void invert(DeviceContext& dc, const RECT& rect);
void plot(DeviceContext& dc, int x, int y, COLORREF color);

// A line from a to b (surface coordinates), b itself left out, w pixels wide as described
// in gdi.h.
void line(DeviceContext& dc, POINT a, POINT b, int width, COLORREF color);

}  // namespace ce::raster
