// Where the host window goes on the desktop, and at what scale: a pure function of the
// display's usable area (without panels and docks), so that it can be checked without one.
#pragma once

#include <string>

namespace ce::backend {

// The height the window manager's title bar takes above the window, within the allowance
// for all the decorations.
inline constexpr int kTitleBarAllowance = 32;

struct DisplayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct WindowPlacement {
    int scale = 1;
    int x = 0;  // the window's client area, on the desktop
    int y = 0;
    // One line for the user when the scale asked for makes a window larger than the area;
    // empty otherwise.
    std::string note;
};

// The largest scale that fits, unless requestedScale (> 0) asks for another. The window is
// centred in the area; a window too large for it keeps its title bar (titleBar pixels high)
// and its left edge on the area, and the note says so.
WindowPlacement PlaceWindow(const DisplayArea& usable, int frameWidth, int frameHeight, int requestedScale,
                            int titleBar = kTitleBarAllowance);

}  // namespace ce::backend
