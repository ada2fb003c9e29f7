/*
 * Writes the table of entries in one walk down the logbook's linked list, building each row in a
 * buffer on top of the output. Two things are carried from row to row: the markup of the current
 * category, and the last tracked fill-up, from which the next one's distance is measured. The
 * heading goes straight to the output before the row buffer is made.
 */
#include "report/statement_entries.h"

#include "report/intervals.h"
#include "report/row_buffer.h"
#include "report/statement_html.h"

namespace odovo::report {

namespace {

std::string headingRow(const LogbookHeader& h) {
    const std::string distance = htmlShown(h.distanceUnit.view());
    const std::string volume = htmlShown(h.volumeUnit.view());
    return "<thead><tr><th class=\"n\">line</th><th>date</th><th class=\"n\">reading (" + distance +
           ")</th><th class=\"n\">amount (" + htmlShown(h.currency.view()) + ")</th><th class=\"n\">volume (" +
           volume + ")</th><th>category</th><th class=\"n\">" + volume + "/100" + distance +
           "</th></tr></thead>\n<tbody>\n";
}

}  // namespace

void writeEntriesTable(const Report& report, Output& out) {
    const LogbookHeader& header = report.state.header;
    out.write("<table class=\"entries\">\n" + headingRow(header));
    RowBuffer row(out);
    // A category's cell is made once for each run of it.
    const LogEntry* categoryOf = nullptr;
    std::string categoryCell;
    const LogEntry* previousFill = nullptr;
    std::size_t n = 0;
    // n counts along with the list, since lineOfEntry finds an entry's line by its position.
    for (const LogEntry* e = report.state.logbook.head; e != nullptr; e = e->next, ++n) {
        if (categoryOf == nullptr || e->category.view() != categoryOf->category.view()) {
            categoryCell = e->category.view().empty() ? "(none)" : htmlShown(e->category.view());
            categoryOf = e;
        }
        row << "<tr><td>";
        if (const std::int32_t line = lineOfEntry(report, n); line > 0) row.number(line);
        row << "</td><td>";
        row.padded(e->date.wYear, 4);
        row << '/';
        row.padded(e->date.wMonth, 2);
        row << '/';
        row.padded(e->date.wDay, 2);
        row << "</td><td>";
        if (e->odometer >= 0) {
            row.padded(static_cast<unsigned>(e->odometer), 6);  // as the device shows a reading
        } else {
            row.number(e->odometer);
        }
        row << "</td><td>";
        row.twoDecimals(e->price);
        row << "</td><td>";
        row.twoDecimals(e->volume);
        row << "</td><td>" << categoryCell << "</td><td>";
        // The first tracked entry has no earlier fill-up to measure from, so its last cell stays
        // empty, as does that of an entry that is not tracked.
        const bool fill = isTracked(*e, header);
        if (fill && previousFill != nullptr) {
            if (e->counted != 0) {
                // The distance runs from the last tracked fill-up: readings of 1000 and then 1500
                // give 500.
                row.twoDecimals(intervalConsumption(e->volume, unsignedOdometer(*e) - unsignedOdometer(*previousFill)));
            } else {
                row << "-";
            }
        }
        row << "</td></tr>\n";
        row.endRow();
        // Set after the row is made, or the entry would be measured against itself. A fill-up that
        // does not count still becomes the start of the next interval.
        if (fill) previousFill = e;
    }
    row << "</tbody>\n</table>\n";
}

}  // namespace odovo::report
