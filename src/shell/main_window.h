// The main window: its class, its procedure that routes every event to the part that
// handles it, fitting to the input panel, and the orderly end.
#pragma once

#include "app_state/app_state.h"

namespace odovo {

// Registers the window class className (with the icon and white background) and creates the
// window with caption, visible, at the default place and size. The procedure finds app
// through the window's user data from the first message on.
bool registerMainWindowClass(const AppHandles& handles, const char16_t* className);
ce::HWND createMainWindow(AppState& app, const char16_t* className, const char16_t* caption);

ce::LRESULT MainWindowProc(ce::HWND hwnd, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);

// Resizes the window to the desktop left free by the input panel, while it is in front.
void fitToInputPanel(ce::HWND hwnd);

// The statistics text of the last pass in a box owned by the main window.
void showStatistics(const AppModel& model, const AppHandles& handles);

}  // namespace odovo
