// The floor that the load with statistics is held to: a loader written for nothing else.
// The whole file mapped at once (or read into one buffer), each line in the writer's form
// read as fixed point by a hand-rolled digit loop in one walk, the sums that need no
// threshold taken on the way and only the intervals kept, 16 bytes each; then the same
// sums as the statistics, in the same order, so that every float has the same bits. It
// knows no other form of line and asks nothing of the user: a logbook it cannot read, or
// one whose readings or dates would make the program warn, is simply refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "statistics/log_statistics.h"

namespace odovo::bench {

// A tracked entry after the first: what the statistics pass needs of its interval.
struct IdealInterval {
    float consumption;
    float volume;
    float price;
    std::uint32_t distance;
};

struct IdealResult {
    std::int32_t count = 0;
    float peakConsumption = 0.0f;
    LogStatistics statistics;
};

// How the bytes reach memory: a private read-only mapping with its pages populated at
// once, or one read into the caller's buffer.
enum class IdealSource { Mapped, Read };

// The buffer and the array are the caller's, so that repeated loads reuse them. Nothing
// for a file that cannot be read or holds a line that is not in the writer's form.
std::optional<IdealResult> idealLoad(const std::string& path, std::vector<char>& buffer,
                                     std::vector<IdealInterval>& intervals, IdealSource source = IdealSource::Mapped);

}  // namespace odovo::bench
