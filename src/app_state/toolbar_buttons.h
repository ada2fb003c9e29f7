// One button's state bits on the toolbar, for every layer that shows what a command may do.
// Without a toolbar, or without that button on it, nothing changes and nothing is set.
#pragma once

#include "platform/types.h"
#include "platform/window/window.h"

namespace odovo {

// Sets or clears the state bits in flag (TBSTATE_*) on the button of that command, the
// other bits unchanged.
void setButtonState(ce::HWND toolbar, int command, ce::WORD flag, bool on);
bool hasButtonState(ce::HWND toolbar, int command, ce::WORD flag);

}  // namespace odovo
