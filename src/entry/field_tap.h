// A tap into a numeric field of the entry bar that does not have the focus selects the
// field's whole text, so that the keypad replaces the value at once; a tap into the field
// that has the focus places the caret, as the edit control does.
#pragma once

#include "platform/window/window.h"

namespace odovo {

// Makes field, an edit control, select its whole text when a tap gives it the focus.
void selectAllOnFocusingTap(ce::HWND field);

}  // namespace odovo
