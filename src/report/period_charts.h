// The statement's charts of the periods: the money per period stacked by category, the
// tracked fuel's consumption per period beside the average of the counted intervals and
// its 95 % range, and the distance per period. Each is an inline SVG that prints in black
// and white (every category its own fill pattern and grey), with its numbers in a table
// beside it, as the text of the periods shows them.
//
// The fragment: <section class="charts">, a <figure class="chart"> per chart holding its
// <figcaption>, the <svg role="img"> (or a <p class="chart-empty"> saying why there is
// nothing to draw) and a <table class="chart-numbers">.
#pragma once

#include <string>
#include <string_view>

#include "report/periods.h"
#include "report/report.h"

namespace odovo::report {

// The statement's charts of the periods as one HTML fragment: each chart an inline SVG
// with its numbers in a table beside it.
std::string periodChartsHtml(const Report& report, const Periods& periods, PeriodLength length);

// The same with the SVGs' ids starting with idPrefix rather than "pc-", for a page that
// holds the charts more than once.
std::string periodChartsHtml(const Report& report, const Periods& periods, PeriodLength length,
                             std::string_view idPrefix);

}  // namespace odovo::report
