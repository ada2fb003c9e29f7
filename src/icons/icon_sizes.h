// The program's icon at the sizes a desktop's icon theme asks for, made from the one 32 x 32
// picture by whole pixels only: no colour appears that the picture does not have, so every
// size stays as sharp as the device's.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/xpm.h"

namespace odovo::icons {

// 8-bit RGBA, rows top to bottom, no padding; alpha is 0 or 255.
struct IconImage {
    int size = 0;
    std::vector<std::uint8_t> rgba;
};

// The theme's sizes. 16 keeps one pixel of each 2 x 2 block; 24 is the 16 centred on a clear
// square (no whole factor leads from 32 to 24); 48 is the 16 tripled; the larger ones repeat
// each pixel of the 32.
inline constexpr std::array<int, 7> kIconSizes{16, 24, 32, 48, 64, 128, 256};

// Nothing for a size not in kIconSizes or a picture that is not 32 x 32.
std::optional<IconImage> iconAtSize(const ce::XpmImage& picture, int size);

}  // namespace odovo::icons
