// The key hook: every message of the main loop passes it before it is dispatched.
#pragma once

#include "app_state/app_state.h"

namespace odovo {

// Set on the main window, without a procedure, while a hardware key is held: when one fires,
// the press was long.
inline constexpr ce::UINT_PTR TIMER_LONG_ESCAPE = 4000;
inline constexpr ce::UINT_PTR TIMER_LONG_ACTION = 4001;
inline constexpr ce::UINT kLongPressMs = 500;

// True when the hook consumed the message, which then is neither translated nor dispatched.
// Holding Action 500 ms posts CMD_INSERT, holding Escape CMD_DELETE; the Escape character posts
// CMD_ABOUT, but during a press of the Escape button only at its key-up and only when the
// press was short, so that one press never does both. The carriage return moves the focus
// along the entry bar's fields. Both timers stop when a modal dialog or message box begins,
// whose loop would take their key-ups.
bool keyHook(AppHandles& handles, const ce::MSG& message);

}  // namespace odovo
