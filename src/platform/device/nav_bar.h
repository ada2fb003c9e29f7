// The navigation bar across the top of the screen: the foreground window's caption at the
// left, the time at the right, white on the device's dark blue.
#pragma once

#include <string>

#include "platform/gdi/surface.h"

namespace ce::device {

inline constexpr COLORREF kNavBarColour = RGB(0x10, 0x28, 0x70);

// "HH:MM" of the local time.
std::u16string NavBarClock();
void DrawNavBar(Surface& screen, const std::u16string& caption, const std::u16string& clock);

}  // namespace ce::device
