// The graph picture as SVG, written from its recorded drawing operations alone, so that it
// shows what the pixels show: rectangles and fills, lines with their pen, the background
// tile where it was copied, and each text run with its face, size and colour, every glyph at
// the place the device put it.
#pragma once

#include <string>

#include "platform/result.h"
#include "plot/graph_picture.h"

namespace odovo::plot {

// The picture's area at scale times its size. Fails when an operation is one that SVG is
// not written for: a picture would silently lack it.
ce::Result<std::string> writeSvg(const GraphPicture& picture, int scale);

}  // namespace odovo::plot
