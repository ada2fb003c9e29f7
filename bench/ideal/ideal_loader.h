// The floor that the load with statistics is held to: a loader written for nothing else.
// One read of the whole file, each field of a line in the writer's form read as fixed
// point with from_chars into a compact array, then the same sums as the statistics, in the
// same order, so that every float has the same bits. It knows no other form of line and
// asks nothing of the user: a logbook it cannot read is simply refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "statistics/log_statistics.h"

namespace odovo::bench {

struct IdealEntry {
    std::int32_t odometer;
    float price;
    float volume;
    std::int32_t daysSincePrevious;  // tracked entries after the first with a day; 0 else
    bool tracked;
};

struct IdealResult {
    std::int32_t count = 0;
    float peakConsumption = 0.0f;
    LogStatistics statistics;
};

// The buffer and the array are the caller's, so that repeated loads reuse them. Nothing
// for a file that cannot be read or holds a line that is not in the writer's form.
std::optional<IdealResult> idealLoad(const std::string& path, std::vector<char>& buffer,
                                     std::vector<IdealEntry>& entries);

}  // namespace odovo::bench
