// The main window's client area, top to bottom: entry bar, toolbar, graph area, keypad.
#pragma once

namespace odovo {

// The keypad starts 8 rows under the graph area's last one; the axis label reaches into
// those rows, and the keypad covers what falls on it.
inline constexpr int kKeypadGap = 8;

// Laid out before any paint, which only reads it.
struct ScreenLayout {
    int layoutCursor = 0;  // the y of the next bar; advances only for a bar that exists
    int graphTop = 0;
    int graphBottom = 0;
    int graphLeft = 0;
    int graphRight = 239;
    int keypadTop = graphBottom + kKeypadGap;  // under the graph area, as setGraphArea puts it
};

// The graph area from the layout cursor, which stands under the bars that exist, and the
// keypad under it.
inline void setGraphArea(ScreenLayout& layout) {
    // The graph area's 100 rows start one pixel under the bars that exist.
    layout.graphTop = layout.layoutCursor + 1;
    layout.graphBottom = layout.layoutCursor + 100;
    layout.graphRight = 239;
    layout.graphLeft = 0;
    layout.keypadTop = layout.graphBottom + kKeypadGap;
}

}  // namespace odovo
