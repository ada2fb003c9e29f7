/*
 * Keeps the host window's title and icon in step with the foreground window, calling the backend
 * only when one of them changes. An icon handle is turned into pixels by drawing it on black and
 * on white and comparing the two results.
 */
#include "platform/device/host_window.h"

#include "platform/window/shell.h"

namespace ce::device {

namespace {

// The icon drawn on one background colour, read back pixel by pixel.
std::vector<COLORREF> drawnOn(HICON icon, SIZE size, COLORREF background) {
    std::vector<COLORREF> pixels;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, size.cx, size.cy);
    if (dc == nullptr || bitmap == nullptr) {
        if (bitmap) DeleteObject(bitmap);
        if (dc) DeleteDC(dc);
        // An empty list reports the failure, and IconPixelsOf then returns no icon.
        return pixels;
    }
    HBITMAP old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(background);
    const RECT all{0, 0, size.cx, size.cy};
    FillRect(dc, &all, brush);
    DrawIcon(dc, 0, 0, icon);
    pixels.reserve(static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy));
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) pixels.push_back(GetPixel(dc, x, y));
    // A bitmap can't be deleted while it is selected into a context, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(brush);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

}  // namespace

backend::IconPixels IconPixelsOf(HICON icon) {
    backend::IconPixels out;
    SIZE size{};
    if (!GetIconSize(icon, &size) || size.cx <= 0 || size.cy <= 0) return out;
    // Drawing leaves the background where the icon is transparent: a pixel that differs
    // between a black and a white background is one of those.
    const std::vector<COLORREF> onBlack = drawnOn(icon, size, RGB(0, 0, 0));
    const std::vector<COLORREF> onWhite = drawnOn(icon, size, RGB(255, 255, 255));
    if (onBlack.empty() || onBlack.size() != onWhite.size()) return out;
    out.width = size.cx;
    out.height = size.cy;
    out.argb.reserve(onBlack.size());
    for (std::size_t i = 0; i < onBlack.size(); ++i) {
        const COLORREF c = onBlack[i];
        // A COLORREF holds red in its lowest byte, while the result wants it above green and blue:
        // 0x00332211 becomes 0xFF112233 once the alpha is added.
        const std::uint32_t rgb = (std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c);
        out.argb.push_back(c == onWhite[i] ? 0xFF000000u | rgb : 0u);
    }
    return out;
}

void HostWindowLook::reset() {
    // An empty optional differs from any string, even an empty one, so the next update sends the
    // title whatever it is.
    title_.reset();
    icon_ = nullptr;
}

void HostWindowLook::update(backend::Backend& backend) {
    std::u16string title = wm::ForegroundCaption();
    if (title != title_) {
        backend.setTitle(title);
        title_ = std::move(title);
    }
    HICON icon = wm::ForegroundIcon();
    if (icon != nullptr && icon != icon_) {
        const backend::IconPixels pixels = IconPixelsOf(icon);
        if (pixels.width > 0) backend.setIcon(pixels);
        // Remembered even when no pixels came out, so an icon that can't be read isn't drawn again
        // at each update.
        icon_ = icon;
    }
}

}  // namespace ce::device
