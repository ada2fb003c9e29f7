// The tooltip: a small yellow box with one line of text, shown over every other window near
// a point and taken away again. The toolbar shows one when the stylus rests on a button.
#pragma once

#include <string_view>

#include "platform/window/window.h"

namespace ce {

inline constexpr const WCHAR* TOOLTIPS_CLASSW = u"tooltips_class32";

// Registers the window class; true when it is registered (also when it was already).
bool registerTooltipClass();

// A hidden tooltip window owned by owner (destroyed with it).
HWND createTooltipWindow(HWND owner);
// Shows text with the box's top-left at anchor (screen coordinates), moved as far as needed
// to stay on the screen.
void showTooltip(HWND tooltip, std::u16string_view text, POINT anchor);
void hideTooltip(HWND tooltip);

}  // namespace ce
