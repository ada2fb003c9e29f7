// The graph area's views by the names the command line gives them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app_state/app_state.h"

namespace odovo::plot {

struct PlotView {
    std::string name;  // "statistics", or a graph kind's name and a view: "economy-time"
    ViewSettings settings;
};

// Every view, in the order a usage text lists them: made from the table of graph kinds.
std::span<const PlotView> plotViews();

std::optional<ViewSettings> findPlotView(std::string_view name);

// "statistics, economy-distance, ..." for messages and the usage text.
std::string viewNames();

}  // namespace odovo::plot
