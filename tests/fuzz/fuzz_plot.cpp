// odovo-report --plot: any logbook paints every view, ending at any of its entries, into
// a picture whose SVG is written. The input's length picks the view and the entry, so that
// each text reaches each of them as the fuzzer grows and shrinks it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app_resources/resources.h"
#include "plot/graph_picture.h"
#include "plot/plot_views.h"
#include "plot/svg_picture.h"
#include "report/plot_command.h"
#include "report_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace odovo;
    static const bool registered = (registerResources(), true);
    (void)registered;
    const auto report = fuzz::loadFuzzed(fuzz::writeLogbook("plot.txt", data, size));
    if (!report) return 0;
    const auto views = plot::plotViews();
    report::PlotRequest request;
    request.view = std::string(views[size % views.size()].name);
    const std::size_t pick = size / views.size() % (report->entryLines.size() + 1);
    if (pick > 0) request.endLine = report->entryLines[pick - 1];
    try {
        AppState app = report::plotState(fuzz::writeLogbook("plot.txt", data, size), request);
        const auto picture = plot::drawGraphPicture(app);
        if (!picture) fuzz::fault("plot", "the graph area could not be drawn");
        const auto svg = plot::writeSvg(*picture, 1 + static_cast<int>(size % 3));
        if (!svg) fuzz::fault("plot svg", svg.error().c_str());
    } catch (const host_logbook::Refusal&) {
        fuzz::fault("plot", "a logbook the report reads refused for its picture");
    }
    return 0;
}
