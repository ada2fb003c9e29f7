// The first run's Setup dialog (dialog 144): the units and the tracked category of a new
// logbook.
#pragma once

#include "logbook/logbook_header.h"
#include "platform/dialogs/dialog.h"

namespace odovo {

// Runs the dialog modally over owner with its defaults and, once the user closes it with
// four usable texts, stores them in header. A text that the next load would misread (empty,
// split by a delimiter, or not storable in the file's code page) is refused with a message
// box under caption that names the field, and the dialog stays open. True when the texts
// were taken; false when the dialog could not run or ended without them.
bool runSetupDialog(ce::HINSTANCE instance, ce::HWND owner, const ce::WCHAR* caption, LogbookHeader& header);

// The dialog's procedure; its creation parameter is the run's record of runSetupDialog.
ce::INT_PTR SetupDialogProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);

}  // namespace odovo
