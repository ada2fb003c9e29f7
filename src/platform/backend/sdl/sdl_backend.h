// The desktop backend: one SDL2 window that shows the host frame at an integer scale with
// crisp pixels, and turns the host's mouse, keyboard and typed text into device events.
//
// The mouse is the stylus (positions in frame pixels, whatever the scale). Typed text, "€"
// and "ü" included, arrives as Text events. Return and Escape are the Action and Escape
// buttons and never repeat; the arrows are the rocker; F2 raises and lowers the input panel.
// Closing the window is a Close event. Waiting blocks in SDL, so an idle program uses no CPU.
// The title and icon are whatever the device shows in front; interruptWait posts an SDL
// event of our own, which is safe from any thread and ends a wait with nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/backend.h"
#include "platform/result.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace ce::backend {

struct SdlOptions {
    std::string title;
    int frameWidth = 0;
    int frameHeight = 0;
    int scale = 0;  // 0: the largest that fits the display's usable area
};

class SdlBackend final : public Backend {
public:
    // Opens the window; fails (with no display, for one) with a one-line reason.
    static Result<std::unique_ptr<SdlBackend>> Open(const SdlOptions& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void present(const FrameView& frame) override;
    std::optional<Event> waitEvent(std::uint64_t timeoutMs) override;
    std::uint64_t nowMs() override;
    void sleep(std::uint64_t ms) override;
    void setTitle(const std::u16string& title) override;
    void setIcon(const IconPixels& icon) override;
    void raise() override;
    void interruptWait() override;

    int scale() const { return scale_; }
    // A line for the user when the window asked for is larger than the screen; else empty.
    const std::string& placementNote() const { return placementNote_; }
    SDL_Window* window() const { return window_; }

private:
    SdlBackend() = default;
    bool ensureTexture(int width, int height);
    void redraw();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    int scale_ = 1;
    std::string placementNote_;
    std::string hostTitle_;
    std::uint32_t wakeEvent_ = 0;  // 0: SDL had no event number left; nothing to interrupt
};

}  // namespace ce::backend
