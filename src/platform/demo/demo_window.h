// The demo program's entry: one main window, as a device program has it, showing one page
// at a time (demo_pages.h) under a "Next page" button in its bottom right-hand corner.
// The navigation bar shows the page's caption and number.
//
// Keys: the Escape button turns the page (unless a dropped list or calendar holds the
// stylus); on the drawing page the Action button does too; on the other pages the keys
// work as in any dialog: Action presses the default button, Tab moves through the fields.
#pragma once

#include "platform/types.h"

namespace ce::demo {

// Registers the class, creates and shows the window, and runs the message loop until the
// window is closed. Returns the exit code of WM_QUIT.
int DemoMain(HINSTANCE instance, int showCommand);

}  // namespace ce::demo
