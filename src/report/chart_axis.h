// The value axis of a chart: round ticks that cover the values, and which period labels
// along the other axis leave room for one another.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace odovo::report {

struct ValueAxis {
    double low = 0.0;   // the first tick, at or below the lowest value
    double high = 1.0;  // the last tick, at or above the highest
    double step = 1.0;  // 1, 2 or 5 times a power of ten
    int decimals = 0;   // that the step needs
    std::vector<double> ticks;

    std::string tickText(double tick) const;
};

// About five steps from low to high; a single value gets a span around it.
ValueAxis valueAxis(double low, double high);

// Every how many periods a label is shown, so that labels of the given width with a gap
// between them fit slots of the given width: the smallest of the steps that does, or the
// last of them.
std::size_t labelStep(double slotWidth, double labelWidth, const std::vector<std::size_t>& steps);

}  // namespace odovo::report
