// The host keys that stand for the device's keys, in the device's key numbering. Letters,
// digits and other printing characters are not keys here: they arrive as typed text.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/types.h"

namespace ce::backend {

// Return (and keypad Enter) is the Action button, Escape the Escape button, the arrows the
// rocker, F2 the input-panel key; the editing keys keep their own numbers.
std::optional<UINT> DeviceKeyOf(SDL_Keycode key);

}  // namespace ce::backend
