// Rectangle fills and bit-block transfers.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/recording.h"

namespace ce {

namespace {

// The raster operations the blits can carry out, named by what they combine; Unknown stands for a
// code that opOf doesn't map, and PatBlt, BitBlt and StretchBlt refuse it before any pixel is
// touched.
enum class Op { Copy, Paint, And, Invert, NotCopy, Pattern, PatternInvert, DestInvert, Black, White, Unknown };

Op opOf(DWORD rop) {
    switch (rop) {
        case SRCCOPY: return Op::Copy;
        case SRCPAINT: return Op::Paint;
        case SRCAND: return Op::And;
        case SRCINVERT: return Op::Invert;
        case NOTSRCCOPY: return Op::NotCopy;
        case PATCOPY: return Op::Pattern;
        case PATINVERT: return Op::PatternInvert;
        case DSTINVERT: return Op::DestInvert;
        case BLACKNESS: return Op::Black;
        case WHITENESS: return Op::White;
        default: return Op::Unknown;
    }
}

// Decides which path a blit takes: true means the per-pixel loops with a source context, false
// means patternFill. An operation that reads s in apply must be listed here, or patternFill would
// run it with a source of 0.
bool usesSource(Op op) {
    return op == Op::Copy || op == Op::Paint || op == Op::And || op == Op::Invert || op == Op::NotCopy;
}

// Combines one colour channel, not a whole pixel; callers pass 0 for whichever of source s and
// pattern p the operation does not read. With s = 0x0F and d = 0xFF, Invert gives 0xF0.
std::uint8_t apply(Op op, std::uint8_t s, std::uint8_t p, std::uint8_t d) {
    switch (op) {
        case Op::Copy: return s;
        case Op::Paint: return s | d;
        case Op::And: return s & d;
        case Op::Invert: return s ^ d;
        // The complement is computed as an int, so the cast cuts it back to eight bits: 0x0F
        // becomes 0xF0.
        case Op::NotCopy: return static_cast<std::uint8_t>(~s);
        case Op::Pattern: return p;
        case Op::PatternInvert: return p ^ d;
        case Op::DestInvert: return static_cast<std::uint8_t>(~d);
        case Op::Black: return 0;
        case Op::White: return 255;
        case Op::Unknown: return d;
    }
    return d;
}

// The operations without a source, on a device rectangle.
void patternFill(DeviceContext& dc, const RECT& rect, Op op) {
    // Black, White and DestInvert ignore the brush and so work even with a hollow one, while the
    // two pattern operations then draw nothing and leave the pixels as they were.
    const COLORREF brush = dc.brush().hollow ? 0 : dc.brush().color;
    switch (op) {
        case Op::Black: raster::fill(dc, rect, 0); return;
        case Op::White: raster::fill(dc, rect, RGB(255, 255, 255)); return;
        case Op::Pattern:
            if (!dc.brush().hollow) raster::fill(dc, rect, brush);
            return;
        case Op::DestInvert: raster::invert(dc, rect); return;
        default: break;
    }
    // With the operations the callers let through, only PatternInvert gets this far, and it has to
    // read each destination pixel.
    if (dc.brush().hollow) return;
    // The order red, green, blue matches the three bytes of a surface pixel, so channel c of the
    // brush meets channel c of d.
    const std::uint8_t p[3] = {GetRValue(brush), GetGValue(brush), GetBValue(brush)};
    Surface& s = dc.target();
    raster::forEachClipped(dc, rect, [&](const RECT& piece) {
        for (int y = piece.top; y < piece.bottom; ++y) {
            std::uint8_t* d = raster::pixelAt(s, piece.left, y);
            for (int x = piece.left; x < piece.right; ++x, d += 3) {
                for (int c = 0; c < 3; ++c) d[c] = apply(op, 0, p[c], d[c]);
            }
        }
    });
}

void recordBlit(DeviceContext& dc, const char* name, int x, int y, int w, int h, DWORD rop) {
    // Leaves before the text is built, so a context that isn't being recorded pays nothing for it.
    if (!dc.recording) return;
    std::string line = std::string(name) + " " + recording::point(x, y) + " " + recording::size(w, h) +
                       " rop=" + recording::rop(rop);
    // Only these two operations take their colour from the brush, so only their lines name it.
    if ((rop == PATCOPY || rop == PATINVERT)) line += " color=" + recording::brush(dc.brush());
    dc.record(line);
}

// The source pixels of a blit: a private copy when source and destination share a surface,
// so overlapping copies read the old pixels.
struct SourcePixels {
    // Borrowed, not owned: it must stay alive for as long as the blit reads through at().
    const Surface* surface = nullptr;
    int offsetX = 0;  // surface x of the copy's column 0
    int offsetY = 0;
    std::vector<std::uint8_t> copy;
    int copyWidth = 0;
    int copyHeight = 0;

    // Takes surface coordinates in both cases. Surface rows are stride() bytes apart, while the
    // copy's rows are packed. With offsets (10, 5) and copyWidth 20, at(12, 6) is byte (1 * 20 +
    // 2) * 3 = 66 of the copy. There is no range check, so callers must stay inside the surface
    // and the requested rectangle.
    const std::uint8_t* at(int sx, int sy) const {
        if (copy.empty()) return surface->data() + static_cast<std::ptrdiff_t>(sy) * surface->stride() + sx * 3;
        return copy.data() + (static_cast<std::ptrdiff_t>(sy - offsetY) * copyWidth + (sx - offsetX)) * 3;
    }
};

// Compares surfaces rather than contexts, so two contexts drawing on one surface also get the
// private copy. With different surfaces nothing is copied and at() reads the source directly.
SourcePixels sourceOf(DeviceContext& src, const Surface& dest, const RECT& srcRect) {
    SourcePixels sp;
    sp.surface = &src.target();
    if (&src.target() != &dest) return sp;
    // Cut to the surface so the row copies below stay within its pixels; the offsets then record
    // where the cut rectangle begins.
    const RECT r = rectIntersection(srcRect, RECT{0, 0, sp.surface->width(), sp.surface->height()});
    sp.offsetX = r.left;
    sp.offsetY = r.top;
    sp.copyWidth = r.right - r.left;
    sp.copyHeight = r.bottom - r.top;
    // The three extra bytes keep the vector non-empty even when the area is zero, because at()
    // takes an empty copy to mean that it should read the surface.
    sp.copy.resize(static_cast<std::size_t>(sp.copyWidth) * sp.copyHeight * 3 + 3);
    for (int y = 0; y < sp.copyHeight; ++y) {
        const std::uint8_t* row = sp.surface->data() + static_cast<std::ptrdiff_t>(r.top + y) * sp.surface->stride() + r.left * 3;
        std::copy_n(row, sp.copyWidth * 3, sp.copy.data() + static_cast<std::ptrdiff_t>(y) * sp.copyWidth * 3);
    }
    return sp;
}

}  // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    if (!hdc || !rect || !brush) return 0;
    DeviceContext& dc = *hdc;
    const Brush& b = asBrush(brush);
    // The recorded rectangle is the caller's logical one, and it is written even when a hollow
    // brush paints nothing.
    if (dc.recording) dc.record("fillrect " + recording::rect(*rect) + " color=" + recording::brush(b));
    if (!b.hollow) raster::fill(dc, dc.toDevice(*rect), b.color);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    if (!hdc || !rect || !brush) return 0;
    DeviceContext& dc = *hdc;
    const Brush& b = asBrush(brush);
    if (dc.recording) dc.record("framerect " + recording::rect(*rect) + " color=" + recording::brush(b));
    if (b.hollow || rectEmpty(*rect)) return 1;
    const RECT r = dc.toDevice(*rect);
    // The frame is one pixel wide and lies inside the rectangle, whose right and bottom are
    // exclusive. For {0, 0, 10, 5} the strips fill rows 0 and 4, and the sides cover rows 1 to 3
    // in columns 0 and 9.
    raster::fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, b.color);
    raster::fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, b.color);
    raster::fill(dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, b.color);
    raster::fill(dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, b.color);
    return 1;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
    if (!hdc || !rect) return FALSE;
    DeviceContext& dc = *hdc;
    if (dc.recording) dc.record("focusrect " + recording::rect(*rect));
    if (rectEmpty(*rect)) return TRUE;
    const RECT r = dc.toDevice(*rect);
    // Every other pixel along the edge, counted from the top-left corner.
    auto dot = [&](int x, int y) {
        // Inverting makes a second identical call under the same clip restore the picture. Parity
        // counts from the rectangle's corner, not from the clipped start, so a partly clipped
        // outline keeps its dots in place.
        if (((x - r.left) + (y - r.top)) % 2 == 0) raster::invert(dc, RECT{x, y, x + 1, y + 1});
    };
    // Only along the part of the edges that can show.
    const RECT bounds = dc.clip().bounds();
    for (int x = std::max(r.left, bounds.left); x < std::min(r.right, bounds.right); ++x) {
        dot(x, r.top);
        // A rectangle one pixel high has a single edge row; inverting it twice would erase the
        // dots. The column loop guards a width of one likewise.
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    // Starts below the top row and stops above the bottom one, since the corners were already
    // inverted by the first loop.
    for (int y = std::max(r.top + 1, bounds.top); y < std::min(r.bottom - 1, bounds.bottom); ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    if (!hdc) return FALSE;
    DeviceContext& dc = *hdc;
    recordBlit(dc, "patblt", x, y, width, height, rop);
    const Op op = opOf(rop);
    // There is no source context here, so operations that need one are refused; the call has been
    // recorded by then all the same.
    if (op == Op::Unknown || usesSource(op)) return FALSE;
    if (width > 0 && height > 0) patternFill(dc, dc.toDevice(RECT{x, y, x + width, y + height}), op);
    return TRUE;
}

BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop) {
    if (!hdc) return FALSE;
    DeviceContext& dc = *hdc;
    const Op op = opOf(rop);
    if (dc.recording) {
        dc.record("bitblt " + recording::point(x, y) + " " + recording::size(width, height) + " from " +
                  recording::point(xSource, ySource) + " rop=" + recording::rop(rop));
    }
    if (op == Op::Unknown) return FALSE;
    // An empty size succeeds before the source is looked at, so a null source matters only when
    // there are pixels to move.
    if (width <= 0 || height <= 0) return TRUE;
    const RECT dest = dc.toDevice(RECT{x, y, x + width, y + height});
    if (!usesSource(op)) {
        patternFill(dc, dest, op);
        return TRUE;
    }
    if (!source) return FALSE;
    DeviceContext& src = *source;
    // Source coordinates are logical to the source context, so its own origin is added. Its clip
    // plays no part; only the destination's clip limits the drawing.
    const int sx0 = xSource + src.origin().x;
    const int sy0 = ySource + src.origin().y;
    // Only where the source has pixels: cut the destination to the source surface's image.
    const Surface& ss = src.target();
    // Shifts the source image into destination coordinates. With dest.left = 100, sx0 = -5 and a
    // source 20 wide, the valid columns are 105 to 124, and column 105 reads source column 0.
    const RECT valid = rectIntersection(dest, RECT{dest.left - sx0, dest.top - sy0, dest.left - sx0 + ss.width(),
                                                   dest.top - sy0 + ss.height()});
    if (rectEmpty(valid)) return TRUE;
    const SourcePixels pixels = sourceOf(src, dc.target(), RECT{sx0, sy0, sx0 + width, sy0 + height});
    Surface& ds = dc.target();
    raster::forEachClipped(dc, valid, [&](const RECT& piece) {
        const int w = piece.right - piece.left;
        for (int py = piece.top; py < piece.bottom; ++py) {
            // Measured from dest, not from valid or the piece, so clipping never shifts which
            // source pixel lands where.
            const std::uint8_t* s = pixels.at(piece.left - dest.left + sx0, py - dest.top + sy0);
            std::uint8_t* d = raster::pixelAt(ds, piece.left, py);
            if (op == Op::Copy) {
                // Whole rows can be copied because s and d never overlap: a shared surface is read
                // through the private copy.
                std::copy_n(s, w * 3, d);
                continue;
            }
            for (int n = 0; n < w * 3; ++n) d[n] = apply(op, s[n], 0, d[n]);
        }
    });
    return TRUE;
}

BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int widthSource, int heightSource, DWORD rop) {
    if (!hdc) return FALSE;
    DeviceContext& dc = *hdc;
    const Op op = opOf(rop);
    if (dc.recording) {
        dc.record("stretchblt " + recording::point(x, y) + " " + recording::size(width, height) + " from " +
                  recording::point(xSource, ySource) + " " + recording::size(widthSource, heightSource) +
                  " rop=" + recording::rop(rop));
    }
    if (op == Op::Unknown) return FALSE;
    if (width <= 0 || height <= 0) return TRUE;
    const RECT dest = dc.toDevice(RECT{x, y, x + width, y + height});
    if (!usesSource(op)) {
        patternFill(dc, dest, op);
        return TRUE;
    }
    if (!source || widthSource <= 0 || heightSource <= 0) return FALSE;
    DeviceContext& src = *source;
    const int sx0 = xSource + src.origin().x;
    const int sy0 = ySource + src.origin().y;
    const SourcePixels pixels = sourceOf(src, dc.target(), RECT{sx0, sy0, sx0 + widthSource, sy0 + heightSource});
    const Surface& ss = src.target();
    Surface& ds = dc.target();
    raster::forEachClipped(dc, dest, [&](const RECT& piece) {
        for (int py = piece.top; py < piece.bottom; ++py) {
            // Picks the nearest source row at or before the scaled position, without blending.
            // Stretching 2 rows to 4 reads rows 0, 0, 1, 1; shrinking 5 to 2 reads rows 0 and 2.
            // The product is formed in long before the division.
            const int sy = sy0 + static_cast<int>(static_cast<long>(py - dest.top) * heightSource / height);
            if (sy < 0 || sy >= ss.height()) continue;
            std::uint8_t* d = raster::pixelAt(ds, piece.left, py);
            for (int px = piece.left; px < piece.right; ++px, d += 3) {
                const int sx = sx0 + static_cast<int>(static_cast<long>(px - dest.left) * widthSource / width);
                // Positions outside the source image leave the destination pixel alone; the loop
                // header still advances d, so later pixels stay aligned.
                if (sx < 0 || sx >= ss.width()) continue;
                const std::uint8_t* s = pixels.at(sx, sy);
                for (int c = 0; c < 3; ++c) d[c] = apply(op, s[c], 0, d[c]);
            }
        }
    });
    return TRUE;
}

}  // namespace ce
