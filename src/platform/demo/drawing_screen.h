// Painting the drawing page: text at several sizes, tabs and centring, 1- and 2-pixel lines,
// filled rectangles, a bitmap copied from a memory context, the taps and the ticker. It
// paints the whole client area from the state, so a repaint never depends on the last one.
#pragma once

#include "platform/demo/demo_state.h"
#include "platform/window/window.h"

namespace ce::demo {

void PaintDrawingScreen(HDC hdc, const RECT& client, const DemoState& state);

// Where the ticker and the tap counter are, so that the page can repaint only those when
// they change.
inline constexpr RECT kTickerRect{120, 196, 240, 214};
inline constexpr RECT kTapCounterRect{0, 196, 120, 214};

// The tap area at the bottom, whose right-hand corner the program's "Next page" button
// covers; the hint stays left of it.
inline constexpr int kTapAreaTop = 216;
inline constexpr RECT kHintRect{4, 256, 148, 290};

}  // namespace ce::demo
