/*
 * Turns values, days and distances into pixel coordinates in the graph area. A caller builds a
 * vertical scale from the value range and a horizontal one from the window, then passes them to
 * valueY, barTopY and edgeX. Data that cannot be scaled gives a flat vertical scale or an unusable
 * horizontal one instead of an error.
 */
#include "display/graph_scales.h"

#include <cmath>

#include "display/pixel_math.h"
#include "logbook/day_number.h"

namespace odovo {

namespace {

// Up to 2^24 a float holds every whole number: a zero line further away would round the
// bars' tops by more than a pixel.
constexpr float kExactFloatLimit = 16777216.0f;

// NaN fails here too.
bool positiveFinite(float value) { return std::isfinite(value) && value > 0.0f; }

int areaWidth(const ScreenLayout& layout) { return layout.graphRight - layout.graphLeft; }

HorizontalScale scaleAcross(const ScreenLayout& layout, std::int32_t units) {
    if (units <= 0) return {};
    // For example, 478 units across 239 pixels are 2 units per pixel, so 0.5 pixels per unit.
    const float unitsPerPixel = static_cast<float>(units) / static_cast<float>(areaWidth(layout));
    const float pixelsPerUnit = 1 / unitsPerPixel;
    if (!positiveFinite(pixelsPerUnit)) return {};
    return HorizontalScale{true, pixelsPerUnit};
}

}  // namespace

VerticalScale verticalScale(const ScreenLayout& layout, float lo, float hi) {
    VerticalScale result;
    result.baseline = layout.graphBottom - 7;
    result.middle = (layout.graphTop + layout.graphBottom) / 2;
    // Seven rows stay free above and below: an area from 1 to 100 leaves a height of 85.
    const int height = layout.graphBottom - layout.graphTop - 14;
    const float scale = static_cast<float>(height) / (hi - lo);
    // Equal ends divide by zero and reversed ends give a negative scale; both stay flat.
    if (!positiveFinite(scale)) return result;
    const float loPixels = lo * scale;
    const auto loOffset = truncateFloat(loPixels);
    if (!loOffset || std::fabs(loPixels) > kExactFloatLimit) return result;
    result.flat = false;
    result.scale = scale;
    result.zeroLine = static_cast<std::int64_t>(layout.graphBottom) + *loOffset - 7;
    return result;
}

std::optional<int> valueY(const VerticalScale& scale, float value) {
    if (scale.flat) return scale.middle;
    return coordinateBelow(scale.zeroLine, value * scale.scale);
}

std::optional<int> barTopY(const VerticalScale& scale, const GraphKindRow& kind, const LogEntry& end,
                           std::uint32_t distance) {
    if (scale.flat) return scale.middle;
    return coordinateBelow(scale.zeroLine, kind.barPixels(end, static_cast<float>(distance), scale.scale));
}

HorizontalScale timeScale(const ScreenLayout& layout, const GraphWindow& window) {
    return scaleAcross(layout, daysBetween(window.start()->date, window.end()->date));
}

HorizontalScale distanceScale(const ScreenLayout& layout, const GraphWindow& window) {
    // One interval whose reading does not rise refuses the whole scale, not just its own bar.
    for (int k = 1; k <= window.intervals; ++k) {
        if (unsignedOdometer(window.intervalStart(k)) >= unsignedOdometer(window.intervalEnd(k))) {
            return {};
        }
    }
    // The span is the one signed difference: a window that wraps past 2^31 is refused.
    const auto span = static_cast<std::int32_t>(unsignedOdometer(*window.end()) -
                                                unsignedOdometer(*window.start()));
    return scaleAcross(layout, span);
}

std::optional<int> edgeX(const ScreenLayout& layout, const HorizontalScale& scale, float units) {
    if (!scale.usable) return std::nullopt;
    // Units count leftwards from the right edge: at 0.5 pixels per unit, 100 units end at 239 - 50
    // = 189.
    return coordinateBelow(layout.graphRight, units * scale.pixelsPerUnit);
}

}  // namespace odovo
