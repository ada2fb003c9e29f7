// The prediction of the next fill-up, written once at start-up into the entry bar.
#pragma once

#include <optional>

#include "logbook/logbook.h"
#include "platform/text/fixed_text.h"
#include "statistics/log_statistics.h"

namespace odovo {

struct NextFillPrediction {
    ce::FixedText<40> odometer;  // "%06d"
    ce::FixedText<40> price;     // "%.2f"
    ce::FixedText<40> volume;    // "%.2f"
};

// One average interval on from the last tracked entry; nothing when the logbook holds no
// tracked entry. Needs a pass of computeStatistics over the same list.
std::optional<NextFillPrediction> predictNextFill(const Logbook& logbook,
                                                  const LogStatistics& statistics);

}  // namespace odovo
