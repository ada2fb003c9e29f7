// The graph area's seven views as the device draws them, for the statement: each the SVG
// of --plot, ready to stand inside a page.
#pragma once

#include <string>
#include <vector>

#include "report/report.h"

namespace odovo::report {

struct DeviceView {
    std::string name;  // as --plot names it: "economy-distance"
    std::string svg;   // an svg element without XML prolog; its ids begin with "view<N>-"
};

// Every view of the report's logbook, ending at its newest entry. The report's state is
// lent to the paint and given back, its entries where they were. Throws
// host_logbook::Refusal when a view cannot be drawn.
std::vector<DeviceView> deviceViews(Report& report);

// The picture as a page's element: the prolog and the namespace declaration, which HTML
// gives itself, dropped, and every id and reference to one given the prefix, so that
// seven pictures in one page do not share their tiles.
std::string inlineSvg(std::string svg, const std::string& idPrefix);

}  // namespace odovo::report
