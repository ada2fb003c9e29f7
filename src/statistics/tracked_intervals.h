// Whether a logbook has something to draw or tabulate: the statistics pass numbers the
// tracked entries, and an interval needs two of them.
#pragma once

#include "logbook/log_entry.h"

namespace odovo {

// Whether the tracked entries up to last (itself included, the nearest tracked one at or
// before it ending them) make at least one interval. The graph, the tables and the
// report's tables all ask this, so that they appear for the same logbooks.
bool hasTrackedInterval(const LogEntry* last);

}  // namespace odovo
