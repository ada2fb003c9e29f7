/*
 * Picks the window's scale and the position of its client area, and writes a note when a requested
 * scale overflows the usable area. Sizes are worked out first, since both the position and the
 * overflow test rest on them.
 */
#include "platform/backend/sdl/sdl_placement.h"

#include <algorithm>

#include "platform/backend/sdl/sdl_scale.h"

namespace ce::backend {

namespace {

// The start of a length centred in an area, or the area's start when it is longer.
int centred(int areaStart, int areaLength, int length) { return areaStart + std::max(0, (areaLength - length) / 2); }

}  // namespace

WindowPlacement PlaceWindow(const DisplayArea& usable, int frameWidth, int frameHeight, int requestedScale,
                            int titleBar) {
    WindowPlacement p;
    p.scale = requestedScale > 0 ? requestedScale
                                 : FittingScale(usable.width, usable.height, frameWidth, frameHeight);
    const int width = frameWidth * p.scale;
    const int height = frameHeight * p.scale;
    // The title bar above the client area, the rest of the decorations below it.
    const int frameBelow = std::max(0, kWindowDecorationAllowance - titleBar);
    p.x = centred(usable.x, usable.width, width);
    // Title bar, client area and lower border are centred as one block, then y moves past the
    // title bar. A 240 x 320 frame on 1920 x 1080 gets scale 3: the block is 32 + 960 + 16 = 1008
    // high and starts at 36, so y is 68.
    p.y = centred(usable.y, usable.height, titleBar + height + frameBelow) + titleBar;
    const bool tooWide = width > usable.width;
    const bool tooHigh = titleBar + height + frameBelow > usable.height;
    // A scale chosen here gives no note, even where scale 1 is too large.
    if (requestedScale > 0 && (tooWide || tooHigh)) {
        const int fitting = FittingScale(usable.width, usable.height, frameWidth, frameHeight);
        const char* off = tooHigh ? (tooWide ? "its bottom and right run off" : "its bottom runs off")
                                  : "its right runs off";
        p.note = "--scale " + std::to_string(requestedScale) + " makes a window of " + std::to_string(width) + " x " +
                 std::to_string(height) + " pixels, larger than the screen's " + std::to_string(usable.width) +
                 " x " + std::to_string(usable.height) + ": its title bar stays on the screen, " + off +
                 " (--scale " + std::to_string(fitting) + " fits)";
    }
    return p;
}

}  // namespace ce::backend
