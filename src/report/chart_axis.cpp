#include "report/chart_axis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace odovo::report {

namespace {

constexpr double kSteps = 5.0;
constexpr double kLabelGap = 8.0;
constexpr int kMostTicks = 12;

// As the ticks, a millionth over a round step is on it.
double roundStep(double rough) {
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double residual = rough / magnitude * (1 - 1e-6);
    if (residual <= 1.0) return magnitude;
    if (residual <= 2.0) return 2 * magnitude;
    if (residual <= 5.0) return 5 * magnitude;
    return 10 * magnitude;
}

}  // namespace

std::string ValueAxis::tickText(double tick) const {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(tick) < step * 1e-6 ? 0.0 : tick);
    return text;
}

ValueAxis valueAxis(double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(high - low)) {
        low = 0.0;  // nothing to scale to: the axis of a chart without values
        high = 0.0;
    }
    if (!(low < high)) {
        const double pad = low == 0.0 ? 1.0 : std::fabs(low) * 0.05;
        low -= pad;
        high += pad;
    }
    ValueAxis axis;
    axis.step = roundStep((high - low) / kSteps);
    axis.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(axis.step) + 1e-9)));
    // A value within a millionth of a step of a tick is on it, so that a sum of floats
    // a little above a round figure does not bring another step.
    const double slack = axis.step * 1e-6;
    const double first = std::floor((low + slack) / axis.step);
    const double last = std::ceil((high - slack) / axis.step);
    // Counted, not stepped: far from zero a double no longer changes by adding 1.
    for (int k = 0; k <= kMostTicks && first + k <= last; ++k) axis.ticks.push_back((first + k) * axis.step);
    axis.low = axis.ticks.front();
    axis.high = axis.ticks.back();
    // Values so far from zero that their span is lost in rounding: no scale can tell them apart.
    if (!(axis.low < axis.high)) return valueAxis(0.0, 0.0);
    return axis;
}

std::size_t labelStep(double slotWidth, double labelWidth, const std::vector<std::size_t>& steps) {
    for (const std::size_t step : steps) {
        if (static_cast<double>(step) * slotWidth >= labelWidth + kLabelGap) return step;
    }
    return steps.back();
}

}  // namespace odovo::report
