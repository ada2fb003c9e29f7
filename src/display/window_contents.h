// The drawing inside the main window's paint, on any drawing context: the graph area in its
// view, then the keypad, both where the layout puts them; the text views' background tile is
// copied from tileDC. Every pen, font and brush it
// creates is deleted before it returns, and the context gets its first pen and font back.
#pragma once

#include "app_state/app_state.h"

namespace odovo {

void paintWindowContents(const AppModel& model, const AppView& view, ce::HDC tileDC, ce::HDC hdc);

// The graph area alone, in its view, as paintWindowContents draws it: for a picture of it
// made without a window. Leaves the context's pen and font as they were.
void paintGraphArea(const AppModel& model, const AppView& view, ce::HDC tileDC, ce::HDC hdc);

}  // namespace odovo
