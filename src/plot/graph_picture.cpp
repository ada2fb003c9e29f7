// Index: the layout, the tile, the memory context, drawGraphPicture, scalePixels.
#include "plot/graph_picture.h"

#include <algorithm>

#include "app_state/screen_layout.h"
#include "display/window_contents.h"
#include "platform/gdi/owned_object.h"
#include "platform/resources/resources.h"
#include "app_resources/dialogs.h"

namespace odovo::plot {

namespace {

void layOut(ScreenLayout& layout) {
    layout.layoutCursor = kBarsHeight;
    setGraphArea(layout);
}

std::optional<Pixels> pixelsOf(ce::HBITMAP bitmap, const ce::RECT& part) {
    ce::BITMAP description;
    if (ce::GetObjectW(bitmap, sizeof description, &description) == 0 || description.bmBits == nullptr) {
        return std::nullopt;
    }
    Pixels pixels;
    pixels.width = std::max(0, std::min<int>(part.right, description.bmWidth) - part.left);
    pixels.height = std::max(0, std::min<int>(part.bottom, description.bmHeight) - part.top);
    const auto* bits = static_cast<const std::uint8_t*>(description.bmBits);
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint8_t* row = bits + static_cast<std::ptrdiff_t>(part.top + y) * description.bmWidthBytes +
                                  static_cast<std::ptrdiff_t>(part.left) * 3;
        pixels.rgb.insert(pixels.rgb.end(), row, row + pixels.width * 3);
    }
    return pixels;
}

// A memory context on a bitmap of its own, both freed on leaving.
class MemoryCanvas {
public:
    MemoryCanvas(int width, int height)
        : dc_(ce::CreateCompatibleDC(nullptr)), bitmap_(ce::CreateCompatibleBitmap(dc_, width, height)) {
        if (dc_ && bitmap_) previous_ = ce::SelectObject(dc_, bitmap_.get());
    }
    ~MemoryCanvas() {
        // The bitmap is deselected here and deleted after, with the members.
        if (previous_) ce::SelectObject(dc_, previous_);
        if (dc_) ce::DeleteDC(dc_);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    bool ok() const { return previous_ != nullptr; }
    ce::HDC dc() const { return dc_; }
    ce::HBITMAP bitmap() const { return bitmap_.get(); }

private:
    ce::HDC dc_;
    ce::OwnedObject<ce::HBITMAP> bitmap_;
    ce::HBITMAP previous_ = nullptr;
};

// The tile in a context of its own, as the program keeps it in app.handles.tileDC while it runs.
class TileContext {
public:
    explicit TileContext(AppState& app) : app_(app) {
        app.handles.tileDC = ce::CreateCompatibleDC(nullptr);
        app.handles.tileBitmap.reset(ce::LoadBitmapW(app.handles.instance, ce::MAKEINTRESOURCEW(IDB_TILE)));
        if (app.handles.tileDC && app.handles.tileBitmap) app.handles.tilePreviousBitmap = ce::SelectObject(app.handles.tileDC, app.handles.tileBitmap.get());
    }
    ~TileContext() {
        if (app_.handles.tilePreviousBitmap) ce::SelectObject(app_.handles.tileDC, app_.handles.tilePreviousBitmap);
        app_.handles.tileBitmap.reset();
        if (app_.handles.tileDC) ce::DeleteDC(app_.handles.tileDC);
        app_.handles.tileDC = nullptr;
        app_.handles.tilePreviousBitmap = nullptr;
    }
    TileContext(const TileContext&) = delete;
    TileContext& operator=(const TileContext&) = delete;

    bool ok() const { return app_.handles.tilePreviousBitmap != nullptr; }

private:
    AppState& app_;
};

}  // namespace

std::optional<GraphPicture> drawGraphPicture(AppState& app) {
    layOut(app.view.layout);
    const TileContext tile(app);
    MemoryCanvas canvas(kClientWidth, kClientHeight);
    if (!tile.ok() || !canvas.ok()) return std::nullopt;

    GraphPicture picture;
    // The keypad's grid pen is two pixels wide and centred on its top line, so the keypad
    // covers the row above keypadTop as well: the picture stops short of it.
    picture.area = {0, app.view.layout.graphTop, kClientWidth, app.view.layout.keypadTop - 1};
    ce::StartRecording(canvas.dc(), &picture.operations, ce::RecordDetail::TextRuns);
    // The window's class brush erases the area before the paint draws on it.
    const ce::RECT client{0, 0, kClientWidth, kClientHeight};
    ce::FillRect(canvas.dc(), &client, static_cast<ce::HBRUSH>(ce::GetStockObject(ce::WHITE_BRUSH)));
    paintGraphArea(app.model, app.view, app.handles.tileDC, canvas.dc());
    ce::StopRecording(canvas.dc());

    ce::SIZE tileSize;
    auto area = pixelsOf(canvas.bitmap(), picture.area);
    std::optional<Pixels> tilePixels;
    if (ce::GetBitmapSize(app.handles.tileBitmap.get(), &tileSize)) {
        tilePixels = pixelsOf(app.handles.tileBitmap.get(), ce::RECT{0, 0, tileSize.cx, tileSize.cy});
    }
    if (!area || !tilePixels) return std::nullopt;
    picture.pixels = std::move(*area);
    picture.tile = std::move(*tilePixels);
    return picture;
}

Pixels scalePixels(const Pixels& pixels, int factor) {
    Pixels scaled;
    scaled.width = pixels.width * factor;
    scaled.height = pixels.height * factor;
    scaled.rgb.reserve(static_cast<std::size_t>(scaled.width) * scaled.height * 3);
    for (int y = 0; y < scaled.height; ++y) {
        const std::uint8_t* row = pixels.rgb.data() + static_cast<std::ptrdiff_t>(y / factor) * pixels.width * 3;
        for (int x = 0; x < scaled.width; ++x) {
            const std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(x / factor) * 3;
            scaled.rgb.insert(scaled.rgb.end(), pixel, pixel + 3);
        }
    }
    return scaled;
}

}  // namespace odovo::plot
