// A bar graph of the economy or the costs, over distance or over time: every coordinate and
// text worked out from the model first (layOutBarGraph), then drawn (drawBarGraph).
#pragma once

#include <array>
#include <optional>

#include "app_state/app_state.h"
#include "display/graph_kinds.h"
#include "display/graph_texts.h"
#include "display/graph_window.h"

namespace odovo {

struct BarGraphKind {
    bool byTime = false;
    const GraphKindRow& graph;
};

// One bar: up the right edge, across the top, down the left edge; no bottom edge.
struct BarOutline {
    std::array<ce::POINT, 4> points;
};

struct BarGraph {
    std::optional<int> averageY;  // left out when it has no coordinate
    int left = 0;
    int right = 0;
    // The bars that are drawn, newest interval first; a gap or a bar without coordinates
    // has none.
    std::array<BarOutline, kMaxIntervals> bars{};
    int barCount = 0;

    LabelText topLabel, middleLabel, bottomLabel, axisLabel;
    LegendText legend;
    ce::RECT topRect, middleRect, bottomRect, axisRect, legendRect;
};

// The window must hold at least one interval (chooseView's graph view).
BarGraph layOutBarGraph(const AppModel& model, const ScreenLayout& layout, const GraphWindow& window, BarGraphKind kind,
                        const CurrencyAbbreviation& abbreviation);

// Draws it with the drawing context's pen and font, the average line with averagePen.
void drawBarGraph(ce::HDC hdc, const BarGraph& graph, ce::HPEN averagePen);

}  // namespace odovo
