// What a test sees of a message box or dialog on the screen: its caption, its text, its icon.
#pragma once

#include <string>

#include "platform/window/window.h"

namespace odovo::testing {

std::u16string captionOf(ce::HWND window);
std::u16string textOf(ce::HWND control);
// The box's message: the text of its one static text that is no icon.
std::u16string messageOf(ce::HWND box);
bool hasIcon(ce::HWND box);

}  // namespace odovo::testing
