// The graph area of the main window, painted by the display's own code on a memory drawing
// context: the same pixels the device shows there, and the drawing operations that made them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app_state/app_state.h"
#include "platform/backend/headless/png.h"

namespace odovo::plot {

// 24-bit pixels, rows top to bottom, R, G, B, no padding: the form the PNG writer takes.
using Pixels = ce::backend::Image;

struct GraphPicture {
    // The part of the client area kept: from the graph area's first row to the keypad's.
    ce::RECT area;
    Pixels pixels;  // the area's pixels
    // The recorded operations with their text runs, in client coordinates, from the erase on.
    std::vector<std::string> operations;
    // What every recorded bitblt copies from: the background tile.
    Pixels tile;
};

// The program's main window above the graph area: the entry bar (62 rows) and the toolbar
// (34); its client area is 294 rows high. The program's screenshots hold these figures.
inline constexpr int kBarsHeight = 96;
inline constexpr int kClientWidth = 240;
inline constexpr int kClientHeight = 294;

// Lays app.view.layout out as the program does, loads the background tile (the resources must be
// registered) and paints the area in app.view.settings' view. Nothing when the drawing context
// cannot be made.
std::optional<GraphPicture> drawGraphPicture(AppState& app);

// Each pixel made a block of factor x factor.
Pixels scalePixels(const Pixels& pixels, int factor);

}  // namespace odovo::plot
