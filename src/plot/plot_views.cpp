#include "plot/plot_views.h"

#include <array>
#include <string>
#include <vector>

#include "display/graph_kinds.h"

namespace odovo::plot {

namespace {

// The second word of a graph's views, in the order of GraphView.
constexpr std::array<std::string_view, kGraphViewCount> kViewWords{"distance", "time", "table"};

// The statistics text first, whatever the mode; then every view of every graph kind.
std::vector<PlotView> makeViews() {
    std::vector<PlotView> views{PlotView{"statistics", {VIEW_BY_DISTANCE, GraphKind::None}}};
    for (const GraphKindRow& graph : graphKinds()) {
        for (std::int32_t view = 0; view < kGraphViewCount; ++view) {
            const std::string_view word = kViewWords[static_cast<std::size_t>(view)];
            views.push_back(PlotView{std::string(graph.name) + "-" + std::string(word), {view, graph.kind}});
        }
    }
    return views;
}

const std::vector<PlotView>& views() {
    static const std::vector<PlotView> all = makeViews();
    return all;
}

}  // namespace

std::span<const PlotView> plotViews() { return views(); }

std::optional<ViewSettings> findPlotView(std::string_view name) {
    for (const PlotView& view : views()) {
        if (view.name == name) return view.settings;
    }
    return std::nullopt;
}

std::string viewNames() {
    std::string names;
    for (const PlotView& view : views()) names += (names.empty() ? "" : ", ") + view.name;
    return names;
}

}  // namespace odovo::plot
