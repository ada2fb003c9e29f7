// The scales of a bar graph: values to heights, days or distances to the x of a bar's edge.
// A scale that would divide by zero, or place values where no float can count pixels, is
// replaced as the drawing note of this folder describes: a flat vertical scale stands every
// value at the middle of the area; an unusable horizontal scale draws no bars.
#pragma once

#include <cstdint>
#include <optional>

#include "app_state/app_state.h"
#include "display/graph_kinds.h"
#include "display/graph_window.h"
#include "logbook/log_entry.h"

namespace odovo {

struct VerticalScale {
    bool flat = true;
    float scale = 0.0f;           // pixels per value unit
    std::int64_t zeroLine = 0;    // the y of the value 0, as a rule far below the area
    int baseline = 0;             // graphBottom - 7: where the bars stand
    int middle = 0;               // where every value stands on a flat scale
};

// lo stands on the baseline, hi about 85 pixels higher.
VerticalScale verticalScale(const ScreenLayout& layout, float lo, float hi);

// The y of a value (the average line).
std::optional<int> valueY(const VerticalScale& scale, float value);

// The y of the top of the bar of the interval that ends at end and spans distance, in a
// graph of that kind.
std::optional<int> barTopY(const VerticalScale& scale, const GraphKindRow& kind, const LogEntry& end,
                           std::uint32_t distance);

struct HorizontalScale {
    bool usable = false;
    float pixelsPerUnit = 0.0f;   // per day, or per distance unit
};

// Over time: the window's days, both ends counted, across the area's width.
HorizontalScale timeScale(const ScreenLayout& layout, const GraphWindow& window);
// Over distance: the window's odometer span across the width; usable only when the readings
// rise along the window, as every distance then lies between 0 and the span.
HorizontalScale distanceScale(const ScreenLayout& layout, const GraphWindow& window);

// graphRight less the units' width: the x of an edge that many days or distance units left
// of the end entry.
std::optional<int> edgeX(const ScreenLayout& layout, const HorizontalScale& scale, float units);

}  // namespace odovo
