/*
 * Answers from the sequence numbers computeStatistics wrote, so that pass must run first.
 */
#include "statistics/tracked_intervals.h"

#include "logbook/logbook.h"

namespace odovo {

bool hasTrackedInterval(const LogEntry* last) {
    const LogEntry* end = nearestTrackedEntry(last);
    return end != nullptr && end->sequence >= 2;
}

}  // namespace odovo
