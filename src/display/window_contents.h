// The drawing inside the main window's paint, on any drawing context: the graph area in its
// view, then the keypad. Every pen, font and brush it creates is deleted before it returns,
// and the context gets its first pen and font back.
#pragma once

#include "app_state/app_state.h"

namespace odovo {

void paintWindowContents(AppState& app, ce::HDC hdc);

}  // namespace odovo
