#include "plot/plot_views.h"

#include <array>
#include <string>

#include "app_resources/commands.h"

namespace odovo::plot {

namespace {

// The toolbar's choices: graphKind 0 is the statistics text whatever the mode.
constexpr std::array kViews{
    PlotView{"statistics", {VIEW_BY_DISTANCE, 0}},
    PlotView{"economy-distance", {VIEW_BY_DISTANCE, CMD_ECONOMY}},
    PlotView{"economy-time", {VIEW_BY_TIME, CMD_ECONOMY}},
    PlotView{"economy-table", {VIEW_TABLE, CMD_ECONOMY}},
    PlotView{"costs-distance", {VIEW_BY_DISTANCE, CMD_COSTS}},
    PlotView{"costs-time", {VIEW_BY_TIME, CMD_COSTS}},
    PlotView{"costs-table", {VIEW_TABLE, CMD_COSTS}},
};

}  // namespace

std::span<const PlotView> plotViews() { return kViews; }

std::optional<ViewSettings> findPlotView(std::string_view name) {
    for (const PlotView& view : kViews) {
        if (view.name == name) return view.settings;
    }
    return std::nullopt;
}

std::string viewNames() {
    std::string names;
    for (const PlotView& view : kViews) names += (names.empty() ? "" : ", ") + std::string(view.name);
    return names;
}

}  // namespace odovo::plot
