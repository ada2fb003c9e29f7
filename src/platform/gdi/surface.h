// A 24-bit RGB pixel buffer: the screen, a window system's back buffer, or the pixels of a
// bitmap. Rows run top to bottom, each pixel three bytes R, G, B, rows packed without padding.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace ce {

class Surface {
public:
    // A surface of width x height pixels, black. Negative sizes count as 0.
    Surface(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return width_ * 3; }
    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // The pixel as 0x00BBGGRR; 0 outside the surface.
    COLORREF pixel(int x, int y) const;
    // Ignored outside the surface.
    void setPixel(int x, int y, COLORREF color);
    void fill(COLORREF color);
    // Fills the part of rect that lies on the surface.
    void fillRect(const RECT& rect, COLORREF color);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace ce
