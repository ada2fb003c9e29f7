// Index: opening and closing the window / presenting / waiting for input / the clock.
#include "platform/backend/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/backend/sdl/sdl_events.h"
#include "platform/backend/sdl/sdl_placement.h"
#include "platform/text/utf8.h"

namespace ce::backend {

Result<std::unique_ptr<SdlBackend>> SdlBackend::Open(const SdlOptions& options) {
    const auto fail = [](const std::string& what) { return Failure{what + ": " + SDL_GetError()}; };
    // Crisp pixels: every scaled copy picks the nearest source pixel.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    const bool driverNamed = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driverNamed && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        return Failure{"cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"};
    }
    // With only an X display, only X11 is tried: the other drivers' probes print their own
    // complaints or end in a driver that shows nothing.
    if (!driverNamed && std::getenv("WAYLAND_DISPLAY") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const char* display = std::getenv("DISPLAY");
        return fail(display != nullptr ? "cannot open the display " + std::string(display) : "cannot open a display");
    }
    // Without a display SDL falls back to drivers that show nothing, where the program would
    // run unseen and never end. They are used only when asked for by name.
    const std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!driverNamed && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Failure{"cannot open a display: no X11 or Wayland display answers"};
    }

    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    backend->hostTitle_ = options.title;
    const Uint32 wake = SDL_RegisterEvents(1);
    backend->wakeEvent_ = wake == static_cast<Uint32>(-1) ? 0 : wake;
    backend->frameWidth_ = options.frameWidth;
    backend->frameHeight_ = options.frameHeight;
    // Placed on the usable area (without panels), where SDL's centring would push a tall
    // window's title bar off the top of the screen.
    SDL_Rect usable{};
    const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0 || SDL_GetDisplayBounds(0, &usable) == 0;
    const DisplayArea area{usable.x, usable.y, usable.w, usable.h};
    WindowPlacement place;
    if (known) {
        place = PlaceWindow(area, options.frameWidth, options.frameHeight, options.scale);
    } else {
        place.scale = std::max(1, options.scale);
        place.x = place.y = SDL_WINDOWPOS_CENTERED;
    }
    backend->scale_ = place.scale;
    backend->placementNote_ = place.note;
    // Hidden until the first frame: a process that only hands over to the store's running
    // program and ends never shows a window at all.
    backend->window_ = SDL_CreateWindow(options.title.c_str(), place.x, place.y, options.frameWidth * place.scale,
                                        options.frameHeight * place.scale, SDL_WINDOW_HIDDEN);
    if (backend->window_ == nullptr) return fail("cannot create the window");
    // Once the window manager has framed it, its real title bar may be taller than allowed.
    int top = 0;
    if (known && SDL_GetWindowBordersSize(backend->window_, &top, nullptr, nullptr, nullptr) == 0 &&
        top > kTitleBarAllowance) {
        const WindowPlacement framed = PlaceWindow(area, options.frameWidth, options.frameHeight, place.scale, top);
        SDL_SetWindowPosition(backend->window_, framed.x, framed.y);
    }
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, 0);
    if (backend->renderer_ == nullptr) backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
    if (backend->renderer_ == nullptr) return fail("cannot draw into the window");
    if (!backend->ensureTexture(options.frameWidth, options.frameHeight)) return fail("cannot create the frame texture");
    SDL_StartTextInput();
    backend->redraw();
    return backend;
}

SdlBackend::~SdlBackend() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    // SDL's video stays up until the process ends. Quitting it would unload the display
    // libraries that SDL loaded, and a leak check at exit could then no longer name the
    // memory that those libraries keep for good.
}

// The renderer scales the frame to the window by whole multiples and maps mouse positions
// back into frame pixels, so a window that the window manager resized still works.
bool SdlBackend::ensureTexture(int width, int height) {
    if (texture_ != nullptr && width == textureWidth_ && height == textureHeight_) return true;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture_ == nullptr) return false;
    textureWidth_ = width;
    textureHeight_ = height;
    SDL_RenderSetLogicalSize(renderer_, width, height);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
        std::memset(pixels, 0, static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
        SDL_UnlockTexture(texture_);
    }
    return true;
}

void SdlBackend::redraw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlBackend::present(const FrameView& frame) {
    if (frame.rgb == nullptr || frame.width <= 0 || frame.height <= 0) return;
    if (!ensureTexture(frame.width, frame.height)) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    const auto rowBytes = static_cast<std::size_t>(frame.width) * 3;
    for (int y = 0; y < frame.height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                    frame.rgb + static_cast<std::ptrdiff_t>(y) * frame.stride, rowBytes);
    }
    SDL_UnlockTexture(texture_);
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) != 0) SDL_ShowWindow(window_);
    redraw();
}

std::optional<Event> SdlBackend::waitEvent(std::uint64_t timeoutMs) {
    const std::uint64_t start = SDL_GetTicks64();
    const std::uint64_t deadline = timeoutMs > UINT64_MAX - start ? UINT64_MAX : start + timeoutMs;
    while (true) {
        const std::uint64_t now = SDL_GetTicks64();
        const std::uint64_t remaining = deadline > now ? deadline - now : 0;
        // SDL takes an int; a longer wait is made of several.
        const int wait = static_cast<int>(std::min<std::uint64_t>(remaining, INT_MAX / 2));
        SDL_Event sdl;
        if (SDL_WaitEventTimeout(&sdl, wait) == 0) {
            if (static_cast<std::uint64_t>(wait) >= remaining) return std::nullopt;
            continue;
        }
        if (wakeEvent_ != 0 && sdl.type == wakeEvent_) return std::nullopt;
        if (sdl.type == SDL_WINDOWEVENT &&
            (sdl.window.event == SDL_WINDOWEVENT_EXPOSED || sdl.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
            redraw();
            continue;
        }
        if (std::optional<Event> event = TranslateSdlEvent(sdl, textureWidth_, textureHeight_)) return event;
    }
}

std::uint64_t SdlBackend::nowMs() { return SDL_GetTicks64(); }

void SdlBackend::sleep(std::uint64_t ms) { SDL_Delay(static_cast<Uint32>(std::min<std::uint64_t>(ms, UINT32_MAX))); }

void SdlBackend::setTitle(const std::u16string& title) {
    const std::string text = title.empty() ? hostTitle_ : toUtf8(title);
    SDL_SetWindowTitle(window_, text.c_str());
}

void SdlBackend::setIcon(const IconPixels& icon) {
    if (icon.width <= 0 || icon.height <= 0 ||
        icon.argb.size() != static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height))
        return;
    // SDL copies the pixels into the window's icon property; the surface only lends them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.argb.data()), icon.width,
                                                              icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void SdlBackend::raise() {
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
}

void SdlBackend::interruptWait() {
    if (wakeEvent_ == 0) return;
    SDL_Event wake{};
    wake.type = wakeEvent_;
    SDL_PushEvent(&wake);
}

}  // namespace ce::backend
