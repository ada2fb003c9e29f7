// The main window's client area, top to bottom: entry bar, toolbar, graph area, keypad.
#pragma once

namespace odovo {

struct ScreenLayout {
    int layoutCursor = 0;  // the y of the next bar; advances only for a bar that exists
    int graphTop = 0;
    int graphBottom = 0;
    int graphLeft = 0;
    int graphRight = 239;
    int keypadTop = 0;  // set by every keypad drawing
};

// The graph area from the layout cursor, which stands under the bars that exist.
inline void setGraphArea(ScreenLayout& layout) {
    // The graph area's 100 rows start one pixel under the bars that exist.
    layout.graphTop = layout.layoutCursor + 1;
    layout.graphBottom = layout.layoutCursor + 100;
    layout.graphRight = 239;
    layout.graphLeft = 0;
}

}  // namespace odovo
