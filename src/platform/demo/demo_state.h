// What the drawing page remembers between paints, and across page turns: taps, typed text,
// keys, the ticking counter.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/types.h"

namespace ce::demo {

inline constexpr std::size_t kRememberedTaps = 8;

struct DemoState {
    std::array<POINT, kRememberedTaps> taps{};
    std::size_t tapCount = 0;       // all taps so far; the last kRememberedTaps are kept
    bool flashing = false;          // the tap counter shows inverted for a moment after a tap
    std::u16string typed;           // characters received, the last few shown
    std::u16string lastKey = u"-";  // name of the last key pressed
    int ticks = 0;                  // seconds the drawing page has been on show

    void addTap(POINT at) { taps[tapCount++ % kRememberedTaps] = at; }
};

}  // namespace ce::demo
