// The graph kinds as data: one row per graph that a toolbar button chooses, with its name,
// its button, and how its bars, labels, legend and table are made. A new graph is one row
// here, its functions beside it, its value in GraphKind and its image in the toolbar's strip.
#pragma once

#include <span>
#include <string_view>

#include "app_state/app_state.h"
#include "display/graph_texts.h"
#include "statistics/tables.h"

namespace odovo {

// The values that span a graph's height (lo on the baseline, hi near the top) and the one
// the average line marks.
struct ValueRange {
    float lo, hi, average;
};

struct GraphKindRow {
    GraphKind kind;
    std::string_view name;   // the first word of its views on odovo-report's command line
    int command;             // its toolbar button's command
    int image;               // that button's image in the toolbar's strip
    const char16_t* tooltip;
    ValueRange (*range)(const LogStatistics& statistics);
    // How far above the zero line the bar of the interval that ends at end stands, in
    // pixels, at scale pixels per value unit.
    float (*barPixels)(const LogEntry& end, float distance, float scale);
    int labelDecimals;       // of the value labels at the graph's left edge
    void (*legend)(LegendText& legend, const LogStatistics& statistics, const LogbookHeader& header,
                   const CurrencyAbbreviation& abbreviation);
    void (*table)(const AppModel& model, TableText& text);
};

// Every graph, in the toolbar's order.
std::span<const GraphKindRow> graphKinds();

// The row of a graph; null for GraphKind::None.
const GraphKindRow* graphKindRow(GraphKind kind);

// The row whose button sends command; null for every other command.
const GraphKindRow* graphKindOfCommand(int command);

}  // namespace odovo
