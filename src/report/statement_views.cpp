/*
 * Draws each plot view of a report's logbook as SVG and fits it for standing inside an HTML page.
 * The logbook state is moved, not copied, into a temporary AppState, and a guard moves it back on
 * return or exception. In between, the statistics are computed once, and the views then differ by
 * the settings put into that same AppState.
 */
#include "report/statement_views.h"

#include <utility>

#include "app_resources/resources.h"
#include "app_state/app_state.h"
#include "host_logbook/refusal.h"
#include "plot/graph_picture.h"
#include "plot/plot_views.h"
#include "plot/svg_picture.h"
#include "statistics/statistics.h"

namespace odovo::report {

namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains the pattern, as
    // the id prefixes do, is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Gives the state back to the report however the paint ends.
class LentState {
public:
    // Until the destructor runs, report.state is moved from and must not be read.
    LentState(Report& report, AppState& app) : report_(report), app_(app) {
        app_.model.book = std::move(report_.state);
    }
    ~LentState() { report_.state = std::move(app_.model.book); }
    LentState(const LentState&) = delete;
    LentState& operator=(const LentState&) = delete;

private:
    Report& report_;
    AppState& app_;
};

}  // namespace

std::string inlineSvg(std::string svg, const std::string& idPrefix) {
    // Without a line feed find gives npos, npos + 1 wraps to 0 and nothing is erased.
    if (svg.starts_with("<?xml")) svg.erase(0, svg.find('\n') + 1);
    replaceAll(svg, " xmlns=\"http://www.w3.org/2000/svg\"", "");
    // The texts in the picture are escaped, so these forms are its markup alone.
    replaceAll(svg, " id=\"", " id=\"" + idPrefix);
    replaceAll(svg, " href=\"#", " href=\"#" + idPrefix);
    return svg;
}

std::vector<DeviceView> deviceViews(Report& report) {
    registerResources();
    AppState app;
    // Must be declared after app: locals are destroyed in reverse order, so the state leaves app
    // before app is gone.
    const LentState lent(report, app);
    // The selection is not restored: the report gets its state back with none.
    app.model.book.logbook.selected = nullptr;
    computeStatistics(app.model.book, app.model.statistics, app.model.statisticsText);
    std::vector<DeviceView> views;
    for (const plot::PlotView& view : plot::plotViews()) {
        app.view.settings = view.settings;
        const auto picture = plot::drawGraphPicture(app);
        if (!picture) throw host_logbook::Refusal("the graph area could not be drawn for " + view.name);
        const auto svg = plot::writeSvg(*picture, 1);
        if (!svg) throw host_logbook::Refusal(svg.error());
        views.push_back({view.name, inlineSvg(*svg, "view" + std::to_string(views.size() + 1) + "-")});
    }
    return views;
}

}  // namespace odovo::report
