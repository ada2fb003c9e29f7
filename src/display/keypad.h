// The on-screen keypad under the graph area: its drawing and its taps.
#pragma once

#include "app_state/app_state.h"

namespace odovo {

// Draws the keypad on the paint's drawing context at layout.keypadTop. The context is left
// as it was found, and the font, pen and brush of the keypad are deleted.
void drawKeypad(const ScreenLayout& layout, ce::HDC hdc);

// A tap on the main window at the client point in lParam (x low word, y high word). True
// when it fell on a key, which then typed.
bool handleKeypadTap(const ScreenLayout& layout, const AppHandles& handles, ce::LPARAM lParam);

}  // namespace odovo
