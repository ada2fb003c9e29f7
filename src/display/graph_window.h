// Which picture the graph area shows, and the entries a bar graph spans. Pure functions of
// the logbook and the view settings, worked out afresh at every paint.
#pragma once

#include <array>
#include <cstdint>

#include "app_state/app_state.h"
#include "logbook/logbook.h"

namespace odovo {

enum class AreaView { Text, Table, Graph };

// The statistics text unless the logbook holds two tracked entries up to the end entry and
// a graph is chosen; then the table or the bar graph that viewMode names.
AreaView chooseView(const Logbook& logbook, const ViewSettings& settings);

inline constexpr int kMaxIntervals = 17;

// The tracked entries of a bar graph, newest first: tracked[0] is the end entry, and
// interval k (1 to intervals) runs from tracked[k] to tracked[k - 1].
struct GraphWindow {
    std::array<const LogEntry*, kMaxIntervals + 1> tracked{};
    int intervals = 0;

    const LogEntry* end() const { return tracked[0]; }
    const LogEntry* start() const { return tracked[static_cast<std::size_t>(intervals)]; }
    // E(k), where interval k ends, and P(k), where it starts.
    const LogEntry& intervalEnd(int k) const { return *tracked[static_cast<std::size_t>(k - 1)]; }
    const LogEntry& intervalStart(int k) const { return *tracked[static_cast<std::size_t>(k)]; }
};

// The graph ends at the selected entry, or at the tail, moved back to a tracked entry, and
// spans at most 17 intervals. With no tracked entry there, end() is null and intervals 0.
GraphWindow graphWindow(const Logbook& logbook);

}  // namespace odovo
