// The aggregates of one pass over the logbook.
#pragma once

#include <cstdint>

#include "platform/text/fixed_text.h"

namespace odovo {

// volumeSum, distanceSum and priceSumCounted cover the counted intervals, daysSum and trackedCount
// the tracked entries, priceSumAll every entry. Consumption is volume per 100 distance units; a
// minimum of 0 means none was taken.
struct LogStatistics {
    std::int32_t averageInterval = 0;
    std::int32_t distanceSum = 0;
    std::int32_t daysSum = 0;
    std::int32_t trackedCount = 0;
    float volumeSum = 0.0f;
    float priceSumAll = 0.0f;
    float priceSumCounted = 0.0f;
    float minConsumption = 0.0f;
    float maxConsumption = 0.0f;
    float averageConsumption = 0.0f;
    float minCostPerDistance = 0.0f;
    float maxCostPerDistance = 0.0f;
    float averageCostPerDistance = 0.0f;
};

using StatisticsText = ce::FixedText<302>;

}  // namespace odovo
