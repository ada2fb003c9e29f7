// The program's entry: start-up in its fixed order, the message loop and the exit code.
#pragma once

#include "app_state/app_state.h"
#include "logbook/logbook_prompts.h"

namespace odovo {

enum class StartResult {
    Running,        // the window is shown; run the message loop
    OtherInstance,  // another instance was brought forward
    NoWindow,       // the main window could not be made: end quietly
    Unnamed,        // the logbook's path does not fit: the user was told, the window is gone
};

// Steps from the single-instance check to showing the window. prompts answers the load.
// The program's resources must be registered (registerResources) before.
StartResult startProgram(AppState& app, LogbookPrompts& prompts, ce::HINSTANCE instance, int showCommand);

// Offers every message to the key hook before it is translated and dispatched; returns the
// exit code of the final WM_QUIT.
int runMessageLoop(AppHandles& handles);

// What the device host runs.
int OdovoMain(ce::HINSTANCE instance, int showCommand);

}  // namespace odovo
