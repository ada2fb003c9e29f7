/*
 * Turns one SDL event into at most one device event, and gives nothing for those the device has no
 * use for. Left-button mouse events go through stylus() and keyboard events through key(), each of
 * which may still drop them. No state is kept between calls, so an empty result just means the
 * caller can go on to the next event.
 */
#include "platform/backend/sdl/sdl_events.h"

#include <algorithm>

#include "platform/backend/sdl/sdl_keys.h"
#include "platform/keys.h"
#include "platform/text/utf8.h"

namespace ce::backend {

namespace {

// Both sizes must be at least 1, as std::clamp needs its bounds in order.
std::optional<Event> stylus(EventKind kind, int x, int y, int width, int height) {
    const bool inside = x >= 0 && y >= 0 && x < width && y < height;
    // A press must start on the frame, but moves and releases are clamped, so a drag that leaves
    // it still ends: in a frame 240 wide, x 300 becomes 239.
    if (kind == EventKind::StylusDown && !inside) return std::nullopt;
    Event e;
    e.kind = kind;
    e.x = std::clamp(x, 0, width - 1);
    e.y = std::clamp(y, 0, height - 1);
    return e;
}

std::optional<Event> key(const SDL_KeyboardEvent& sdl) {
    const std::optional<UINT> vk = DeviceKeyOf(sdl.keysym.sym);
    if (!vk) return std::nullopt;
    const bool repeat = sdl.repeat != 0;
    // Holding a hardware button gives a single KeyDown; other keys pass their repeats on, marked
    // as such.
    if (repeat && IsHardwareButton(*vk)) return std::nullopt;
    Event e;
    e.kind = sdl.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
    e.virtualKey = *vk;
    e.repeat = repeat;
    return e;
}

}  // namespace

std::optional<Event> TranslateSdlEvent(const SDL_Event& event, int frameWidth, int frameHeight) {
    switch (event.type) {
        case SDL_QUIT: {
            Event e;
            e.kind = EventKind::Close;
            return e;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return stylus(event.type == SDL_MOUSEBUTTONDOWN ? EventKind::StylusDown : EventKind::StylusUp, event.button.x,
                          event.button.y, frameWidth, frameHeight);
        case SDL_MOUSEMOTION:
            // A stylus only moves while it touches the screen.
            if ((event.motion.state & SDL_BUTTON_LMASK) == 0) return std::nullopt;
            return stylus(EventKind::StylusMove, event.motion.x, event.motion.y, frameWidth, frameHeight);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return key(event.key);
        case SDL_TEXTINPUT: {
            Event e;
            e.kind = EventKind::Text;
            e.text = fromUtf8(event.text.text);
            if (e.text.empty()) return std::nullopt;
            return e;
        }
        default: return std::nullopt;
    }
}

}  // namespace ce::backend
