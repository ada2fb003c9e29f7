// The integer scale at which the host window shows the frame.
#pragma once

namespace ce::backend {

// Room left for the window manager's title bar and borders around the window.
inline constexpr int kWindowDecorationAllowance = 48;

// The largest integer scale at which a frame of frameWidth x frameHeight, plus the window
// decorations, fits an area of usableWidth x usableHeight; at least 1.
int FittingScale(int usableWidth, int usableHeight, int frameWidth, int frameHeight);

}  // namespace ce::backend
