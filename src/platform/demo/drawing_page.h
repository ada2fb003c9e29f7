// The drawing page: a window that paints the drawing screen and shows what input reaches
// it: taps as dots, typed characters, the last key's name, and a ticker every second. The
// Action button asks the parent for the next page. What it shows is kept across page
// turns, until ResetDrawingPage.
#pragma once

#include "platform/window/window.h"

namespace ce::demo {

// The page as a child filling parent's client area, with the keyboard focus; nullptr when
// it cannot be made.
HWND CreateDrawingPage(HWND parent);

// Forgets the taps, the text, the last key and the ticks, as at the program's start.
void ResetDrawingPage();

}  // namespace ce::demo
