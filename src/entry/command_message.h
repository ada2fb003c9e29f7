// The message boxes of the entry commands: owned by the main window, the program's caption,
// the information icon, OK alone.
#pragma once

#include "app_state/app_state.h"
#include "platform/types.h"

namespace odovo {

void showCommandMessage(const AppState& app, const char16_t* text);
// A text of the string table.
void showCommandString(const AppState& app, ce::UINT id);

}  // namespace odovo
