// The statistics pass: numbers the tracked entries, marks the intervals that enter the
// averages, sums them up and writes the five-line statistics text.
#pragma once

#include "logbook/logbook_state.h"
#include "statistics/log_statistics.h"

namespace odovo {

// Reads the list, the header, loadPeakConsumption and the caption; writes statistics,
// the entries' sequence and counted, and statisticsText (cut at its capacity).
void computeStatistics(LogbookState& state, LogStatistics& statistics,
                       StatisticsText& statisticsText);

}  // namespace odovo
