// Index: the frame (plot area, value axis, period labels), the legend, the money chart's
// patterns, the three charts with their tables, periodChartsHtml.
#include "report/period_charts.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "report/chart_axis.h"
#include "report/chart_markup.h"
#include "report/energy_figures.h"
#include "report/period_cells.h"

namespace odovo::report {

namespace {

// A4 at full width makes a unit of the view box about 0.28 mm: 11 units print at 9 points.
constexpr double kWidth = 640;
constexpr double kHeight = 260;
constexpr double kTop = 30;
constexpr double kBottom = 34;
constexpr double kRight = 20;
constexpr double kFont = 11;
constexpr double kLegendRow = 18;
constexpr double kLegendSwatch = 18;
constexpr double kLegendName = 170;  // the widest name a legend entry shows before it is cut
constexpr double kWidestBar = 48;

constexpr double kWidestAxisLabels = 200;

std::string n(double value) { return svgNumber(value); }

// The charts' own words and numbers, to be measured like a logbook's texts.
std::u16string ascii16(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::string attribute(const char* name, double value) { return std::string(" ") + name + "=\"" + n(value) + "\""; }

// ---- The frame --------------------------------------------------------------------------

struct Frame {
    double left = 0;
    double top = kTop;
    double right = kWidth - kRight;
    double bottom = kHeight - kBottom;
    ValueAxis axis;
    std::size_t slots = 0;

    double y(double value) const { return bottom - (value - axis.low) / (axis.high - axis.low) * (bottom - top); }
    double slotWidth() const { return (right - left) / static_cast<double>(slots); }
    double centre(std::size_t slot) const { return left + (static_cast<double>(slot) + 0.5) * slotWidth(); }
    double barWidth() const { return std::min(kWidestBar, slotWidth() * 0.7); }
};

Frame frameOf(double low, double high, std::size_t slots) {
    Frame f;
    f.axis = valueAxis(low, high);
    f.slots = slots;
    double widest = 0;
    for (const double tick : f.axis.ticks) {
        widest = std::max(widest, textWidth(ascii16(f.axis.tickText(tick)), kFont));
    }
    f.left = std::clamp(widest + 14, 40.0, kWidestAxisLabels);
    return f;
}

std::string openSvg(const std::string& title, double height) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" viewBox=\"0 0 " + n(kWidth) + " " + n(height) +
           "\" width=\"100%\" font-family=\"sans-serif\" font-size=\"" + n(kFont) + "\" fill=\"#000\"><title>" +
           title + "</title>\n";
}

// Grid lines at the ticks with their values, the unit above them, and the axis lines.
std::string valueAxisMarkup(const Frame& f, std::u16string_view unit) {
    std::string out;
    for (const double tick : f.axis.ticks) {
        const double y = f.y(tick);
        out += "<line class=\"pc-grid\"" + attribute("x1", f.left) + attribute("y1", y) + attribute("x2", f.right) +
               attribute("y2", y) + " stroke=\"#999\" stroke-width=\"0.5\"/>";
        out += "<text class=\"pc-y\"" + attribute("x", f.left - 6) + attribute("y", y + 4) + " text-anchor=\"end\">" +
               f.axis.tickText(tick) + "</text>\n";
    }
    out += "<text class=\"pc-unit\" x=\"4\" y=\"14\">" +
           markupText(clippedText(unit, kWidth / 2, kFont)) + "</text>\n";
    const double base = f.axis.low <= 0 && 0 <= f.axis.high ? f.y(0) : f.bottom;
    out += "<line" + attribute("x1", f.left) + attribute("y1", base) + attribute("x2", f.right) + attribute("y2", base) +
           " stroke=\"#000\"/>";
    out += "<line" + attribute("x1", f.left) + attribute("y1", f.top) + attribute("x2", f.left) +
           attribute("y2", f.bottom) + " stroke=\"#000\"/>\n";
    return out;
}

// Calendar-aligned steps: a month label every quarter, half-year or year, a year label
// every 2, 5 or 10 years, so that the labels shown are the ones a reader expects.
std::vector<std::size_t> labelSteps(PeriodLength length) {
    std::vector<std::size_t> years;
    for (std::size_t power = 1; power <= 100000; power *= 10) {
        years.insert(years.end(), {power, 2 * power, 5 * power});
    }
    if (length == PeriodLength::Year) return years;
    std::vector<std::size_t> months = {1, 2, 3, 6};
    for (const std::size_t y : years) months.push_back(12 * y);
    return months;
}

std::size_t calendarIndex(const Period& p) {
    return p.month == 0 ? p.year : static_cast<std::size_t>(p.year) * 12 + (p.month - 1);
}

std::string periodLabelsMarkup(const Frame& f, const Periods& periods, PeriodLength length) {
    double widest = 0;
    for (const Period& p : periods.rows) {
        widest = std::max(widest, textWidth(ascii16(periodLabel(p, '-')), kFont));
    }
    const std::size_t step = labelStep(f.slotWidth(), widest, labelSteps(length));
    std::string out;
    for (std::size_t i = 0; i < periods.rows.size(); ++i) {
        const Period& p = periods.rows[i];
        if (calendarIndex(p) % step != 0) continue;
        const double x = f.centre(i);
        out += "<line" + attribute("x1", x) + attribute("y1", f.bottom) + attribute("x2", x) +
               attribute("y2", f.bottom + 4) + " stroke=\"#000\"/>";
        out += "<text class=\"pc-x\"" + attribute("x", x) + attribute("y", f.bottom + 16) + " text-anchor=\"middle\">" +
               periodLabel(p, '-') + "</text>\n";
    }
    return out;
}

// ---- The legend -------------------------------------------------------------------------

struct LegendEntry {
    std::string swatch;  // drawn in a box of kLegendSwatch × 12 at the origin
    std::u16string name;
};

struct Legend {
    std::string markup;
    double height = 0;
};

// The entries in rows below the plot, each moved on by its own width.
Legend legendOf(const std::vector<LegendEntry>& entries, double top) {
    Legend legend;
    if (entries.empty()) return legend;
    double x = 4;
    double y = top;
    for (const LegendEntry& e : entries) {
        const std::u16string name = clippedText(e.name, kLegendName, kFont);
        const double width = kLegendSwatch + 6 + textWidth(name, kFont) + 16;
        if (x > 4 && x + width > kWidth) {
            x = 4;
            y += kLegendRow;
        }
        legend.markup += "<g class=\"pc-legend\" transform=\"translate(" + n(x) + " " + n(y) + ")\">" + e.swatch +
                         "<text" + attribute("x", kLegendSwatch + 6) + " y=\"10\">" + markupText(name) +
                         "</text></g>\n";
        x += width;
    }
    legend.height = y + kLegendRow - top;
    return legend;
}

// ---- The money chart's fills ------------------------------------------------------------

// Black marks on a grey, so that the categories differ on a grey printer as well: eight
// marks, each with a grey of its own, and past eight categories the marks again on
// another grey.
const char* const kMarks[] = {
    "",  // solid
    "<path d=\"M-2 2L2-2M0 8L8 0M6 10L10 6\" stroke=\"#000\" stroke-width=\"1.2\"/>",
    "<circle cx=\"2\" cy=\"2\" r=\"1.2\"/><circle cx=\"6\" cy=\"6\" r=\"1.2\"/>",
    "<path d=\"M0 0L8 8M8 0L0 8\" stroke=\"#000\" stroke-width=\"1\"/>",
    "<path d=\"M0 2H8M0 6H8\" stroke=\"#000\" stroke-width=\"1\"/>",
    "<path d=\"M-2 6L2 10M0 0L8 8M6-2L10 2\" stroke=\"#000\" stroke-width=\"1.2\"/>",
    "<path d=\"M2 0V8M6 0V8\" stroke=\"#000\" stroke-width=\"1\"/>",
    "<path d=\"M4 0V8M0 4H8\" stroke=\"#000\" stroke-width=\"1\"/>",
};
constexpr std::size_t kMarkCount = sizeof kMarks / sizeof kMarks[0];
const char* const kGreys[] = {"#7a7a7a", "#ffffff", "#c4c4c4", "#e6e6e6"};
constexpr std::size_t kGreyCount = sizeof kGreys / sizeof kGreys[0];

std::string patternId(std::string_view prefix, std::size_t category) {
    return std::string(prefix) + "money-" + std::to_string(category);
}

std::string patternMarkup(std::string_view prefix, std::size_t category) {
    const char* grey = kGreys[(category + category / kMarkCount) % kGreyCount];
    return "<pattern id=\"" + patternId(prefix, category) +
           "\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\"><rect width=\"8\" height=\"8\" fill=\"" +
           grey + "\"/>" + kMarks[category % kMarkCount] + "</pattern>\n";
}

std::string fillOf(std::string_view prefix, std::size_t category) {
    return "url(#" + patternId(prefix, category) + ")";
}

// ---- Texts ------------------------------------------------------------------------------

struct Units {
    std::u16string currency;
    std::u16string distance;
    std::u16string consumption;
};

Units unitsOf(const LogbookHeader& h) {
    const std::u16string distance(h.distanceUnit.view());
    return {std::u16string(h.currency.view()), distance, std::u16string(h.volumeUnit.view()) + u"/100" + distance};
}

std::u16string categoryName(std::u16string_view category) {
    return category.empty() ? std::u16string(u"(none)") : std::u16string(category);
}

std::string perLength(PeriodLength length) { return length == PeriodLength::Year ? "per year" : "per month"; }
std::string lengthHeading(PeriodLength length) { return length == PeriodLength::Year ? "Year" : "Month"; }

std::string cell(const std::string& text) { return "<td>" + text + "</td>"; }

std::string headCell(const std::string& text) { return "<th scope=\"col\">" + text + "</th>"; }

std::string rowHead(const Period& p) { return "<th scope=\"row\">" + periodLabel(p, '-') + "</th>"; }

std::string openFigure(const std::string& caption) {
    return "<figure class=\"chart\">\n<figcaption>" + caption + "</figcaption>\n";
}

std::string emptyFigure(const std::string& caption, const std::string& why) {
    return openFigure(caption) + "<p class=\"chart-empty\">" + why + "</p>\n</figure>\n";
}

std::string tableOf(const std::string& head, const std::string& body, const std::string& foot = {}) {
    return "<table class=\"chart-numbers\">\n<thead><tr>" + head + "</tr></thead>\n<tbody>\n" + body + "</tbody>\n" +
           (foot.empty() ? "" : "<tfoot>\n" + foot + "</tfoot>\n") + "</table>\n";
}

// ---- The charts -------------------------------------------------------------------------

std::string moneyChart(const Report& report, const Periods& periods, PeriodLength length, std::string_view prefix) {
    const Units u = unitsOf(report.state.header);
    const std::string caption = "Money " + perLength(length) + " by category (" + markupText(u.currency) + ")";
    double low = 0;
    double high = 0;
    bool any = false;
    for (const Period& p : periods.rows) {
        double up = 0;
        double down = 0;
        for (const double m : p.money) {
            if (!std::isfinite(m)) continue;
            (m > 0 ? up : down) += m;
            any = any || m != 0;
        }
        high = std::max(high, up);
        low = std::min(low, down);
    }
    if (!any) return emptyFigure(caption, "No money was spent in these periods.");

    const Frame f = frameOf(low, high, periods.rows.size());
    std::vector<LegendEntry> entries;
    std::string defs;
    for (std::size_t c = 0; c < periods.categories.size(); ++c) {
        defs += patternMarkup(prefix, c);
        entries.push_back({"<rect width=\"" + n(kLegendSwatch) + "\" height=\"12\" fill=\"" + fillOf(prefix, c) +
                               "\" stroke=\"#000\" stroke-width=\"0.75\"/>",
                           categoryName(periods.categories[c])});
    }
    const Legend legend = legendOf(entries, kHeight);
    std::string svg = openSvg(caption, kHeight + legend.height) + "<defs>\n" + defs + "</defs>\n" +
                      valueAxisMarkup(f, u.currency);
    const double width = f.barWidth();
    for (std::size_t i = 0; i < periods.rows.size(); ++i) {
        const Period& p = periods.rows[i];
        svg += "<g class=\"pc-stack\"><title>" + periodLabel(p, '-') + ": " + figureText(p.total, 2) + " " +
               markupText(u.currency) + "</title>";
        double up = 0;
        double down = 0;
        for (std::size_t c = 0; c < p.money.size(); ++c) {
            const double m = p.money[c];
            if (m == 0 || !std::isfinite(m)) continue;
            double& base = m > 0 ? up : down;
            const double from = f.y(base);
            const double to = f.y(base + m);
            base += m;
            svg += "<rect class=\"pc-bar\"" + attribute("x", f.centre(i) - width / 2) + attribute("y", std::min(from, to)) +
                   attribute("width", width) + attribute("height", std::fabs(to - from)) + " fill=\"" +
                   fillOf(prefix, c) + "\" stroke=\"#000\" stroke-width=\"0.6\"><title>" +
                   periodLabel(p, '-') + " " + markupText(categoryName(periods.categories[c])) + ": " +
                   figureText(m, 2) + "</title></rect>";
        }
        svg += "</g>\n";
    }
    svg += periodLabelsMarkup(f, periods, length) + legend.markup + "</svg>\n";

    std::string head = headCell(lengthHeading(length));
    for (const std::u16string& c : periods.categories) head += headCell(markupText(categoryName(c)));
    head += headCell("Total");
    std::string body;
    for (const Period& p : periods.rows) {
        body += "<tr>" + rowHead(p);
        for (const double m : p.money) body += cell(figureText(m, 2));
        body += cell(figureText(p.total, 2)) + "</tr>\n";
    }
    return openFigure(caption) + svg + tableOf(head, body) + "</figure>\n";
}

struct Average {
    std::optional<double> value;  // of the counted intervals, per 100 distance units
    std::optional<RatioRange> range;  // per 100 distance units
};

Average averageOf(const Report& report) {
    const EnergyFigures figures = energyFiguresOf(report);
    Average a;
    if (figures.trackedIntervals > 0) a.value = report.statistics.averageConsumption;
    if (figures.consumption) {
        RatioRange r = *figures.consumption;
        a.range = RatioRange{r.ratio * 100, r.standardError * 100, r.low * 100, r.high * 100};
    }
    return a;
}

std::string rangeText(const RatioRange& r) { return figureText(r.low, 2) + " to " + figureText(r.high, 2); }

// A line through the periods with a distance, broken where one has none.
std::string seriesMarkup(const Frame& f, const Periods& periods, std::u16string_view unit) {
    std::string path;
    std::string points;
    bool drawing = false;
    const double radius = std::clamp(f.slotWidth() * 0.3, 1.2, 3.0);
    for (std::size_t i = 0; i < periods.rows.size(); ++i) {
        const std::optional<double> value = periods.rows[i].per100(0);
        if (!value || !std::isfinite(*value)) {
            drawing = false;
            continue;
        }
        const double x = f.centre(i);
        const double y = f.y(*value);
        path += (drawing ? "L" : "M") + n(x) + " " + n(y);
        drawing = true;
        points += "<circle class=\"pc-point\"" + attribute("cx", x) + attribute("cy", y) + attribute("r", radius) +
                  " fill=\"#fff\" stroke=\"#000\" stroke-width=\"1.2\"><title>" + periodLabel(periods.rows[i], '-') +
                  ": " + figureText(*value, 1) + " " + markupText(unit) + "</title></circle>\n";
    }
    return "<path class=\"pc-series\" d=\"" + path + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"1.5\"/>\n" +
           points;
}

std::string consumptionChart(const Report& report, const Periods& periods, PeriodLength length) {
    const Units u = unitsOf(report.state.header);
    const std::string fuel = markupText(report.state.header.trackedCategory.view());
    const std::string caption = "Consumption of " + fuel + " " + perLength(length) + " (" + markupText(u.consumption) +
                                ")";
    std::optional<double> low;
    std::optional<double> high;
    const auto cover = [&](double v) {
        if (!std::isfinite(v)) return;
        low = std::min(low.value_or(v), v);
        high = std::max(high.value_or(v), v);
    };
    for (const Period& p : periods.rows) {
        if (!periods.energies.empty() && p.per100(0)) cover(*p.per100(0));
    }
    if (!low) return emptyFigure(caption, "No distance was driven in these periods: no consumption to show.");
    const Average average = averageOf(report);
    const std::string captionAverage = !average.value ? ""
                                       : average.range ? " with the average of the counted intervals and its 95 % range"
                                                       : " with the average of the counted intervals";
    if (average.value) cover(*average.value);
    if (average.range) {
        cover(average.range->low);
        cover(average.range->high);
    }

    const Frame f = frameOf(*low, *high, periods.rows.size());
    std::vector<LegendEntry> entries;
    entries.push_back({"<path d=\"M0 6H18\" stroke=\"#000\" stroke-width=\"1.5\"/><circle cx=\"9\" cy=\"6\" r=\"3\" "
                       "fill=\"#fff\" stroke=\"#000\" stroke-width=\"1.2\"/>",
                       std::u16string(u"each ") + (length == PeriodLength::Year ? u"year" : u"month")});
    std::string band;
    std::string averageLine;
    std::string foot;
    if (average.range) {
        const double top = f.y(average.range->high);
        const double bottom = f.y(average.range->low);
        const std::string text = "95 % range " + rangeText(*average.range);
        band = "<rect class=\"pc-band\"" + attribute("x", f.left) + attribute("y", top) +
                attribute("width", f.right - f.left) + attribute("height", bottom - top) +
                " fill=\"#d0d0d0\"><title>" + text + "</title></rect>\n";
        entries.push_back({"<rect width=\"18\" height=\"12\" fill=\"#d0d0d0\" stroke=\"#000\" stroke-width=\"0.5\"/>",
                           ascii16(text)});
    }
    if (average.value) {
        const double y = f.y(*average.value);
        const std::string text = "average " + figureText(*average.value, 2);
        averageLine = "<line class=\"pc-average\"" + attribute("x1", f.left) + attribute("y1", y) + attribute("x2", f.right) +
                attribute("y2", y) + " stroke=\"#000\" stroke-width=\"1.2\" stroke-dasharray=\"6 3\"><title>" + text +
                "</title></line>\n";
        entries.push_back({"<path d=\"M0 6H18\" stroke=\"#000\" stroke-width=\"1.2\" stroke-dasharray=\"6 3\"/>",
                           ascii16(text)});
        foot += "<tr><th scope=\"row\">average</th>" + cell(figureText(*average.value, 2)) + "</tr>\n";
    }
    if (average.range) {
        foot += "<tr><th scope=\"row\">95 % range</th>" + cell(rangeText(*average.range)) + "</tr>\n";
    }
    const Legend legend = legendOf(entries, kHeight);
    // The band first: the grid, the average and the series are drawn over it.
    const std::string svg = openSvg(caption + captionAverage, kHeight + legend.height) + band + valueAxisMarkup(f, u.consumption) +
                            averageLine + seriesMarkup(f, periods, u.consumption) + periodLabelsMarkup(f, periods, length) +
                            legend.markup + "</svg>\n";

    std::string body;
    for (const Period& p : periods.rows) {
        body += "<tr>" + rowHead(p) + cell(figureTextOr(periods.energies.empty() ? std::nullopt : p.per100(0), 1, "-")) +
                "</tr>\n";
    }
    return openFigure(caption + captionAverage) + svg +
           tableOf(headCell(lengthHeading(length)) + headCell(markupText(u.consumption)), body, foot) + "</figure>\n";
}

std::string distanceChart(const Report& report, const Periods& periods, PeriodLength length) {
    const Units u = unitsOf(report.state.header);
    const std::string caption = "Distance " + perLength(length) + " (" + markupText(u.distance) + ")";
    std::uint64_t most = 0;
    for (const Period& p : periods.rows) most = std::max(most, p.distance);
    if (most == 0) return emptyFigure(caption, "No distance was driven in these periods.");

    const Frame f = frameOf(0, static_cast<double>(most), periods.rows.size());
    std::string svg = openSvg(caption, kHeight) + valueAxisMarkup(f, u.distance);
    const double width = f.barWidth();
    std::string body;
    for (std::size_t i = 0; i < periods.rows.size(); ++i) {
        const Period& p = periods.rows[i];
        const std::string distance = std::to_string(p.distance);
        body += "<tr>" + rowHead(p) + cell(distance) + "</tr>\n";
        if (p.distance == 0) continue;
        const double top = f.y(static_cast<double>(p.distance));
        svg += "<rect class=\"pc-bar\"" + attribute("x", f.centre(i) - width / 2) + attribute("y", top) +
               attribute("width", width) + attribute("height", f.y(0) - top) +
               " fill=\"#a8a8a8\" stroke=\"#000\" stroke-width=\"0.6\"><title>" + periodLabel(p, '-') + ": " +
               distance + " " + markupText(u.distance) + "</title></rect>\n";
    }
    svg += periodLabelsMarkup(f, periods, length) + "</svg>\n";
    return openFigure(caption) + svg +
           tableOf(headCell(lengthHeading(length)) + headCell(markupText(u.distance)), body) + "</figure>\n";
}

// Letters, digits, '-' and '_' only: the prefix goes into ids and url() references.
std::string safePrefix(std::string_view prefix) {
    std::string out;
    for (const char c : prefix) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        out += plain ? c : '-';
    }
    return out;
}

}  // namespace

std::string periodChartsHtml(const Report& report, const Periods& periods, PeriodLength length) {
    return periodChartsHtml(report, periods, length, "pc-");
}

std::string periodChartsHtml(const Report& report, const Periods& periods, PeriodLength length,
                             std::string_view idPrefix) {
    std::string out = "<section class=\"charts\">\n";
    if (periods.rows.empty()) {
        const std::string why = "No dated entry in the logbook or the range: no period to chart.";
        out += emptyFigure("Money " + perLength(length) + " by category", why);
        out += emptyFigure("Consumption " + perLength(length), why);
        out += emptyFigure("Distance " + perLength(length), why);
        return out + "</section>\n";
    }
    out += moneyChart(report, periods, length, safePrefix(idPrefix));
    out += consumptionChart(report, periods, length);
    out += distanceChart(report, periods, length);
    return out + "</section>\n";
}

}  // namespace odovo::report
