// The commands that the toolbar, the hardware keys and the About dialog send to the main
// window. The window procedure repaints the graph area after each of them.
#pragma once

#include "app_state/app_state.h"

namespace odovo {

// Runs the command of that number; an unknown number does nothing.
void runCommand(AppState& app, int command);

}  // namespace odovo
