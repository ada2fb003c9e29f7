// The statistics text and the tables, on the ruled-paper background.
#pragma once

#include "app_state/app_state.h"

namespace odovo {

// Copies the background tile from tileDC across the area's top, then draws text over it.
void drawTextView(ce::HDC hdc, const ScreenLayout& layout, ce::HDC tileDC, const char16_t* text);

// The table of the chosen graph, formatted now: a graph must be chosen (chooseView).
void drawTableView(ce::HDC hdc, const AppModel& model, const AppView& view, ce::HDC tileDC);

}  // namespace odovo
