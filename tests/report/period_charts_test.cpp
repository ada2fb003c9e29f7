/*
 * Checks the HTML charts by reading them back: small regex and search helpers pull figures, table
 * rows and attributes out of the markup, and the grid lines with their labels give the scale that
 * turns pixel heights into values. Those values are compared with the periods and statistics the
 * charts were drawn from. Logbooks come from short texts written to a temporary file, and periods
 * are made by hand where a long or an empty series is needed. The axis, the clipping and the
 * escaping are also tested directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app_resources/message_texts.h"
#include "report/chart_axis.h"
#include "report/chart_markup.h"
#include "report/energy_figures.h"
#include "report/period_cells.h"
#include "report/period_charts.h"
#include "report/periods.h"
#include "report/report.h"

namespace odovo::report {
namespace {

// ---- Reading the fragment back -------------------------------------------------------------

std::vector<std::string> all(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    // Only the first group of a match is kept, so a pattern needs one; to get a whole element, put
    // all of it in parentheses.
    const std::regex re(pattern);
    for (auto m = std::sregex_iterator(text.begin(), text.end(), re); m != std::sregex_iterator(); ++m) {
        found.push_back((*m)[1].str());
    }
    return found;
}

// Each text between an opening and a closing marker, in order.
std::vector<std::string> between(const std::string& text, const std::string& open, const std::string& close) {
    std::vector<std::string> found;
    // The opening marker is given without its '>', so attributes may follow it, and the text
    // begins after the next '>'. The search goes on at the closing marker, so elements of one name
    // must not be nested. An element that is never closed ends the list.
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        const std::size_t start = text.find('>', at) + 1;
        const std::size_t end = text.find(close, start);
        if (end == std::string::npos) break;
        found.push_back(text.substr(start, end - start));
        at = end;
    }
    return found;
}

// The n-th <figure> of the fragment.
std::string figure(const std::string& html, std::size_t n) {
    const std::vector<std::string> figures = between(html, "<figure", "</figure>");
    // The order is money, consumption, distance. An index past the end gives an empty text, in
    // which later searches find nothing.
    return n < figures.size() ? figures[n] : std::string();
}

// The body's rows, each its cells' texts (the row's heading first).
std::vector<std::vector<std::string>> bodyRows(const std::string& fig) {
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string> bodies = between(fig, "<tbody", "</tbody>");
    if (bodies.empty()) return rows;
    for (const std::string& row : between(bodies[0], "<tr", "</tr>")) {
        rows.push_back(all(row, R"(<t[hd][^>]*>([^<]*)</t[hd]>)"));
    }
    return rows;
}

double attributeOf(const std::string& element, const std::string& name) {
    // The space before the name keeps "width" from matching inside "stroke-width".
    const std::vector<std::string> value = all(element, " " + name + R"re(="([^"]*)")re");
    // A missing attribute gives NAN, which fails every EXPECT_NEAR it gets into.
    return value.empty() ? NAN : std::stod(value[0]);
}

// From the grid lines and their labels: the value at a height of the chart.
struct ValueScale {
    // Two ticks, each a height and its value; heights grow downwards while values grow upwards.
    // With 0 at height 200 and 3000 at height 50, height 125 reads as 0 + (-75) * 3000 / (-150) =
    // 1500, and one pixel is worth 20. The defaults keep the division defined.
    double y0 = 0, v0 = 0, y1 = 1, v1 = 1;
    double valueAt(double y) const { return v0 + (y - y0) * (v1 - v0) / (y1 - y0); }
    double perPixel() const { return std::fabs((v1 - v0) / (y1 - y0)); }
};

ValueScale scaleOf(const std::string& fig) {
    // A label is matched only right behind its grid line, which is what ties a height to a value.
    const std::regex re(R"re(<line class="pc-grid"[^>]* y1="([^"]+)"[^>]*/><text class="pc-y"[^>]*>([^<]+)</text>)re");
    std::vector<std::pair<double, double>> ticks;
    for (auto m = std::sregex_iterator(fig.begin(), fig.end(), re); m != std::sregex_iterator(); ++m) {
        ticks.emplace_back(std::stod((*m)[1].str()), std::stod((*m)[2].str()));
    }
    if (ticks.size() < 2) return {};
    return {ticks.front().first, ticks.front().second, ticks.back().first, ticks.back().second};
}

// ---- Logbooks -----------------------------------------------------------------------------

struct Loaded {
    std::unique_ptr<Report> report;
    Periods periods;
};

// The name goes into the file's name, so tests with different names do not overwrite each other's
// file when run side by side.
Loaded load(const std::string& name, const std::string& entries, PeriodLength length) {
    registerStringTable();
    const auto file = std::filesystem::temp_directory_path() / ("odovo-charts-" + name + ".txt");
    {
        // The block closes the stream, and so writes it out, before the file is read; binary mode
        // keeps the line ends as given.
        std::ofstream out(file, std::ios::binary);
        out << "0000/00/00,km,EUR,liter,gas\r\n" << entries;
    }
    Loaded loaded{loadReport(file), {}};
    std::filesystem::remove(file);
    computeReport(*loaded.report);
    loaded.periods = periodsOf(loaded.report->state.logbook, loaded.report->state.header, length, {});
    return loaded;
}

// Four months of fill-ups, a wash and tyres among them, and a March with no cost at all.
const char* const kFourMonths =
    "2024/01/05,010000,60.00,40.00,gas\r\n"
    "2024/01/20,010500,48.50,33.00,gas\r\n"
    "2024/02/03,010900,12.90,0.00,wash\r\n"
    "2024/02/14,011150,52.30,36.50,gas\r\n"
    "2024/04/02,011900,55.00,47.00,gas\r\n"
    "2024/04/28,012400,480.00,0.00,tyres\r\n"
    "2024/04/30,012420,50.10,31.00,gas\r\n";

// ---- The money chart ----------------------------------------------------------------------

TEST(PeriodCharts, MoneyStacksAreInProportionToTheMoneyAndTheTableHoldsIt) {
    const Loaded l = load("money", kFourMonths, PeriodLength::Month);
    const Periods& p = l.periods;
    // March has no entry but still gets a row, between February and April.
    ASSERT_EQ(p.rows.size(), 4u);
    const std::string money = figure(periodChartsHtml(*l.report, p, PeriodLength::Month), 0);

    const std::vector<std::vector<std::string>> rows = bodyRows(money);
    ASSERT_EQ(rows.size(), p.rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::string> expected = {periodLabel(p.rows[r], '-')};
        for (const double m : p.rows[r].money) expected.push_back(figureText(m, 2));
        expected.push_back(figureText(p.rows[r].total, 2));
        EXPECT_EQ(rows[r], expected) << r;
    }

    const ValueScale scale = scaleOf(money);
    // This is money per pixel, so an amount divided by it gives the height expected.
    const double perPixel = scale.perPixel();
    ASSERT_GT(perPixel, 0);
    const std::vector<std::string> stacks = between(money, "<g class=\"pc-stack\"", "</g>");
    ASSERT_EQ(stacks.size(), p.rows.size());
    for (std::size_t r = 0; r < stacks.size(); ++r) {
        const std::vector<std::string> rects = all(stacks[r], R"((<rect class="pc-bar"[^>]*>))");
        double height = 0;
        std::size_t segment = 0;
        for (const double m : p.rows[r].money) {
            if (m == 0) continue;  // no sliver for a category without money
            ASSERT_LT(segment, rects.size()) << r;
            const double h = attributeOf(rects[segment++], "height");
            EXPECT_NEAR(h, m / perPixel, 1.0) << r << " " << m;
            height += h;
        }
        EXPECT_EQ(segment, rects.size()) << r;
        // The sum has the same one pixel of tolerance as a single segment, so small errors may not
        // add up over a stack.
        EXPECT_NEAR(height, p.rows[r].total / perPixel, 1.0) << r;
        // Stacked: each segment starts where the one below it ends, from the zero line.
        double bottom = 0;
        for (std::size_t s = 0; s < rects.size(); ++s) {
            // y is a rectangle's top edge and y + h its lower one. After each turn bottom holds
            // the top of that segment, where the next one has to begin.
            const double y = attributeOf(rects[s], "y");
            const double h = attributeOf(rects[s], "height");
            if (s == 0) {
                // valueAt gives money, not pixels, so the tolerance of one pixel is written as
                // perPixel.
                EXPECT_NEAR(scale.valueAt(y + h), 0.0, perPixel) << r;
            } else {
                EXPECT_NEAR(y + h, bottom, 0.02) << r << " " << s;
            }
            bottom = y;
        }
    }
    // March still has its group, which keeps stacks and rows on the same index.
    EXPECT_TRUE(stacks[2].find("<rect") == std::string::npos);  // March

    // Each category its own fill, named in the legend with that fill.
    const std::vector<std::string> fills = all(money, R"re(<pattern id="([^"]+)")re");
    ASSERT_EQ(fills.size(), p.categories.size());
    for (std::size_t c = 0; c < fills.size(); ++c) {
        // The legend's swatch and its name are searched as one piece of markup, so a right name
        // beside a wrong fill fails.
        EXPECT_NE(money.find("fill=\"url(#" + fills[c] + ")\" stroke=\"#000\" stroke-width=\"0.75\"/><text x=\"24\" "
                             "y=\"10\">" + markupText(p.categories[c]) + "</text>"),
                  std::string::npos)
            << c;
    }
}

// ---- The consumption chart ----------------------------------------------------------------

TEST(PeriodCharts, ConsumptionShowsTheReportsAverageAndRangeAndGapsWithoutDistance) {
    Loaded l = load("consumption", kFourMonths, PeriodLength::Month);
    Periods& p = l.periods;
    // The interval from 14 February to 2 April is shared by days, 31 of its 48 in March, so the
    // month would otherwise get some 484 of the 750 km.
    p.rows[2].distance = 0;  // a March without driving
    const std::string consumption = figure(periodChartsHtml(*l.report, p, PeriodLength::Month), 1);
    const ValueScale scale = scaleOf(consumption);
    ASSERT_GT(scale.perPixel(), 0);

    const std::optional<RatioRange> range = energyFiguresOf(*l.report).consumption;
    ASSERT_TRUE(range);
    const std::vector<std::string> band = all(consumption, R"((<rect class="pc-band"[^>]*>))");
    ASSERT_EQ(band.size(), 1u);
    const double top = attributeOf(band[0], "y");
    const double bottom = top + attributeOf(band[0], "height");
    // The range holds amounts per single km and the axis shows them per 100. The tolerance is a
    // fiftieth of a pixel, turned into the axis's unit.
    EXPECT_NEAR(scale.valueAt(top), range->high * 100, scale.perPixel() * 0.02);
    EXPECT_NEAR(scale.valueAt(bottom), range->low * 100, scale.perPixel() * 0.02);
    const std::vector<std::string> average = all(consumption, R"((<line class="pc-average"[^>]*>))");
    ASSERT_EQ(average.size(), 1u);
    // averageConsumption is already per 100 km, so it is compared as it is.
    EXPECT_NEAR(scale.valueAt(attributeOf(average[0], "y1")), l.report->statistics.averageConsumption,
                scale.perPixel() * 0.02);
    const std::string rangeText = figureText(range->low * 100, 2) + " to " + figureText(range->high * 100, 2);
    EXPECT_NE(consumption.find("<td>" + rangeText + "</td>"), std::string::npos) << consumption;
    EXPECT_NE(consumption.find(">95 % range " + rangeText + "</text>"), std::string::npos);  // the legend

    // March is no point, and the line breaks there rather than dropping to zero.
    const std::vector<std::string> points = all(consumption, R"((<circle class="pc-point"[^>]*>))");
    ASSERT_EQ(points.size(), 3u);
    for (std::size_t i = 0, row = 0; i < points.size(); ++i, ++row) {
        // Row 2 is stepped over: points 0, 1 and 2 belong to rows 0, 1 and 3.
        if (row == 2) ++row;
        EXPECT_NEAR(scale.valueAt(attributeOf(points[i], "cy")), *p.rows[row].per100(0), scale.perPixel() * 0.02);
    }
    const std::vector<std::string> path = all(consumption, R"re(<path class="pc-series" d="([^"]*)")re");
    ASSERT_EQ(path.size(), 1u);
    // Two M commands mean two separate strokes, January to February and April alone.
    EXPECT_EQ(all(path[0], "(M)").size(), 2u) << path[0];
    const std::vector<std::vector<std::string>> rows = bodyRows(consumption);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2], (std::vector<std::string>{"2024-03", "-"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"2024-02", figureTextOr(p.rows[1].per100(0), 1, "-")}));
}

// ---- The distance chart and the labels ----------------------------------------------------

// A hand-made series of periods, each with its own distance and money.
Periods series(PeriodLength length, std::size_t count) {
    Periods p;
    p.energies.push_back({u"gas", u"liter", true});
    p.categories.push_back(u"gas");
    for (std::size_t i = 0; i < count; ++i) {
        Period row;
        // Months begin at May 2021: i = 7 gives December 2021, and i = 8 gives 12 / 12 = 1 year
        // more and 12 % 12 + 1 = month 1, so January 2022. Years have month 0.
        row.year = static_cast<ce::WORD>(length == PeriodLength::Year ? 2001 + i : 2021 + (i + 4) / 12);
        row.month = static_cast<ce::WORD>(length == PeriodLength::Year ? 0 : (i + 4) % 12 + 1);  // from May
        row.days = 30;
        row.distance = 400 + 37 * i;
        row.volumes = {row.distance * 0.06};
        row.money = {row.distance * 0.11};
        row.total = row.money[0];
        p.rows.push_back(row);
    }
    return p;
}

TEST(PeriodCharts, DistanceBarsAndPeriodLabelsThatLeaveRoomForEachOther) {
    // This logbook lends only the report; the charts' periods are passed in apart from it and come
    // from series().
    const Loaded l = load("labels", kFourMonths, PeriodLength::Month);
    struct Case {
        PeriodLength length;
        std::size_t count;
        bool thinned;
    };
    const Case cases[] = {
        {PeriodLength::Year, 3, false},  {PeriodLength::Year, 14, false}, {PeriodLength::Month, 8, false},
        {PeriodLength::Month, 36, true}, {PeriodLength::Month, 150, true},
    };
    for (const Case& c : cases) {
        const Periods p = series(c.length, c.count);
        const std::string html = periodChartsHtml(*l.report, p, c.length);
        const std::string distance = figure(html, 2);
        const ValueScale scale = scaleOf(distance);
        const std::vector<std::string> bars = all(distance, R"((<rect class="pc-bar"[^>]*>))");
        ASSERT_EQ(bars.size(), c.count);
        const std::vector<std::vector<std::string>> rows = bodyRows(distance);
        ASSERT_EQ(rows.size(), c.count);
        for (std::size_t i = 0; i < c.count; ++i) {
            EXPECT_NEAR(attributeOf(bars[i], "height"), static_cast<double>(p.rows[i].distance) / scale.perPixel(), 1.0);
            EXPECT_EQ(rows[i], (std::vector<std::string>{periodLabel(p.rows[i], '-'), std::to_string(p.rows[i].distance)}));
        }

        const std::vector<std::string> labels = all(distance, R"(<text class="pc-x"[^>]*>([^<]*)</text>)");
        const std::vector<std::string> xs = all(distance, R"re(<text class="pc-x" x="([^"]+)")re");
        EXPECT_EQ(labels.size() < c.count, c.thinned) << c.count;
        // Room for one label, taken as 0.6 of the size 11 per character: 7 characters such as
        // 2021-05 need 46.2 between neighbouring labels.
        const double width = static_cast<double>(periodLabel(p.rows[0], '-').size()) * 11 * 0.6;
        for (std::size_t i = 1; i < xs.size(); ++i) {
            EXPECT_GE(std::stod(xs[i]) - std::stod(xs[i - 1]), width) << c.count << " " << labels[i];
        }
        for (const std::string& label : labels) {
            // Thinned months keep to the calendar: quarters, halves or years.
            if (c.thinned) {
                // The series begins in May, so labels counted off from the first bar, such as
                // every third month from 05, would fail here.
                EXPECT_TRUE(std::regex_match(label, std::regex(R"(\d{4}-(01|04|07|10))"))) << label;
            }
        }
    }
}

// ---- Nothing to draw, and texts as written ------------------------------------------------

TEST(PeriodCharts, SaysWhyAChartIsEmptyRatherThanDrawingAnEmptyAxis) {
    const Loaded l = load("empty", kFourMonths, PeriodLength::Month);
    Periods noMoney = series(PeriodLength::Month, 3);
    // The distance and volumes stay, so the two other charts still have something to draw.
    for (Period& row : noMoney.rows) row.money = {0.0}, row.total = 0;
    Periods noDistance = series(PeriodLength::Month, 3);
    // Money stays, but consumption is worked out per distance and goes with it.
    for (Period& row : noDistance.rows) row.distance = 0;
    struct Case {
        const char* name;
        Periods periods;
        std::vector<bool> drawn;  // money, consumption, distance
    };
    const Case cases[] = {
        {"no periods", Periods{}, {false, false, false}},
        {"no money", noMoney, {false, true, true}},
        {"no distance", noDistance, {true, false, false}},
    };
    for (const Case& c : cases) {
        const std::string html = periodChartsHtml(*l.report, c.periods, PeriodLength::Month);
        ASSERT_EQ(all(html, "(<figure)").size(), 3u) << c.name;
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string fig = figure(html, i);
            // Each figure has either the drawing or the sentence, not both and not neither.
            EXPECT_EQ(fig.find("<svg") != std::string::npos, c.drawn[i]) << c.name << " " << i;
            EXPECT_EQ(fig.find("<p class=\"chart-empty\">") != std::string::npos, !c.drawn[i]) << c.name << " " << i;
        }
    }
}

TEST(PeriodCharts, TextsShowAsWritten) {
    struct Case {
        std::u16string text;
        std::string markup;
    };
    // The first text has an ampersand entity in it already, and its ampersand is escaped again, so
    // the reader sees the text as it was typed. Each noncharacter and the lone surrogate become
    // the replacement character U+FFFD.
    const Case cases[] = {
        {u"<script>&amp;\"q'", "&lt;script&gt;&amp;amp;&quot;q&#39;"},
        // Controls as the rest of the page and the text report show them.
        {u"tab\there", "tab\\there"},
        {u"\x01\x7f\x85", "\\x01\\x7F\\u0085"},
        {u"\xFDD0\xFFFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},              // noncharacters
        {std::u16string(1, char16_t{0xD800}) + u"x", "\xEF\xBF\xBDx"},  // a lone surrogate
        {u"\u20AC \U0001F697", "\xE2\x82\xAC \xF0\x9F\x9A\x97"},
    };
    for (const Case& c : cases) EXPECT_EQ(markupText(c.text), c.markup);

    // A category and units of the logbook in every place the charts write them.
    const Loaded l = load("escaping",
                          "2024/01/05,010000,60.00,40.00,gas\r\n"
                          "2024/01/20,010500,48.50,33.00,gas\r\n"
                          "2024/01/22,010550,9.00,0.00,<b>&amp\"wax'\r\n"
                          "2024/02/14,011150,52.30,36.50,gas\r\n",
                          PeriodLength::Month);
    Report& report = *l.report;
    report.state.header.currency.assign(u"<&>");
    const std::string html = periodChartsHtml(report, l.periods, PeriodLength::Month);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_EQ(html.find("<&>"), std::string::npos);
    const std::string name = "&lt;b&gt;&amp;amp&quot;wax&#39;";
    // The places are a column heading, a legend name, a title element and a caption; the last
    // carries the currency.
    for (const std::string& place : {"<th scope=\"col\">" + name + "</th>", "y=\"10\">" + name + "</text>",
                                     " " + name + ": 9.00</title>", std::string("(&lt;&amp;&gt;)</figcaption>")}) {
        EXPECT_NE(html.find(place), std::string::npos) << place;
    }
}

TEST(ValueAxis, RoundTicksThatCoverTheValues) {
    struct Case {
        double low, high;
        double step;
        std::string first, last;
    };
    // Steps here are 1, 2 or 5 times a power of ten, and the ticks reach outwards to whole steps:
    // 6.47 to 7.43 in steps of 0.2 gives 6.4 to 7.6, seven ticks. An infinite end gives the same
    // axis as 0 to 0.
    const Case cases[] = {
        {0, 2726.22, 1000, "0", "3000"},
        {6.47, 7.43, 0.2, "6.4", "7.6"},
        {-120, 60, 50, "-150", "100"},
        {0, 1000.0000001, 200, "0", "1000"},  // a sum of floats a hair above a round figure
        {7, 7, 0.2, "6.6", "7.4"},             // one value alone gets a span around it
        {0, 0, 0.5, "-1.0", "1.0"},
        {0, INFINITY, 0.5, "-1.0", "1.0"},
        {1e300, 1e300, 2e298, "", ""},         // a span too small beside the values to draw
    };
    for (const Case& c : cases) {
        const ValueAxis a = valueAxis(c.low, c.high);
        ASSERT_GE(a.ticks.size(), 3u) << c.low << " " << c.high;
        EXPECT_LE(a.ticks.size(), 8u) << c.high;
        EXPECT_LT(a.low, a.high);
        if (c.first.empty()) continue;
        EXPECT_DOUBLE_EQ(a.step, c.step) << c.high;
        EXPECT_EQ(a.tickText(a.ticks.front()), c.first) << c.high;
        EXPECT_EQ(a.tickText(a.ticks.back()), c.last) << c.high;
        // The upper end is not compared: 1000.0000001 has its last tick at 1000, and no axis
        // reaches INFINITY.
        EXPECT_LE(a.low, std::isfinite(c.low) ? c.low : 0);
    }
}

TEST(ClippedText, CutsWhatDoesNotFitAndKeepsPairsWhole) {
    EXPECT_EQ(clippedText(u"gas", 100, 11), u"gas");
    const std::u16string cut = clippedText(u"a very long category name indeed", 60, 11);
    // The width counts the ellipsis too.
    EXPECT_LE(textWidth(cut, 11), 60);
    EXPECT_EQ(cut.substr(0, 6), u"a very");
    EXPECT_EQ(cut.back(), u'\u2026');
    // Each car takes two UTF-16 units, so a cut by units could leave half a character before the
    // ellipsis.
    EXPECT_EQ(clippedText(u"\U0001F697\U0001F697\U0001F697\U0001F697\U0001F697\U0001F697", 30, 11), u"\U0001F697\U0001F697\U0001F697\u2026");
}

}  // namespace
}  // namespace odovo::report
