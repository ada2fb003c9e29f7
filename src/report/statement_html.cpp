/*
 * Escapes text for the page and builds tables from separated cells. htmlTable splits its input
 * into rows of views, decides for each column of the heading row whether it holds figures, and
 * then writes the cells, escaping them at that last step. Callers therefore pass cells unescaped;
 * the caption alone goes in as markup.
 */
#include "report/statement_html.h"

#include <algorithm>
#include <vector>

#include "host_logbook/shown_text.h"
#include "platform/text/utf8.h"

namespace odovo::report {

// Works byte by byte: the bytes of a multi-byte UTF-8 character are all 0x80 or above and pass
// unchanged. Escaping twice would show, as "&" would end up as "&amp;amp;".
std::string htmlText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string htmlShown(std::string_view utf8) { return htmlText(host_logbook::escapedControls(utf8)); }
std::string htmlShown(std::u16string_view text) { return htmlShown(ce::toUtf8(text)); }

bool isFigureCell(std::string_view cell) {
    if (cell.empty()) return false;
    const char first = cell.front();
    // Only the start of the cell is looked at: "-5", "~7.0" and "3 entries" are figures, "-x" and
    // an empty cell are not.
    return (first >= '0' && first <= '9') || cell == "-" ||
           (cell.size() > 1 && (first == '-' || first == '~') && cell[1] >= '0' && cell[1] <= '9');
}

namespace {

// The cells are views into the argument, which must outlive them.
std::vector<std::vector<std::string_view>> splitCells(std::string_view cells) {
    std::vector<std::vector<std::string_view>> rows;
    std::size_t start = 0;
    // With <= an empty input still gives one row of one empty cell, so that htmlTable may call
    // rows.front(). A closing LF would add such a row at the end.
    while (start <= cells.size()) {
        const std::size_t end = std::min(cells.find('\n', start), cells.size());
        const std::string_view line = cells.substr(start, end - start);
        auto& row = rows.emplace_back();
        for (std::size_t at = 0;;) {
            const std::size_t tab = line.find('\t', at);
            row.push_back(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
            if (tab == std::string_view::npos) break;
            at = tab + 1;
        }
        start = end + 1;
    }
    return rows;
}

// A heading may break after a slash ("liter/100km"), so that a table of many columns
// stays as wide as its figures.
std::string headingText(std::string_view text) {
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t slash = text.find('/', at);
        out += htmlText(text.substr(at, slash == std::string_view::npos ? slash : slash + 1 - at));
        // A slash at the very end gets no break after it, as nothing follows.
        if (slash == std::string_view::npos || slash + 1 == text.size()) return out;
        out += "<wbr>";
        at = slash + 1;
    }
}

std::string cellElement(bool heading, std::string_view text, bool figure, std::size_t span) {
    const char* name = heading ? "th" : "td";
    return std::string("<") + name + (span > 1 ? " colspan=\"" + std::to_string(span) + "\"" : "") +
           (figure ? " class=\"n\">" : ">") + (heading ? headingText(text) : htmlText(text)) + "</" + name + ">";
}

}  // namespace

std::string htmlTable(std::string_view cells, std::string_view tableClass, std::string_view caption) {
    const auto rows = splitCells(cells);
    // A column of figures stands to the right, its heading with it.
    std::vector<bool> figures(rows.front().size(), rows.size() > 1);
    const std::size_t columns = rows.front().size();
    // Starts at 1: the headings are words and would rule out each column.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size() && c < columns; ++c) {
            // A row's last cell spans the columns it lacks: it says nothing of them.
            if (!isFigureCell(rows[r][c]) && (c + 1 < rows[r].size() || rows[r].size() == columns)) figures[c] = false;
        }
    }
    std::string out = "<table" + (tableClass.empty() ? std::string() : " class=\"" + std::string(tableClass) + "\"") + ">\n";
    if (!caption.empty()) out += "<caption>" + std::string(caption) + "</caption>\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out += r == 0 ? "<thead><tr>" : "<tr>";
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // With 5 headings, a row of 3 cells gives its last one, c = 2, a span of 5 - 2 = 3.
            const std::size_t span = c + 1 == rows[r].size() && rows[r].size() < columns ? columns - c : 1;
            // A spanning cell belongs to no single column, so its own text decides. The test of c
            // keeps a row longer than the headings from reading past figures.
            const bool figure = c < columns && (span == 1 ? figures[c] : isFigureCell(rows[r][c]));
            out += cellElement(r == 0, rows[r][c], figure, span);
        }
        out += r == 0 ? "</tr></thead>\n<tbody>\n" : "</tr>\n";
    }
    return out + "</tbody>\n</table>\n";
}

}  // namespace odovo::report
