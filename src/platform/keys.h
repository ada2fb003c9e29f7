// The device's virtual-key numbers. Apart from the window manager, the backends need them
// to translate host keys and script names, so they live here beside the basic types and
// not among the message numbers.
#pragma once

#include "platform/types.h"

namespace ce {

inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_SHIFT = 0x10;
inline constexpr UINT VK_CONTROL = 0x11;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;
inline constexpr UINT VK_PRIOR = 0x21;
inline constexpr UINT VK_NEXT = 0x22;
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_DELETE = 0x2E;
// '0'..'9' and 'A'..'Z' are their own virtual keys.
inline constexpr UINT VK_F1 = 0x70;
inline constexpr UINT VK_F2 = 0x71;  // the host's key for raising and lowering the input panel
// The device's hardware buttons.
inline constexpr UINT VK_ACTION = 0x86;
inline constexpr UINT VK_ESCAPE_BUTTON = 0x87;

// The hardware buttons never auto-repeat on the device: a host's repeated key-down of one
// is dropped by whoever sees it first, the backend or the window manager.
constexpr bool IsHardwareButton(UINT virtualKey) { return virtualKey == VK_ACTION || virtualKey == VK_ESCAPE_BUTTON; }

}  // namespace ce
