#include "display/graph_window.h"

#include <algorithm>

#include "statistics/tracked_intervals.h"

namespace odovo {

namespace {

const LogEntry* endEntry(const Logbook& logbook) {
    const LogEntry* entry = logbook.selected != nullptr ? logbook.selected : logbook.tail;
    return nearestTrackedEntry(entry);
}

}  // namespace

AreaView chooseView(const Logbook& logbook, const ViewSettings& settings) {
    if (!hasTrackedInterval(endEntry(logbook))) return AreaView::Text;
    if (settings.graphKind == GraphKind::None) return AreaView::Text;
    if (settings.viewMode == VIEW_TABLE) return AreaView::Table;
    return AreaView::Graph;
}

GraphWindow graphWindow(const Logbook& logbook) {
    GraphWindow window;
    const LogEntry* entry = endEntry(logbook);
    window.tracked[0] = entry;
    if (entry == nullptr) return window;
    const int wanted = std::min(entry->sequence - 1, kMaxIntervals);
    // The sequence numbers promise enough tracked entries before the end; should the list
    // hold fewer, the window stops at the first one rather than walking off the head.
    while (window.intervals < wanted) {
        entry = nearestTrackedEntry(entry->prev);
        if (entry == nullptr) break;
        window.intervals += 1;
        window.tracked[static_cast<std::size_t>(window.intervals)] = entry;
    }
    return window;
}

}  // namespace odovo
