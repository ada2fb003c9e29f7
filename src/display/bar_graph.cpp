// Index: the bars, the labels, layOutBarGraph, drawBarGraph.
#include "display/bar_graph.h"

#include <cstdint>

#include "display/graph_scales.h"

namespace odovo {

namespace {

// The x of an interval's two sides. Either is empty when edgeX finds no coordinate for it, and the
// interval then gets no bar.
struct Edges {
    std::optional<int> right, left;
};

// Newest interval first: over time the days add up from the end entry, over distance each
// edge stands at its entry's distance from the end entry.
void layOutBars(BarGraph& graph, const ScreenLayout& layout, const GraphWindow& window,
                BarGraphKind kind, const VerticalScale& vertical) {
    const HorizontalScale horizontal =
        kind.byTime ? timeScale(layout, window) : distanceScale(layout, window);
    // Without a horizontal scale barCount stays 0, but the labels, the legend and the average line
    // are still laid out.
    if (!horizontal.usable) return;
    const std::uint32_t endReading = unsignedOdometer(*window.end());
    std::int64_t daySum = 0;
    for (int k = 1; k <= window.intervals; ++k) {
        const LogEntry& end = window.intervalEnd(k);
        const LogEntry& start = window.intervalStart(k);
        Edges edges;
        if (kind.byTime) {
            // The right edge is taken before the interval's days are added and the left edge
            // after, so neighbours share an edge. With 5 days and then 3, the newest bar spans 0
            // to 5 and the next 5 to 8. The sum must grow before the skip below, or older bars
            // would slide right over an uncounted interval.
            edges.right = edgeX(layout, horizontal, static_cast<float>(daySum));
            daySum += end.daysSincePrevious;
            edges.left = edgeX(layout, horizontal, static_cast<float>(daySum));
        } else {
            // Readings of 1500, 1200 and 900 put the newest bar at 0 to 300 and the next at 300 to
            // 600, measured leftwards from the end entry.
            edges.right = edgeX(layout, horizontal,
                                static_cast<float>(endReading - unsignedOdometer(end)));
            edges.left = edgeX(layout, horizontal,
                               static_cast<float>(endReading - unsignedOdometer(start)));
        }
        // An interval left out of the averages keeps its place on the axis, empty.
        if (end.counted != 1) continue;
        const std::uint32_t distance = unsignedOdometer(end) - unsignedOdometer(start);
        const auto top = barTopY(vertical, kind.graph, end, distance);
        if (!edges.right || !edges.left || !top) continue;
        const int right = *edges.right;
        const int left = *edges.left;
        // Bars are packed, so the index is not k: five intervals with one skipped fill places 0 to
        // 3. At most one bar is added per interval, so the array suffices while the window holds
        // no more than kMaxIntervals.
        graph.bars[static_cast<std::size_t>(graph.barCount++)] = BarOutline{{{
            {right, vertical.baseline}, {right, *top}, {left, *top}, {left, vertical.baseline}}}};
    }
}

void layOutLabels(BarGraph& graph, const ScreenLayout& layout, const ValueRange& range,
                  int decimals) {
    const int left = layout.graphLeft;
    const int middle = (layout.graphTop + layout.graphBottom) / 2;
    formatValueLabel(graph.topLabel, decimals, range.hi);
    // Halfway between the ends, not the average: 6 and 9 give 7.5.
    formatValueLabel(graph.middleLabel, decimals, (range.lo + range.hi) * 0.5f);
    formatValueLabel(graph.bottomLabel, decimals, range.lo);
    // Each value label is 15 rows high, centred on the row of its value: hi lies on graphTop + 7
    // and lo on the baseline, graphBottom - 7.
    graph.topRect = {left, layout.graphTop, left + 100, layout.graphTop + 15};
    graph.middleRect = {left, middle - 7, left + 100, middle + 8};
    graph.bottomRect = {left, layout.graphBottom - 15, left + 100, layout.graphBottom};
    graph.axisRect = {left, layout.graphBottom - 5, layout.graphRight, layout.graphBottom + 10};
    graph.legendRect = {left + 80, layout.graphTop + 45, layout.graphRight,
                        layout.graphBottom - 20};
}

// The rectangle is a copy because DrawTextW takes a pointer it may write through; -1 means the
// text ends at its null.
void drawText(ce::HDC hdc, const char16_t* text, ce::RECT rect, ce::UINT format) {
    ce::DrawTextW(hdc, text, -1, &rect, format);
}

}  // namespace

BarGraph layOutBarGraph(const AppModel& model, const ScreenLayout& layout, const GraphWindow& window, BarGraphKind kind,
                        const CurrencyAbbreviation& abbreviation) {
    // One range feeds the scale, the labels and the average line, so all three agree.
    const ValueRange range = kind.graph.range(model.statistics);
    const VerticalScale vertical = verticalScale(layout, range.lo, range.hi);

    BarGraph graph;
    graph.left = layout.graphLeft;
    graph.right = layout.graphRight;
    graph.averageY = valueY(vertical, range.average);
    layOutBars(graph, layout, window, kind, vertical);
    layOutLabels(graph, layout, range, kind.graph.labelDecimals);
    formatAxisLabel(graph.axisLabel, kind.byTime, window);
    kind.graph.legend(graph.legend, model.statistics, model.book.header, abbreviation);
    return graph;
}

void drawBarGraph(ce::HDC hdc, const BarGraph& graph, ce::HPEN averagePen) {
    const ce::HPEN previousPen = ce::SelectObject(hdc, averagePen);
    if (graph.averageY) {
        const ce::POINT line[] = {{graph.left, *graph.averageY}, {graph.right, *graph.averageY}};
        ce::Polyline(hdc, line, 2);
    }
    // The bars are drawn with the caller's pen, so it must be back before the loop.
    ce::SelectObject(hdc, previousPen);

    for (int i = 0; i < graph.barCount; ++i) {
        ce::Polyline(hdc, graph.bars[static_cast<std::size_t>(i)].points.data(), 4);
    }

    ce::SetBkMode(hdc, ce::OPAQUE);
    drawText(hdc, graph.topLabel.c_str(), graph.topRect, 0);
    drawText(hdc, graph.middleLabel.c_str(), graph.middleRect, 0);
    drawText(hdc, graph.bottomLabel.c_str(), graph.bottomRect, 0);
    // The axis label's rectangle overlaps the lowest value label by five rows; an opaque
    // background could paint over that label.
    ce::SetBkMode(hdc, ce::TRANSPARENT);
    drawText(hdc, graph.axisLabel.c_str(), graph.axisRect, 0);
    ce::SetBkMode(hdc, ce::OPAQUE);
    drawText(hdc, graph.legend.c_str(), graph.legendRect, ce::DT_SINGLELINE);
}

}  // namespace odovo
