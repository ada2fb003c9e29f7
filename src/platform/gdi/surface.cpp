/*
 * Stores an image as packed RGB bytes and keeps its own reads and writes inside the buffer: single
 * pixels are tested against the size, and rectangles are clipped before filling.
 */
#include "platform/gdi/surface.h"

#include <algorithm>

namespace ce {

// The buffer is sized from the clamped members, which surface.h declares ahead of pixels_ so that
// they are initialised first. A width of -5 gives an empty buffer.
Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3, 0) {}

COLORREF Surface::pixel(int x, int y) const {
    if (!inside(x, y)) return 0;
    const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 3;
    return RGB(p[0], p[1], p[2]);
}

void Surface::setPixel(int x, int y, COLORREF color) {
    if (!inside(x, y)) return;
    std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 3;
    p[0] = GetRValue(color);
    p[1] = GetGValue(color);
    p[2] = GetBValue(color);
}

void Surface::fill(COLORREF color) { fillRect(RECT{0, 0, width_, height_}, color); }

void Surface::fillRect(const RECT& rect, COLORREF color) {
    const int left = std::max<int>(rect.left, 0);
    const int right = std::min<int>(rect.right, width_);
    const int top = std::max<int>(rect.top, 0);
    const int bottom = std::min<int>(rect.bottom, height_);
    // Must come before the pointer and byte count below, which need a non-empty area.
    if (left >= right || top >= bottom) return;
    const std::uint8_t rgb[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    std::uint8_t* row = pixels_.data() + (static_cast<std::size_t>(top) * width_ + left) * 3;
    // Fill the first row pixel by pixel, then copy it: rows are the common case.
    for (int x = 0; x < right - left; ++x) std::copy_n(rgb, 3, row + x * 3);
    const std::size_t rowBytes = static_cast<std::size_t>(right - left) * 3;
    // Copies rowBytes but advances by stride: filling 2 columns of a 4-pixel-wide surface writes 6
    // bytes every 12.
    for (int y = top + 1; y < bottom; ++y) std::copy_n(row, rowBytes, row + static_cast<std::size_t>(y - top) * stride());
}

}  // namespace ce
