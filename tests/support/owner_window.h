// The window that the dialog tests open their dialogs and message boxes over: a plain white
// top-level window at the default place, whose caption the navigation bar shows.
#pragma once

#include "platform/window/window.h"

namespace ce::testing {

HWND createOwnerWindow(const WCHAR* caption);

}  // namespace ce::testing
