/*
 * Draws into a memory bitmap selected into a device context and reads the pixels back from the
 * bitmap's bytes. The text rows, the ink bounds and the colour count go through one pixel reader,
 * so they agree on what a pixel holds.
 */
#include "support/canvas.h"

namespace ce::test {

Canvas::Canvas(int width, int height, COLORREF background)
    : width_(width), height_(height), background_(background) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, width, height);
    previous_ = SelectObject(dc_, bitmap_);
    HBRUSH brush = CreateSolidBrush(background);
    const RECT all{0, 0, width, height};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
}

Canvas::~Canvas() {
    // GDI does not delete a bitmap that is still selected into a context, so the earlier object
    // goes back first.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

// Straight from the bitmap, so that a test's clipping does not hide pixels.
COLORREF Canvas::at(int x, int y) const {
    BITMAP bm;
    GetObjectW(bitmap_, sizeof bm, &bm);
    if (x < 0 || y < 0 || x >= bm.bmWidth || y >= bm.bmHeight) return CLR_INVALID;
    // Rows lie bmWidthBytes apart, padding included, and a pixel is three bytes, red first: with
    // 32 bytes a row, pixel (2, 1) starts at byte 38.
    const auto* p = static_cast<const BYTE*>(bm.bmBits) + y * bm.bmWidthBytes + x * 3;
    return RGB(p[0], p[1], p[2]);
}

std::vector<std::string> Canvas::rows(const std::map<COLORREF, char>& legend) const {
    std::vector<std::string> out;
    for (int y = 0; y < height_; ++y) {
        std::string row;
        for (int x = 0; x < width_; ++x) {
            const COLORREF c = at(x, y);
            // The legend is asked first, so it can replace even '.' and '#'.
            if (auto it = legend.find(c); it != legend.end()) {
                row += it->second;
            } else if (c == RGB(255, 255, 255)) {
                row += '.';
            } else if (c == RGB(0, 0, 0)) {
                row += '#';
            } else {
                row += '?';
            }
        }
        out.push_back(row);
    }
    return out;
}

RECT Canvas::ink() const {
    // Starts inside out, so the first ink pixel sets all four sides. Right and bottom are
    // exclusive: lone ink at (3, 4) gives {3, 4, 4, 5}.
    RECT r{width_, height_, 0, 0};
    bool any = false;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (at(x, y) == background_) continue;
            any = true;
            r.left = std::min<LONG>(r.left, x);
            r.top = std::min<LONG>(r.top, y);
            r.right = std::max<LONG>(r.right, x + 1);
            r.bottom = std::max<LONG>(r.bottom, y + 1);
        }
    }
    return any ? r : RECT{};
}

int Canvas::count(COLORREF color) const {
    int n = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) n += at(x, y) == color ? 1 : 0;
    }
    return n;
}

}  // namespace ce::test
