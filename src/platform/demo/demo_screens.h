// The demo's screens. Each paints the whole client area from the state; the Action button
// moves to the next one. A new screen is a paint function added to the table in
// demo_screens.cpp.
#pragma once

#include <span>
#include <string_view>

#include "platform/demo/demo_state.h"
#include "platform/window/window.h"

namespace ce::demo {

struct DemoScreen {
    std::u16string_view title;
    void (*paint)(HDC hdc, const RECT& client, const DemoState& state);
};

std::span<const DemoScreen> DemoScreens();

// The drawing screen: text at several sizes, tabs and centring, 1- and 2-pixel lines,
// filled rectangles, a bitmap copied from a memory context, the taps and the ticker.
void PaintDrawingScreen(HDC hdc, const RECT& client, const DemoState& state);

// Where the drawing screen shows the ticker and the tap counter, so that the window can
// repaint only those when they change.
inline constexpr RECT kTickerRect{120, 196, 240, 214};
inline constexpr RECT kTapCounterRect{0, 196, 120, 214};

}  // namespace ce::demo
