// A picture of the graph area in a file: PNG pixels or SVG drawing, chosen by the name.
// Like the host below it, the plot answers a failure with a ce::Status or ce::Result
// (platform/result.h); odovo-report turns it into its Refusal.
#pragma once

#include <string>

#include "app_state/app_state.h"
#include "platform/result.h"

namespace odovo::plot {

inline constexpr int kLargestScale = 16;

// Paints app's graph area in app.view.settings' view, ending at app.model.book.logbook.selected (the
// newest entry when null), and writes it to output, ".png" or ".svg", scale times the
// device's size. The resources must be registered. Fails when the picture cannot be made
// or written.
ce::Status writePlot(AppState& app, const std::string& output, int scale);

}  // namespace odovo::plot
