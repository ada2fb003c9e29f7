// The key hook: every message of the main loop passes it before it is dispatched.
#pragma once

#include "display/app_state.h"

namespace odovo {

// True when the hook consumed the message, which then is neither translated nor dispatched.
bool keyHook(AppState& app, const ce::MSG& message);

}  // namespace odovo
