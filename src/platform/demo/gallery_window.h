// platform-gallery: every control of the platform in a real window (or headless), in two
// pages: the standard controls with a modal dialog and a message box, and the common
// controls in the entry bar's layout. The button at the bottom, or the Escape button,
// turns the page.
#pragma once

#include "platform/types.h"

namespace ce::demo {

// Registers the class, creates and shows the window, and runs the message loop until the
// window is closed. Returns the exit code of WM_QUIT.
int GalleryMain(HINSTANCE instance, int showCommand);

}  // namespace ce::demo
