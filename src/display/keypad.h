// The on-screen keypad under the graph area: its drawing and its taps.
#pragma once

#include "app_state/app_state.h"

namespace odovo {

// Draws the keypad on the paint's drawing context and sets layout.keypadTop. The font, pen
// and brush it creates are handed back in objects, for the paint to delete at its end.
struct KeypadObjects {
    ce::HFONT font = nullptr;
    ce::HPEN pen = nullptr;
    ce::HBRUSH brush = nullptr;
};
void drawKeypad(AppState& app, ce::HDC hdc, KeypadObjects& objects);

// A tap on the main window at the client point in lParam (x low word, y high word).
void handleKeypadTap(AppState& app, ce::LPARAM lParam);

}  // namespace odovo
