#include "entry/key_hook.h"

namespace odovo {

// The hardware keys' long presses and the field cycling arrive with the commands that
// insert and delete; until then every message goes on to its window.
bool keyHook(AppState&, const ce::MSG&) { return false; }

}  // namespace odovo
