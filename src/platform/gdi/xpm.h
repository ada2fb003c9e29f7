// Reads pictures written as XPM text and compiled into the program.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/types.h"

namespace ce {

struct XpmImage {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // rows top to bottom
    std::vector<bool> opaque;      // false where the colour is "None"
};

// The header "W H colours charsPerPixel" (an optional hot spot after it is ignored), then one
// line per colour "<chars> c <#RRGGBB|#RGB|None|black|white>", then H rows of W pixels.
// Chars per pixel 1 or 2. Nothing for malformed text: a missing row, a short row, an unknown
// pixel code or colour, a size out of range.
// lines, when known, is the number of strings in xpm, so that a short array fails rather
// than being read past its end.
std::optional<XpmImage> parseXpm(const char* const* xpm, std::size_t lines = static_cast<std::size_t>(-1));

}  // namespace ce
