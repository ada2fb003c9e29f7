// Two commands timed in pairs, one right after the other, the order swapped every pair:
// on a shared, busy machine the load drifts, and a ratio taken within each pair cancels
// most of it where two separate series would not.
#pragma once

#include <functional>

namespace odovo::bench {

struct PairedFigures {
    double minRatio = 0;     // the smallest first / second of the pairs
    double medianRatio = 0;  // the median of the pairs' ratios
    double firstMs = 0;      // the median time of each, in milliseconds
    double secondMs = 0;
};

PairedFigures pairedRuns(int pairs, const std::function<void()>& first, const std::function<void()>& second);

}  // namespace odovo::bench
