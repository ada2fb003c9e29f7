// The paint of the main window: the graph area in its view, then the keypad.
#pragma once

#include "app_state/app_state.h"

namespace odovo {

// With invalidateFirst the graph area and the strip of 10 pixels under and beside it are
// invalidated with erasing first, and the paint runs at once, before this returns.
void paintMainWindow(const AppState& app, bool invalidateFirst);

}  // namespace odovo
