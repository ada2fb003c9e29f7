/*
 * Turns an SDL keycode into the device's virtual key with one stateless switch, in which the left
 * and right Shift keys share one result, as do the two Control keys, so a caller cannot tell the
 * sides apart.
 */
#include "platform/backend/sdl/sdl_keys.h"

#include "platform/keys.h"

namespace ce::backend {

std::optional<UINT> DeviceKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return VK_ACTION;
        case SDLK_ESCAPE: return VK_ESCAPE_BUTTON;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_UP: return VK_UP;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_BACKSPACE: return VK_BACK;
        case SDLK_TAB: return VK_TAB;
        case SDLK_DELETE: return VK_DELETE;
        case SDLK_HOME: return VK_HOME;
        case SDLK_END: return VK_END;
        case SDLK_PAGEUP: return VK_PRIOR;
        case SDLK_PAGEDOWN: return VK_NEXT;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return VK_CONTROL;
        case SDLK_F2: return VK_F2;
        // An empty result is ordinary, not an error.
        default: return std::nullopt;
    }
}


}  // namespace ce::backend
