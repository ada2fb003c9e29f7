// The frame of a gallery page: a plain child window filling its parent's client area in the
// dialog face colour, which holds a gallery's windows so that the page is turned by
// destroying one window.
#pragma once

#include "platform/window/window.h"

namespace ce::demo {

// nullptr when it cannot be made.
HWND CreatePageFrame(HWND parent);

}  // namespace ce::demo
