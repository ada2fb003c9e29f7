// The message boxes of the entry commands: owned by the main window, the program's caption,
// the information icon, OK alone.
#pragma once

#include "app_state/app_state.h"
#include "platform/types.h"

namespace odovo {

void showCommandMessage(const AppModel& model, const AppHandles& handles, const char16_t* text);
// A text of the string table.
void showCommandString(const AppModel& model, const AppHandles& handles, ce::UINT id);
// The box that says a change is done ("Stored!", "Deleted!"), over the graph area painted
// from the list and statistics as they now are: the window's repaint after the command
// comes only once the box is closed, and until then the box would stand over figures that
// are partly the old ones, wherever an earlier box had not uncovered them.
void showCommandDone(const AppState& app, ce::UINT id);

}  // namespace odovo
