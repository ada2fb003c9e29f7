// Index: the headings and JSON numbers, periodTables, formatPeriodsText, writePeriodsJson, writePeriodsCsv.
#include "report/period_output.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host_logbook/shown_text.h"
#include "platform/text/utf8.h"
#include "report/columns.h"
#include "report/csv_report.h"
#include "report/json_report.h"
#include "report/period_cells.h"
#include "statistics/shown_figure.h"

namespace odovo::report {

namespace {

// The text unescaped, for the CSV, whose quoting is left to csvField; shown() below is for a
// person's eyes.
std::string utf8(std::u16string_view text) { return ce::toUtf8(text); }
std::string shown(std::u16string_view text) { return host_logbook::shownText(ce::toUtf8(text)); }

// Padded with zeros, so that dates sort as text: 2 March 2025 with '-' gives 2025-03-02.
std::string dateText(const ce::SYSTEMTIME& date, char separator) {
    char text[32];  // room for any 16-bit field, so that nothing is ever cut
    std::snprintf(text, sizeof text, "%04u%c%02u%c%02u", date.wYear, separator, date.wMonth, separator, date.wDay);
    return text;
}

// Takes cells parted by tabs and rows parted by line ends. The alignment works on UTF-16, hence
// the way there and back, and the indent is added afterwards so that it does not count as part of
// the first column.
std::string indentedTable(const std::string& table) {
    std::string out;
    const std::string aligned = utf8(alignColumns(ce::fromUtf8(table)));
    std::size_t start = 0;
    while (start < aligned.size()) {
        // The last row has no line end, so find gives npos; the minimum brings that back to the
        // size, and the row is still taken before the loop ends.
        const std::size_t end = std::min(aligned.find('\n', start), aligned.size());
        out += "  " + aligned.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return out;
}

struct Heading {
    std::string volume;       // of an energy
    std::string consumption;  // its volume per 100 distance units
};

// Shown for a person, or as written for a program.
template <typename Text>
Heading energyHeading(const Energy& e, const LogbookHeader& h, const Text& text) {
    // A tracked energy is headed by the logbook's volume unit, another by its category. With the
    // units L and km the two headings are "L" and "L/100km".
    const std::string name = text(e.tracked ? h.volumeUnit.view() : std::u16string_view(e.category));
    return {name, name + "/100" + text(h.distanceUnit.view())};
}

// For the CSV, where a heading must not be blank; the JSON keeps an empty category as an empty
// string.
std::string categoryName(std::u16string_view category) {
    return category.empty() ? std::string("(none)") : utf8(category);
}

// In a person's table: what a terminal or a page would act on escaped.
std::string shownCategory(std::u16string_view category, ShownText as) {
    return category.empty() ? std::string("(none)") : as(ce::toUtf8(category));
}

const char* lengthName(PeriodLength length) { return length == PeriodLength::Year ? "year" : "month"; }

std::string jsonNumber(const std::optional<double>& value) {
    // JSON has no way to write NaN or infinity, so they become null just as a missing figure does.
    if (!value || !std::isfinite(*value)) return "null";
    char text[64];
    // Gives the shortest digits that read back as the same double, with a point whatever the
    // locale; 64 characters are ample for that.
    const auto end = std::to_chars(text, text + sizeof text, *value).ptr;
    return std::string(text, end);
}

// Money summed from 32-bit prices, to the cent.
std::string jsonMoney(double value) { return jsonNumber(shownFigure(value, 2)); }

}  // namespace

// Builds both tables as text parted by tabs and leaves the alignment to the caller. The rows must
// add their cells in the very order of the heading. Names from the logbook pass through the given
// function, so that each caller can escape them for the place where they are shown.
PeriodTables periodTables(const Report& report, const Periods& periods, PeriodLength length, ShownText as) {
    const LogbookHeader& h = report.state.header;
    const auto shownAs = [as](std::u16string_view text) { return as(ce::toUtf8(text)); };
    const std::string currency = shownAs(h.currency.view());
    const std::string distance = shownAs(h.distanceUnit.view());
    PeriodTables tables;
    std::string& table = tables.periods;
    table = length == PeriodLength::Year ? "YEAR" : "MONTH";
    table += "\tDAYS\t" + distance;
    for (const Energy& e : periods.energies) {
        const Heading heading = energyHeading(e, h, shownAs);
        table += "\t" + heading.volume + "\t" + heading.consumption;
    }
    for (const std::u16string& c : periods.categories) table += "\t" + shownCategory(c, as);
    table += "\tTOTAL\t" + currency + "/" + distance + "\t" + currency + "/day\tFILL-UPS";
    for (const Period& p : periods.rows) {
        // Gathered over all rows, so that the caller knows whether the star needs its footnote.
        tables.anyPartial = tables.anyPartial || p.partial;
        table += "\n" + periodLabel(p, '/') + (p.partial ? "*" : "") + "\t" + std::to_string(p.days) + "\t" +
                 std::to_string(p.distance);
        // The volumes go by the index of periods.energies and the money by that of
        // periods.categories, the same lists that made the headings.
        for (std::size_t e = 0; e < periods.energies.size(); ++e) {
            table += "\t" + figureText(p.volumes[e], 2) + "\t" + figureTextOr(p.per100(e), 1, "-");
        }
        for (const double money : p.money) table += "\t" + figureText(money, 2);
        table += "\t" + figureText(p.total, 2) + "\t" + figureTextOr(p.costPerDistance(), 2, "-") + "\t" +
                 figureTextOr(p.costPerDay(), 2, "-") + "\t" + std::to_string(p.fillUps);
    }
    std::string& totals = tables.totals;
    totals = "CATEGORY\tTOTAL\tSHARE";
    // Summed from the totals listed, so the last row agrees with the rows above it before
    // rounding.
    double all = 0.0;
    for (const CategoryTotal& t : periods.totals) {
        all += t.total;
        // The share is a fraction: 0.25 is shown as "25.0%". A category without one gets a dash.
        totals += "\n" + shownCategory(t.category, as) + "\t" + figureText(t.total, 2) + "\t" +
                  (t.share ? figureText(*t.share * 100.0, 1) + "%" : std::string("-"));
    }
    // A sum of 0 has no shares to add up, so it gets a dash instead of 100.0%.
    totals += "\nall\t" + figureText(all, 2) + "\t" + (all != 0.0 ? "100.0%" : "-");
    return tables;
}

std::string formatPeriodsText(const Report& report, const Periods& periods, PeriodLength length) {
    std::string out = "Logbook " + shown(report.state.caption.view()) + " by " + lengthName(length);
    // Returns before the dates are read: first and last are dereferenced just below, so a caller
    // that passes rows must have set both.
    if (periods.rows.empty()) return out + ": no dated entries\n";
    out += ", " + dateText(*periods.first, '/') + " to " + dateText(*periods.last, '/') + "\n";
    const PeriodTables tables = periodTables(report, periods, length, host_logbook::shownText);
    out += "\n" + indentedTable(tables.periods);
    if (tables.anyPartial) out += "  * covered in part: the logbook or the range holds only some of its days\n";
    return out + "\nTotals:\n" + indentedTable(tables.totals);
}

// Written by hand in pieces, so that the indentation and the order of the keys are fixed. Text
// from the logbook goes through jsonString, which is what keeps the quotes balanced.
void writePeriodsJson(const Report& report, const Periods& periods, PeriodLength length, Output& out) {
    const LogbookHeader& h = report.state.header;
    // Without dated entries the dates are null, and the object keeps the same keys.
    const auto date = [](const std::optional<ce::SYSTEMTIME>& d) {
        return d ? "\"" + dateText(*d, '-') + "\"" : std::string("null");
    };
    out.write("{\n  \"logbook\": " + jsonString(report.state.caption.view()) + ",\n  \"by\": \"" +
              lengthName(length) + "\",\n  \"from\": " + date(periods.first) + ",\n  \"to\": " +
              date(periods.last) + ",\n  \"units\": {\"distance\": " + jsonString(h.distanceUnit.view()) +
              ", \"currency\": " + jsonString(h.currency.view()) + "},\n  \"periods\": [");
    for (std::size_t r = 0; r < periods.rows.size(); ++r) {
        const Period& p = periods.rows[r];
        // The comma goes before each row but the first, so none is left over after the last.
        std::string row = r == 0 ? "\n" : ",\n";
        row += "    {\"period\": \"" + periodLabel(p, '-') + "\", \"days\": " + std::to_string(p.days) +
               ", \"partial\": " + (p.partial ? "true" : "false") + ", \"distance\": " + std::to_string(p.distance) +
               ",\n     \"energies\": [";
        for (std::size_t e = 0; e < periods.energies.size(); ++e) {
            const Energy& energy = periods.energies[e];
            row += std::string(e == 0 ? "" : ", ") + "{\"category\": " + jsonString(energy.category) +
                   ", \"unit\": " + jsonString(energy.unit) + ", \"volume\": " + jsonNumber(p.volumes[e]) +
                   ", \"per100\": " + jsonNumber(p.per100(e)) + "}";
        }
        row += "],\n     \"money\": [";
        for (std::size_t c = 0; c < periods.categories.size(); ++c) {
            // Sums of money are rounded to the cent, while volumes and the costs per distance and
            // per day keep their full digits, so that a program can round them as it likes.
            row += std::string(c == 0 ? "" : ", ") + "{\"category\": " + jsonString(periods.categories[c]) +
                   ", \"total\": " + jsonMoney(p.money[c]) + "}";
        }
        row += "],\n     \"total\": " + jsonMoney(p.total) + ", \"costPerDistance\": " +
               jsonNumber(p.costPerDistance()) + ", \"costPerDay\": " + jsonNumber(p.costPerDay()) +
               ", \"fillUps\": " + std::to_string(p.fillUps) + "}";
        // One write per period: no more than a single row is held in memory.
        out.write(row);
    }
    // An empty list closes at once as "[]"; otherwise the bracket gets a line of its own.
    out.write(std::string(periods.rows.empty() ? "" : "\n  ") + "],\n  \"totals\": [");
    for (std::size_t t = 0; t < periods.totals.size(); ++t) {
        const CategoryTotal& total = periods.totals[t];
        out.write(std::string(t == 0 ? "\n" : ",\n") + "    {\"category\": " + jsonString(total.category) +
                  ", \"total\": " + jsonMoney(total.total) + ", \"share\": " + jsonNumber(total.share) + "}");
    }
    out.write(std::string(periods.totals.empty() ? "" : "\n  ") + "]\n}\n");
}

// The heading and each row must have the same number of fields, so both loop over the same
// energies and categories.
void writePeriodsCsv(const Report& report, const Periods& periods, PeriodLength length, Output& out) {
    const LogbookHeader& h = report.state.header;
    const std::string currency = utf8(h.currency.view());
    const std::string distance = utf8(h.distanceUnit.view());
    // Units and categories come from the logbook and may hold a comma or a quote, so each heading
    // made from them is quoted as one whole field.
    std::string row = csvField(lengthName(length)) + ",days,covered in part," + csvField("distance (" + distance + ")");
    for (const Energy& e : periods.energies) {
        const Heading heading = energyHeading(e, h, utf8);
        row += "," + csvField(heading.volume) + "," + csvField(heading.consumption);
    }
    for (const std::u16string& c : periods.categories) row += "," + csvField(categoryName(c) + " (" + currency + ")");
    row += "," + csvField("total (" + currency + ")") + "," + csvField("cost per distance (" + currency + "/" + distance + ")") +
           "," + csvField("cost per day (" + currency + ")") + ",fill-ups\r\n";
    out.write(row);
    for (const Period& p : periods.rows) {
        // These cells hold only labels, numbers and yes or no, with no text from the logbook, so
        // they need no quoting.
        row = periodLabel(p, '-') + "," + std::to_string(p.days) + "," + (p.partial ? "yes" : "no") + "," +
              std::to_string(p.distance);
        for (std::size_t e = 0; e < periods.energies.size(); ++e) {
            // A missing figure leaves its field empty but keeps the comma, so that later columns
            // do not shift. The consumption has two decimals here and one in the text.
            row += "," + figureText(p.volumes[e], 2) + "," + figureTextOr(p.per100(e), 2, "");
        }
        for (const double money : p.money) row += "," + figureText(money, 2);
        // Four decimals for the costs per distance and per day: 0.1234 would shrink to 0.12 in the
        // text's form.
        row += "," + figureText(p.total, 2) + "," + figureTextOr(p.costPerDistance(), 4, "") + "," +
               figureTextOr(p.costPerDay(), 4, "") + "," + std::to_string(p.fillUps) + "\r\n";
        out.write(row);
    }
}

}  // namespace odovo::report
