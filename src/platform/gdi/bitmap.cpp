// Bitmaps and icons: creation, XPM pictures, size queries and drawing icons.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/gdi/device_context.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/recording.h"
#include "platform/gdi/xpm.h"

namespace ce {

// Owns one parsed picture for its whole life. image() hands out only a const reference, so the
// pixels that DrawIcon reads never change after construction, and the reference is valid until
// DestroyIcon deletes the icon.
class Icon {
public:
    explicit Icon(XpmImage image) : image_(std::move(image)) {}
    const XpmImage& image() const { return image_; }

private:
    XpmImage image_;
};

namespace {

// At the limit a 24-bit picture takes 8192 * 8192 * 3 = 201326592 bytes, which still fits a 32-bit
// int.
constexpr int kMaxBitmapSide = 8192;

bool sizeOk(int width, int height) {
    return width >= 1 && height >= 1 && width <= kMaxBitmapSide && height <= kMaxBitmapSide;
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    if (!sizeOk(width, height)) return nullptr;
    return new Bitmap(width, height);
}

// Takes a single plane of 24 bits per pixel and returns nullptr for other formats. With null bits
// the bitmap is still created, just without copying pixels into it.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (!sizeOk(width, height) || planes != 1 || bitsPerPixel != 24) return nullptr;
    auto* bitmap = new Bitmap(width, height);
    if (bits) {
        const auto* src = static_cast<const std::uint8_t*>(bits);
        // Copies whole rows, so the caller's rows must have the surface's own stride and bits must
        // hold stride * height bytes.
        std::copy_n(src, static_cast<std::size_t>(bitmap->surface.stride()) * height, bitmap->surface.data());
    }
    return bitmap;
}

HBITMAP CreateBitmapFromXpm(const char* const* xpm, std::size_t lines) {
    const std::optional<XpmImage> image = parseXpm(xpm, lines);
    if (!image) return nullptr;
    auto* bitmap = new Bitmap(image->width, image->height);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * image->width + x;
            // A Bitmap gets no transparency from the picture, so its transparent pixels turn white
            // here. DrawIcon skips them instead.
            bitmap->surface.setPixel(x, y, image->opaque[at] ? image->pixels[at] : RGB(255, 255, 255));
        }
    }
    return bitmap;
}

BOOL GetBitmapSize(HBITMAP bitmap, SIZE* size) {
    if (!bitmap || !size) return FALSE;
    const Surface& s = asBitmap(bitmap).surface;
    *size = SIZE{s.width(), s.height()};
    return TRUE;
}

HICON CreateIconFromXpm(const char* const* xpm, std::size_t lines) {
    std::optional<XpmImage> image = parseXpm(xpm, lines);
    if (!image) return nullptr;
    // Moves the pixels into the icon rather than copying them. The caller owns the result and
    // frees it with DestroyIcon.
    return new Icon(std::move(*image));
}

BOOL DestroyIcon(HICON icon) {
    if (!icon) return FALSE;
    delete icon;
    return TRUE;
}

BOOL GetIconSize(HICON icon, SIZE* size) {
    if (!icon || !size) return FALSE;
    *size = SIZE{icon->image().width, icon->image().height};
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    if (!hdc || !icon) return FALSE;
    DeviceContext& dc = *hdc;
    const XpmImage& image = icon->image();
    if (dc.recording) dc.record("drawicon " + recording::point(x, y) + " " + recording::size(image.width, image.height));
    const RECT dest = dc.toDevice(RECT{x, y, x + image.width, y + image.height});
    Surface& s = dc.target();
    raster::forEachClipped(dc, dest, [&](const RECT& piece) {
        for (int py = piece.top; py < piece.bottom; ++py) {
            // Picture rows count from dest.top, not from the piece. If the clip hides the first 3
            // rows, the first piece starts at picture row 3 and the visible part stays in place.
            const std::size_t row = static_cast<std::size_t>(py - dest.top) * image.width;
            for (int px = piece.left; px < piece.right; ++px) {
                const std::size_t at = row + static_cast<std::size_t>(px - dest.left);
                // Transparent pixels are left out, so what was drawn there before shows through.
                if (image.opaque[at]) s.setPixel(px, py, image.pixels[at]);
            }
        }
    });
    return TRUE;
}

}  // namespace ce
