// Translation of one SDL event into a device event. Pure, so that it can be tested without
// a display: the window and renderer are not touched.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/backend/backend.h"

namespace ce::backend {

// frameWidth and frameHeight bound the stylus: the renderer has already turned mouse
// positions into frame pixels. A press outside the frame is no tap; a move or release
// outside it is held at the frame's edge, so that a drag that leaves the frame still ends.
// Events that mean nothing to the device give nothing.
std::optional<Event> TranslateSdlEvent(const SDL_Event& event, int frameWidth, int frameHeight);

}  // namespace ce::backend
