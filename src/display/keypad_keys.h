// The keypad's keys: which key a point falls on, the character it sends, the block that
// flashes and the rectangle repainted afterwards. Pure geometry on keypadTop.
#pragma once

#include <optional>

#include "platform/types.h"

namespace odovo {

inline constexpr int kKeypadWidth = 240;
inline constexpr int kKeypadHeight = 90;
inline constexpr int kKeyWidth = 60;
inline constexpr int kKeyHeight = 30;

struct KeypadKey {
    char16_t character = 0;
    // The darkened block, 60 x 30. Its left edge drifts left by column / 2 per column
    // (0, 60, 118, 177), which the repainted rectangle below covers.
    ce::RECT block;
    ce::RECT repaint;
};

// The key under the client point, or nothing outside the keypad's 240 x 90.
std::optional<KeypadKey> keypadKeyAt(int keypadTop, int x, int y);

}  // namespace odovo
