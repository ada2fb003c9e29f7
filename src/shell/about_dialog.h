// The About dialog (template 100): the program's name, the help text behind Info, and Quit,
// which ends the program.
#pragma once

#include "app_state/app_state.h"
#include "platform/dialogs/dialog.h"

namespace odovo {

// Runs the dialog modally over the main window; the focus goes back where it was.
void runAboutDialog(AppHandles& handles);

// The dialog's procedure; its init parameter is the AppHandles.
ce::INT_PTR AboutDialogProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);

// Where the dialog goes: centred on a client area of width x height, in screen coordinates,
// never at a negative position.
ce::POINT aboutDialogPosition(int clientWidth, int clientHeight, int dialogWidth, int dialogHeight);

}  // namespace odovo
