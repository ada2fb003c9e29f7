// The one small interface that a backend implements. Backends are thin translators:
// they show a finished frame and report host input; every pixel is made in the platform.
// What a backend cannot do (open its window, write a picture, read a script) it answers
// with a Result or a Status (platform/result.h), never with an exception.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace ce::backend {

// A finished host frame: the device screen with the host strip beneath it,
// 24-bit RGB, rows top to bottom, `stride` bytes apart.
struct FrameView {
    int width = 0;
    int height = 0;
    int stride = 0;
    const std::uint8_t* rgb = nullptr;
};

enum class EventKind {
    StylusDown,   // x, y in frame pixels
    StylusUp,
    StylusMove,
    KeyDown,      // virtualKey in the device's key numbering, repeat set on auto-repeat
    KeyUp,
    Text,         // text typed on the host keyboard, as UTF-16
    Close,        // the host window was closed
};

// A picture for the host window's icon: rows top to bottom, one 0xAARRGGBB word a pixel.
struct IconPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
    bool operator==(const IconPixels&) const = default;
};

struct Event {
    EventKind kind = EventKind::StylusMove;
    int x = 0;
    int y = 0;
    UINT virtualKey = 0;
    bool repeat = false;
    std::u16string text;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Shows the frame. The backend may keep it until the next present.
    virtual void present(const FrameView& frame) = 0;
    // Waits at most timeoutMs for the next host event; nothing on timeout.
    // Must block without spinning, so that an idle program uses no CPU.
    virtual std::optional<Event> waitEvent(std::uint64_t timeoutMs) = 0;
    // Monotonic milliseconds.
    virtual std::uint64_t nowMs() = 0;
    virtual void sleep(std::uint64_t ms) = 0;
    // True when the clock is simulated (headless runs): the device then shows a fixed
    // calendar time advanced by this clock, so that every run looks the same.
    virtual bool clockIsVirtual() const { return false; }

    // The host window, where there is one; a backend without a window ignores these.
    // An empty title gives back the host's own title.
    virtual void setTitle(const std::u16string& /*title*/) {}
    virtual void setIcon(const IconPixels& /*icon*/) {}
    // Puts the host window in front of the host's other windows (another process asked).
    virtual void raise() {}
    // Callable from any thread: a waitEvent in progress returns at once, with nothing, so
    // that the device looks at what another thread left for it. A backend whose waits never
    // block in real time has nothing to do.
    virtual void interruptWait() {}
};

}  // namespace ce::backend
