/*
 * Builds the text report as one UTF-8 string, appending its sections in a fixed order to a Report
 * that is already computed and is not changed here. A section without data prints a sentence
 * saying so, while categories, other energies and reminders are left out. Tables travel as UTF-16
 * with TAB between cells and LF between rows: the cell functions shape them, alignColumns lays
 * them out, and indented() turns them into escaped UTF-8 lines.
 */
#include "report/text_report.h"

#include <algorithm>
#include <cstdio>

#include "host_logbook/shown_text.h"
#include "platform/text/utf8.h"
#include "report/columns.h"
#include "report/energy_figures.h"
#include "report/energy_split_output.h"
#include "report/energy_text.h"
#include "statistics/shown_figure.h"

namespace odovo::report {

namespace {

using host_logbook::escapedControls;
using host_logbook::shownText;

// The device's messages end their lines in CR LF, and a name put into one may hold a lone
// LF; the tables end theirs in LF alone.
enum class LineEnds { CrLf, CrLfOrLf };

// Every line indented by two spaces; within a line, what a terminal would act on escaped.
std::string indented(std::u16string_view text, LineEnds ends = LineEnds::CrLfOrLf) {
    // A text that closes with a line end yields one more line holding just the indent, and an
    // empty text yields that line alone.
    std::string out;
    std::size_t start = 0;
    for (;;) {
        // With CrLf a lone LF does not split the text: it stays inside the line and goes through
        // escapedControls, so a name holding one cannot pass for a new line of the report.
        std::size_t end = text.find(ends == LineEnds::CrLf ? u"\r\n" : u"\n", start);
        std::u16string_view line = text.substr(start, end == std::u16string_view::npos ? end : end - start);
        if (ends == LineEnds::CrLfOrLf && line.ends_with(u'\r')) line.remove_suffix(1);
        out += "  " + escapedControls(ce::toUtf8(line)) + "\n";
        if (end == std::u16string_view::npos) return out;
        start = end + (ends == LineEnds::CrLf ? 2 : 1);
    }
}

std::string utf8(std::u16string_view text) { return ce::toUtf8(text); }
// For text put into a sentence of the report; utf8() converts without this step, for callers that
// escape or quote the result themselves or need neither.
std::string shown(std::u16string_view text) { return shownText(ce::toUtf8(text)); }

std::string twoDecimals(double value) {
    char text[64];
    // snprintf cuts a figure too long for the buffer instead of writing past it.
    std::snprintf(text, sizeof text, "%.2f", shownFigure(value, 2));
    return text;
}

std::string categoriesTable(const Report& report) { return indented(alignColumns(categoriesCells(report, shownText))); }

std::string unitsLine(const LogbookHeader& header) {
    if (header.headerLine.empty()) {
        return "Units: none, the logbook has no header line\n";
    }
    return "Units: distance " + shown(header.distanceUnit.view()) + ", currency " + shown(header.currency.view()) +
           ", volume " + shown(header.volumeUnit.view()) + "; fill-ups are " +
           host_logbook::quotedText(utf8(header.trackedCategory.view())) + "\n";
}

std::string statisticsSection(const Report& report) {
    // The statistics text is used from two entries on; below that a sentence tells what is
    // lacking. It is a device message, hence CrLf.
    switch (report.state.logbook.count) {
    case 0: return "\nStatistics: no entries yet\n";
    case 1: return "\nStatistics: only one entry yet; they need two\n";
    default: return "\nStatistics:\n" + indented(report.statisticsText.view(), LineEnds::CrLf);
    }
}

std::string warningsSection(const std::vector<LineWarning>& warnings) {
    std::string out = "\nWarnings: ";
    if (warnings.empty()) return out + "none\n";
    out += std::to_string(warnings.size()) + "\n";
    for (const LineWarning& w : warnings) {
        const std::string text = escapedControls(w.text);
        // A line number of 0 or less marks a warning that belongs to no single line, so the number
        // is left out.
        out += w.line > 0 ? "  line " + std::to_string(w.line) + ": " + text + "\n" : "  " + text + "\n";
    }
    return out;
}

}  // namespace

// The heading row passes unchanged. In each later row the first run of spaces becomes a TAB if it
// starts before the row's first TAB: "A   0.5\t7" becomes "A\t0.5\t7".
std::u16string economyCells(std::u16string_view table) {
    std::u16string out;
    std::size_t start = 0;
    for (bool heading = true; start <= table.size(); heading = false) {
        // The last row has no LF after it; min turns npos into the table's size, and start then
        // passes the size and ends the loop.
        const std::size_t end = std::min(table.find(u'\n', start), table.size());
        std::u16string line(table.substr(start, end - start));
        const std::size_t space = line.find(u' ');
        // A row without a space has npos on the left, which is less than nothing, so it stays as
        // it is. A row without a TAB has npos on the right, so its first space qualifies.
        if (!heading && space < line.find(u'\t')) {
            line.replace(space, line.find_first_not_of(u' ', space) - space, u"\t");
        }
        out += (heading ? u"" : u"\n") + line;
        start = end + 1;
    }
    return out;
}

// A TAB or LF that as leaves in a name would split the row into wrong cells. The "(none)" for an
// empty category does not go through it.
std::u16string categoriesCells(const Report& report, std::string (*as)(std::string_view utf8)) {
    const std::u16string currency(report.state.header.currency.view());
    std::u16string table = u"CATEGORY\tENTRIES\tTOTAL\tSHARE\t" + currency + u"/m";
    for (const CategoryCosts& c : report.categories) {
        char share[32] = "-";
        // The share is a fraction: 0.256 prints as "25.6%". Without a value the dash set above
        // stays.
        if (c.share) std::snprintf(share, sizeof share, "%.1f%%", *c.share * 100.0);
        table += u"\n" + (c.category.empty() ? std::u16string(u"(none)") : ce::fromUtf8(as(ce::toUtf8(c.category)))) + u"\t" +
                 ce::fromUtf8(std::to_string(c.entries) + "\t" + twoDecimals(c.totalPrice) + "\t" +
                              share + "\t" + (c.perMonth ? twoDecimals(*c.perMonth) : "-"));
    }
    return table;
}

std::string formatTextReport(const Report& report) {
    const LogbookHeader& header = report.state.header;
    std::string out;
    const std::int32_t count = report.state.logbook.count;
    out += "Logbook " + shown(report.state.caption.view()) + ": " + std::to_string(count) +
           (count == 1 ? " entry\n" : " entries\n");
    out += unitsLine(header);

    out += "\nDatabase errors: ";
    if (report.databaseErrors.empty()) {
        out += "none\n";
    } else {
        // The total counts the messages that were not kept as well: 100 listed and 20 not listed
        // print 120, then the 100, then "and 20 more". The cast makes the sum 64-bit.
        const std::int64_t all = static_cast<std::int64_t>(report.databaseErrors.size()) +
                                 report.databaseErrorsNotListed;
        out += std::to_string(all) + "\n";
        for (const auto& message : report.databaseErrors) {
            out += indented(message, LineEnds::CrLf);
        }
        if (report.databaseErrorsNotListed > 0) {
            out += "  and " + std::to_string(report.databaseErrorsNotListed) + " more, not listed\n";
        }
    }

    out += warningsSection(report.warnings);
    out += statisticsSection(report);

    // Both tables are needed; if either is absent, one sentence stands for the two sections.
    if (report.costsTable && report.economyTable) {
        out += "\nCosts:\n" + indented(alignColumns(report.costsTable->view()));
        out += "\nEconomy:\n" + indented(alignColumns(economyCells(report.economyTable->view())));
    } else {
        out += "\nCosts and economy: need two fill-ups\n";
    }

    if (!report.categories.empty()) {
        out += "\nCategories:\n" + categoriesTable(report);
    }

    // Only a logbook that names another energy shows them: every other report stays as it
    // was, and makes none of their intervals.
    if (namesAnotherEnergy(report)) {
        // Computed once and shared, so that both sections rest on the same figures.
        const EnergyFigures energies = energyFiguresOf(report);
        out += energiesSection(report, energies);
        out += energySplitSection(report, energies.split);
    }

    if (!report.reminders.empty()) {
        out += "\nReminders:\n";
        // Reminder texts are escaped as a whole, after the header's units have been worked into
        // them.
        for (const Reminder& r : report.reminders) out += "  " + escapedControls(reminderText(r, header)) + "\n";
    }

    out += "\nNext fill-up: ";
    if (report.prediction) {
        out += "odometer " + utf8(report.prediction->odometer.view()) + ", price " +
               utf8(report.prediction->price.view()) + ", volume " +
               utf8(report.prediction->volume.view()) + "\n";
    } else {
        out += "no prediction without a fill-up\n";
    }
    return out;
}

}  // namespace odovo::report
