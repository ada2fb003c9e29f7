// Puts runs of text on a drawing context: glyphs, the opaque cell behind them, underline and
// strike-out. Positions are logical; the run's cell has its top at y.
#pragma once

#include <string_view>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/font_face.h"

namespace ce::text {

// The context's clip, optionally narrowed to a logical rectangle.
class Clip {
public:
    Clip(DeviceContext& dc, const RECT* logical);
    const std::vector<RECT>& rects() const { return rects_; }

private:
    std::vector<RECT> rects_;
};

// The face of the context's selected font.
FontFace& faceOf(DeviceContext& dc);

// Fills a logical rectangle with a colour, within clip.
void fill(DeviceContext& dc, const Clip& clip, const RECT& logical, COLORREF color);
// Draws the glyphs of text in the text colour; spacing, when given, holds each advance.
// Returns the run's width.
int drawRun(DeviceContext& dc, const Clip& clip, int x, int y, std::u16string_view text,
            const int* spacing = nullptr);
// The underline and strike-out of the selected font over [x, x + width).
void decorate(DeviceContext& dc, const Clip& clip, int x, int y, int width);
// A line under [x, x + width) of a cell at y, as the underline is drawn.
void underline(DeviceContext& dc, const Clip& clip, int x, int y, int width);

}  // namespace ce::text
