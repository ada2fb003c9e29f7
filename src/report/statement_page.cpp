// Index: small pieces, the header, the figures, the periods, the views, the check, the
// footer, writeStatement.
#include "report/statement_page.h"

#include <algorithm>
#include <cstdio>

#include "host_logbook/shown_text.h"
#include "platform/text/utf8.h"
#include "report/check_output.h"
#include "report/energy_figures.h"
#include "report/energy_split_output.h"
#include "report/energy_text.h"
#include "report/period_output.h"
#include "report/statement_entries.h"
#include "report/statement_html.h"
#include "report/statement_style.h"
#include "report/text_report.h"
#include "version/version.h"

namespace odovo::report {

namespace {

std::string dateText(const ce::SYSTEMTIME& date) {
    // Three fields of up to five digits, two slashes and the final zero take 18 bytes at most. A
    // date of 7 March 2024 gives "2024/03/07".
    char text[32];  // room for any 16-bit field
    std::snprintf(text, sizeof text, "%04u/%02u/%02u", date.wYear, date.wMonth, date.wDay);
    return text;
}

std::string utf8(std::u16string_view text) { return ce::toUtf8(text); }

// text is put in as markup, so a caller with text from the logbook escapes it first, as ledTable
// does. The same holds for paragraph.
std::string heading(int level, std::string_view text) {
    const std::string tag = "h" + std::to_string(level);
    return "<" + tag + ">" + std::string(text) + "</" + tag + ">\n";
}

std::string paragraph(std::string_view markup, std::string_view paragraphClass = {}) {
    return (paragraphClass.empty() ? std::string("<p>") : "<p class=\"" + std::string(paragraphClass) + "\">") +
           std::string(markup) + "</p>\n";
}

// Each line of a text the device made, such as its statistics, as a line of its own.
std::string lines(std::u16string_view text) {
    std::string out = "<p class=\"lines\">";
    std::size_t start = 0;
    // Leaves from the middle, so that the piece after the last LF is written too; a text without
    // LF is one line, and an empty one gives an empty paragraph.
    for (bool first = true;; first = false) {
        const std::size_t end = text.find(u'\n', start);
        std::u16string_view line = text.substr(start, end == std::u16string_view::npos ? end : end - start);
        // Taken off before htmlShown, which would otherwise show the CR of a CR LF ending as an
        // escaped control character: "a\r\nb" becomes "a<br>b".
        if (line.ends_with(u'\r')) line.remove_suffix(1);
        out += (first ? "" : "<br>") + htmlShown(line);
        if (end == std::u16string_view::npos) break;
        start = end + 1;
    }
    return out + "</p>\n";
}

// Gives plain text, such as "2023/01/02 to 2024/05/06, by year", which pageHead and facts escape
// when they put it in.
std::string periodText(const Periods& periods, PeriodLength length) {
    if (!periods.first || !periods.last) return "no dated entries";
    return dateText(*periods.first) + " to " + dateText(*periods.last) + ", by " +
           (length == PeriodLength::Year ? "year" : "month");
}

// ---- The header ------------------------------------------------------------------------

std::string pageHead(const Statement& s) {
    const Report& r = s.report;
    const std::string name = htmlShown(r.state.caption.view());
    // name is escaped already and goes in as it is, while the period text is escaped here. The
    // style is written into the page itself. The body opened at the end is closed by
    // writeStatement.
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>Logbook " + name + ": statement, " + htmlText(periodText(s.periods, s.length)) + "</title>\n"
           "<style>\n" + std::string(kStatementStyle) + "</style>\n</head>\n<body>\n";
}

std::string facts(const Statement& s) {
    const Report& r = s.report;
    const LogbookHeader& h = r.state.header;
    const std::int32_t count = r.state.logbook.count;
    std::string out = "<header>\n<h1>Logbook " + htmlShown(r.state.caption.view()) + "</h1>\n<dl class=\"facts\">\n";
    // Without a header line there are no units to name and no tracked category, so the row on
    // tracked fuel is left out as well.
    if (h.headerLine.empty()) {
        out += "<dt>Units</dt><dd>none, the logbook has no header line</dd>\n";
    } else {
        out += "<dt>Units</dt><dd>distance " + htmlShown(h.distanceUnit.view()) + ", currency " +
               htmlShown(h.currency.view()) + ", volume " + htmlShown(h.volumeUnit.view()) + "</dd>\n";
        out += "<dt>Tracked fuel</dt><dd>fill-ups are &ldquo;" + htmlShown(h.trackedCategory.view()) + "&rdquo;</dd>\n";
    }
    out += "<dt>Period</dt><dd>" + htmlText(periodText(s.periods, s.length)) + "</dd>\n";
    out += "<dt>Entries</dt><dd>" + std::to_string(count) + (count == 1 ? " entry" : " entries") + "</dd>\n";
    return out + "</dl>\n</header>\n";
}

// ---- The figures -----------------------------------------------------------------------

std::string loadMessages(const Report& r) {
    // An empty result keeps the heading off the page when the load had nothing to say.
    if (r.databaseErrors.empty() && r.warnings.empty()) return "";
    std::string out = heading(3, "What the load said");
    if (!r.databaseErrors.empty()) {
        // The total covers the messages kept and those merely counted: 20 in the list and 5 not
        // listed give 25. The size is made signed first, so that the sum is done in one signed
        // 64-bit type.
        const std::int64_t all = static_cast<std::int64_t>(r.databaseErrors.size()) + r.databaseErrorsNotListed;
        out += paragraph("Database errors: " + std::to_string(all));
        out += "<ul>\n";
        for (const auto& message : r.databaseErrors) out += "<li>" + lines(message) + "</li>\n";
        out += "</ul>\n";
        if (r.databaseErrorsNotListed > 0) {
            out += paragraph("and " + std::to_string(r.databaseErrorsNotListed) + " more, not listed");
        }
    }
    if (!r.warnings.empty()) {
        std::string table = "LINE\tWARNING";
        for (const LineWarning& w : r.warnings) {
            // escapedControls turns a TAB or LF inside the warning into visible text, so that
            // htmlTable does not take it for the end of a cell or row. Markup is left to
            // htmlTable. A warning without a line number gets "-", which isFigureCell accepts, so
            // the column stays right-aligned.
            table += "\n" + (w.line > 0 ? std::to_string(w.line) : std::string("-")) + "\t" + host_logbook::escapedControls(w.text);
        }
        out += htmlTable(table, "warnings", "Warnings: " + std::to_string(r.warnings.size()));
    }
    return out;
}

std::string statisticsPart(const Report& r) {
    std::string out = heading(3, "Statistics");
    // The default serves two entries or more, where the statistics text has something to report.
    switch (r.state.logbook.count) {
    case 0: return out + paragraph("no entries yet");
    case 1: return out + paragraph("only one entry yet; they need two");
    default: return out + lines(r.statisticsText.view());
    }
}

std::string tablesPart(const Report& r) {
    // Both tables are needed, as they stand side by side in one block; if either is absent, one
    // sentence replaces the pair.
    if (!r.costsTable || !r.economyTable) return heading(3, "Costs and economy") + paragraph("need two fill-ups");
    return "<div class=\"side\">\n<div>\n" + heading(3, "Costs") + htmlTable(utf8(r.costsTable->view())) +
           "</div>\n<div>\n" + heading(3, "Economy") + htmlTable(utf8(economyCells(r.economyTable->view()))) +
           "</div>\n</div>\n";
}

std::string categoriesPart(const Report& r) {
    // Left out altogether, heading included, when there are no categories.
    if (r.categories.empty()) return "";
    return heading(3, "Categories") + "<div class=\"wide\">\n" + htmlTable(utf8(categoriesCells(r, host_logbook::escapedControls))) + "</div>\n";
}

// The energies' figures in the text report's very words: each table under its lead as its
// heading, the figures of them together and how sure they are as a short list. A caption
// would wrap the lead to the table's width.
std::string ledTable(const LedTable& table) {
    // A lead without cells is a statement in itself and becomes a paragraph instead of a heading
    // over an empty table.
    if (table.cells.empty()) return paragraph(htmlText(table.lead));
    return heading(4, htmlText(table.lead)) + htmlTable(table.cells);
}

std::string energiesPart(const Report& r) {
    // The section appears just where the report names another energy; otherwise nothing of it is
    // computed.
    if (!namesAnotherEnergy(r)) return "";
    const EnergyFigures energies = energyFiguresOf(r);
    // The escaping function is handed over for the logbook's texts inside the cells and sentences,
    // so that they need htmlText here and not htmlShown. The same figures serve the split below,
    // without being worked out again.
    const EnergiesCells cells = energiesCells(r, energies, host_logbook::escapedControls);
    std::string out = heading(3, "Energies") + "<div class=\"energies\">\n" + ledTable(cells.use) + ledTable(cells.fills);
    out += "<ul class=\"sentences\">\n";
    for (const std::string& sentence : cells.sentences) out += "<li>" + htmlText(sentence) + "</li>\n";
    out += "</ul>\n";
    // The split is optional: when there is none, the block ends with the sentences.
    if (const auto split = energySplitCells(r, energies.split, host_logbook::escapedControls)) out += ledTable(*split);
    return out + "</div>\n";
}

std::string remindersPart(const Report& r) {
    if (r.reminders.empty()) return "";
    std::string out = heading(3, "Reminders") + "<ul class=\"reminders\">\n";
    for (const Reminder& reminder : r.reminders) {
        out += "<li>" + htmlShown(reminderText(reminder, r.state.header)) + "</li>\n";
    }
    return out + "</ul>\n";
}

std::string predictionPart(const Report& r) {
    std::string out = heading(3, "Next fill-up");
    // prediction is tested before its fields are read, since it is empty when there is no fill-up
    // to predict from.
    if (!r.prediction) return out + paragraph("no prediction without a fill-up");
    return out + paragraph("odometer " + htmlShown(r.prediction->odometer.view()) + ", price " +
                           htmlShown(r.prediction->price.view()) + ", volume " +
                           htmlShown(r.prediction->volume.view()));
}

std::string figures(const Report& r) {
    // Each part returns finished markup, so the parts can simply be joined. Those on load
    // messages, categories, energies and reminders may be empty; statistics, tables and the next
    // fill-up put a sentence in place of missing figures.
    return "<section class=\"figures\">\n" + heading(2, "The figures") + loadMessages(r) + statisticsPart(r) +
           tablesPart(r) + categoriesPart(r) + energiesPart(r) + remindersPart(r) + predictionPart(r) +
           "</section>\n";
}

// ---- The periods -----------------------------------------------------------------------

std::string periodsPart(const Statement& s) {
    const bool year = s.length == PeriodLength::Year;
    std::string out = "<section class=\"periods\">\n" + heading(2, year ? "Year by year" : "Month by month");
    // Returns before periodTables is called, and closes the section itself.
    if (s.periods.rows.empty()) return out + paragraph("no dated entries") + "</section>\n";
    const PeriodTables tables = periodTables(s.report, s.periods, s.length, host_logbook::escapedControls);
    out += "<div class=\"wide\">\n" + htmlTable(tables.periods, "periods") + "</div>\n";
    // The note explains the star, so it is written when at least one period is covered in part.
    if (tables.anyPartial) out += paragraph("* covered in part: the logbook or the range holds only some of its days", "note");
    out += heading(3, "Totals per category") + htmlTable(tables.totals, "totals");
    return out + "</section>\n";
}

// ---- The views -------------------------------------------------------------------------

std::string viewsPart(const std::vector<DeviceView>& views) {
    if (views.empty()) return "";
    std::string out = "<section class=\"views\">\n" + heading(2, "On the device") + "<div class=\"views\">\n";
    for (const DeviceView& view : views) {
        // The drawing is markup and goes in unchanged, while the name is text and is escaped.
        out += "<figure>\n" + view.svg + "<figcaption>" + htmlText(view.name) + "</figcaption>\n</figure>\n";
    }
    return out + "</div>\n</section>\n";
}

// ---- The check -------------------------------------------------------------------------

std::string checkPart(const CheckedLogbook& checked) {
    std::string out = "<section class=\"check\">\n" + heading(2, "What looks wrong");
    if (checked.count == 0) return out + paragraph("Nothing looks wrong.") + "</section>\n";
    // The list may hold fewer findings than count says, as checkLogbook is given a limit; the loop
    // must stay within both the list and that limit.
    const std::size_t listed = std::min(checked.findings.size(), kMostFindings);
    std::string table = "LINE\tSEVERITY\tWHAT\tLIKELY FIX";
    for (std::size_t i = 0; i < listed; ++i) {
        const Finding& f = checked.findings[i];
        // Rows keep the order of checked.findings; nothing is sorted here, so the words "most
        // serious first" below rely on the order checkLogbook gives. The two free texts have their
        // control characters escaped, so that a TAB in them does not shift the columns.
        table += "\n" + (f.line > 0 ? std::to_string(f.line) : std::string("-")) + "\t" + severityName(f.severity) +
                 "\t" + host_logbook::escapedControls(f.what) + "\t" + host_logbook::escapedControls(f.fix);
    }
    out += paragraph(std::to_string(checked.count) +
                     (checked.count == 1 ? " finding" : " findings, most serious first"));
    out += htmlTable(table, "findings");
    // more is unsigned, so count must be no less than listed. With 130 findings and 100 of them
    // listed, the line says "... and 30 more findings".
    if (const std::size_t more = checked.count - listed; more > 0) {
        out += paragraph("... and " + std::to_string(more) + (more == 1 ? " more finding" : " more findings") +
                         "; odovo-report --check --all lists every one");
    }
    return out + "</section>\n";
}

// ---- The footer ------------------------------------------------------------------------

std::string footer(const Statement& s) {
    // Name, first line and last line come from the file and pass through htmlShown. The hash and
    // the version go in as they stand, so they must hold no markup.
    const Provenance& p = s.provenance;
    return "<footer>\n" + heading(2, "Where this comes from") + "<dl class=\"facts\">\n<dt>File</dt><dd>" +
           htmlShown(p.name) + "</dd>\n<dt>Size</dt><dd>" + std::to_string(p.size) +
           " bytes</dd>\n<dt>SHA-256</dt><dd class=\"hash\">" + p.sha256 + "</dd>\n<dt>First line</dt><dd><code>" +
           htmlShown(p.firstLine) + "</code></dd>\n<dt>Last line</dt><dd><code>" + htmlShown(p.lastLine) +
           "</code></dd>\n<dt>Made</dt><dd>by Odovo " + kVersion + " on " + dateText(s.made) +
           "</dd>\n</dl>\n</footer>\n";
}

}  // namespace

// Writes the page from top to bottom in three steps. The parts before the entries are small enough
// to be joined into one string; the entries go to out row by row; the last write closes what the
// first two opened. Tags are opened and closed in different functions here, so a change to one
// piece has to keep the nesting: pageHead opens html and body, the first write opens main, the
// second the entries section.
void writeStatement(const Statement& s, Output& out) {
    out.write(pageHead(s) + facts(s) + "<main>\n" + figures(s.report) + periodsPart(s) + s.chartsHtml +
              viewsPart(s.views) + checkPart(s.check));
    // The quotation marks are character references because paragraph takes markup and does not
    // escape it.
    out.write("<section class=\"entries\">\n" + heading(2, "Every entry") +
              paragraph("The last column is the consumption of the interval a fill-up ends, where the interval "
                        "counts for the averages; &ldquo;-&rdquo; where it does not.", "note"));
    // Writes to the same out, so it must stand between the two writes around it for the table to
    // land inside its section.
    writeEntriesTable(s.report, out);
    out.write("</section>\n</main>\n" + footer(s) + "</body>\n</html>\n");
}

}  // namespace odovo::report
