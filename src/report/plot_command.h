// odovo-report --plot: the graph area's view of a logbook as a picture file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "app_state/app_state.h"

namespace odovo::report {

struct PlotRequest {
    std::string view;    // a name of plot::plotViews()
    std::string output;  // FILE.png or FILE.svg
    int scale = 1;
    // The file's line of the entry at which the window of intervals ends, as the slider
    // picks it; the newest entry when not given.
    std::optional<std::int32_t> endLine;
    std::set<std::string> given;  // the options read so far
};

// The views for the usage text: separated by commas, each line indented by 18 spaces
// and shorter than 80 columns, ending with a line break.
std::string plotViewsHelp();

// Reads one option of the plot (--plot, --output, --scale, --end) with its value at
// argv[i + 1]; advances i past it. False for any other argument. Throws
// host_logbook::Refusal for a missing or bad value.
bool readPlotOption(int argc, char** argv, int& i, std::optional<PlotRequest>& request);

// The program's state for the picture: the logbook loaded as the program loads it, its
// statistics, the view and the entry the window ends at. Throws host_logbook::Refusal when
// the logbook cannot be read or the request is incomplete.
AppState plotState(const std::filesystem::path& logbookFile, const PlotRequest& request);

// Loads the logbook as the program does and writes the picture. Throws
// host_logbook::Refusal when the logbook cannot be read or the picture cannot be written.
void runPlot(const std::filesystem::path& logbookFile, const PlotRequest& request);

}  // namespace odovo::report
