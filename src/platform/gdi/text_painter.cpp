/*
 * Draws text runs by blending glyph coverage into the surface and filling cells, underlines and
 * strike-outs. A caller first builds a Clip from the context and passes it to each drawing call,
 * which touches pixels only inside its rectangles. Callers give logical coordinates; they are
 * shifted to surface coordinates just before pixels are written, while recorded lines keep the
 * logical ones.
 */
#include "platform/gdi/text_painter.h"

#include <algorithm>

#include "platform/gdi/raster.h"
#include "platform/gdi/recording.h"

namespace ce::text {

// Copies the context's clip, so a later change to that clip is not seen here. A null logical keeps
// the whole clip; an empty rectangle leaves no pieces, and nothing is drawn.
Clip::Clip(DeviceContext& dc, const RECT* logical) {
    const RECT limit = logical ? dc.toDevice(*logical) : RECT{};
    for (const RECT& r : dc.clip().rects()) {
        const RECT piece = logical ? rectIntersection(r, limit) : r;
        if (!rectEmpty(piece)) rects_.push_back(piece);
    }
}

FontFace& faceOf(DeviceContext& dc) { return *dc.font().face; }

// Recorded once with the unclipped logical rectangle, so the recording does not depend on how the
// clip is split or what it hides.
void fill(DeviceContext& dc, const Clip& clip, const RECT& logical, COLORREF color) {
    if (dc.recordTextRuns) dc.record("textfill " + recording::rect(logical) + " color=" + recording::color(color));
    const RECT d = dc.toDevice(logical);
    for (const RECT& c : clip.rects()) dc.target().fillRect(rectIntersection(c, d), color);
}

namespace {

// Takes surface coordinates. pixelAt checks no bounds, so the clip rectangles must lie on the
// surface; they must also be disjoint, or a shared pixel would be blended twice.
void blitGlyph(DeviceContext& dc, const Clip& clip, const Glyph& g, int left, int top, COLORREF color) {
    if (g.width == 0 || g.height == 0) return;
    const RECT box{left, top, left + g.width, top + g.height};
    const std::uint8_t rgb[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    Surface& s = dc.target();
    for (const RECT& c : clip.rects()) {
        const RECT piece = rectIntersection(c, box);
        if (rectEmpty(piece)) continue;
        for (int y = piece.top; y < piece.bottom; ++y) {
            // Skips the rows and columns cut off by the clip: with a glyph 8 wide, row 2 and a
            // piece starting 3 pixels in, the offset is 2 * 8 + 3 = 19.
            const std::uint8_t* cov = g.coverage.data() + static_cast<std::ptrdiff_t>(y - top) * g.width + (piece.left - left);
            std::uint8_t* d = raster::pixelAt(s, piece.left, y);
            for (int x = piece.left; x < piece.right; ++x, ++cov, d += 3) {
                const unsigned a = *cov;
                if (a == 0) continue;
                if (a == 255) {
                    d[0] = rgb[0];
                    d[1] = rgb[1];
                    d[2] = rgb[2];
                    continue;
                }
                // Adding 127 rounds to nearest: 200 over 101 at coverage 128 gives 38554 / 255 =
                // 151, where truncation would give 150.
                for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>((rgb[k] * a + d[k] * (255 - a) + 127) / 255);
            }
        }
    }
}

}  // namespace

namespace {

void recordRun(DeviceContext& dc, FontFace& face, int x, int y, std::u16string_view text,
               const std::string& advances) {
    const LOGFONTW& lf = dc.font().description;
    std::string line = "textrun " + recording::point(x, y) + " " + recording::quote(text) + " advances=" + advances +
                       " face=" + recording::quote(lf.lfFaceName, -1) + " em=" + std::to_string(face.em()) +
                       " weight=" + std::to_string(lf.lfWeight) + " ascent=" + std::to_string(face.ascent());
    if (dc.textColor != RGB(0, 0, 0)) line += " text=" + recording::color(dc.textColor);
    dc.record(std::move(line));
}

}  // namespace

// A non-null spacing needs one entry per UTF-16 unit of text and replaces the glyphs' own
// advances. Advances 6, 5 and 7 return 18 and are recorded as "6,5,7"; empty text returns 0 and
// records nothing.
int drawRun(DeviceContext& dc, const Clip& clip, int x, int y, std::u16string_view text, const int* spacing) {
    FontFace& face = faceOf(dc);
    const int baseline = y + face.ascent() + dc.origin().y;
    int pen = x + dc.origin().x;
    const int start = pen;
    std::string advances;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& g = face.glyph(text[i]);
        blitGlyph(dc, clip, g, pen + g.left, baseline - g.top, dc.textColor);
        const int advance = spacing ? spacing[i] : g.advance;
        if (dc.recordTextRuns) advances += (i == 0 ? "" : ",") + std::to_string(advance);
        pen += advance;
    }
    if (dc.recordTextRuns && !text.empty()) recordRun(dc, face, x, y, text, advances);
    return pen - start;
}

// With ascent 10, underline offset 3, height 13 and thickness 1, the offset is min(13, 12) = 12,
// the cell's last row.
void underline(DeviceContext& dc, const Clip& clip, int x, int y, int width) {
    FontFace& face = faceOf(dc);
    // Kept inside the cell, so an opaque cell fill covers it.
    const int offset = std::min(face.ascent() + face.underlineOffset(), face.height() - face.lineThickness());
    const int top = y + offset;
    fill(dc, clip, RECT{x, top, x + width, top + face.lineThickness()}, dc.textColor);
}

void decorate(DeviceContext& dc, const Clip& clip, int x, int y, int width) {
    const LOGFONTW& lf = dc.font().description;
    if (lf.lfUnderline) underline(dc, clip, x, y, width);
    if (lf.lfStrikeOut) {
        FontFace& face = faceOf(dc);
        const int top = y + face.ascent() - face.strikeOffset();
        fill(dc, clip, RECT{x, top, x + width, top + face.lineThickness()}, dc.textColor);
    }
}

}  // namespace ce::text
