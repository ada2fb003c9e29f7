// The demo program's entry: one main window, as a device program has it.
#pragma once

#include "platform/types.h"

namespace ce::demo {

inline constexpr UINT_PTR kTickTimer = 1;   // every second: the ticker
inline constexpr UINT_PTR kFlashTimer = 2;  // once, 150 ms after a tap: the flash ends
inline constexpr unsigned kTickMs = 1000;
inline constexpr unsigned kFlashMs = 150;

// Registers the class, creates and shows the window, and runs the message loop until the
// window is closed. Returns the exit code of WM_QUIT.
int DemoMain(HINSTANCE instance, int showCommand);

}  // namespace ce::demo
