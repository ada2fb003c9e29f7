/*
 * Turns aligned plain text into HTML in two passes: the text is first split at LF into lines of
 * whole characters, then those lines are walked once. Where a line at the margin ending in ":" is
 * followed by an indented line with two or more cell starts, the columns are taken from that
 * second line and the rows under it are cut at them. Other lines gather in prose until a blank
 * line, a table or the end closes the paragraph. Columns are counted in UTF-32, and text goes back
 * to UTF-8 just before it is escaped.
 */
#include "report/statement_aligned_text.h"

#include <algorithm>
#include <vector>

#include "platform/text/utf8.h"
#include "report/statement_html.h"

namespace odovo::report {

namespace {

// The columns count characters, as the text report aligns them.
std::u32string characters(std::string_view utf8) {
    const std::u16string units = ce::fromUtf8(utf8);
    std::u32string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size()) {
            // Joins a surrogate pair into one character, so that it takes one column: 0xD83D
            // 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            out += 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else {
            out += unit;
        }
    }
    return out;
}

std::string utf8(std::u32string_view text) {
    std::u16string units;
    for (const char32_t c : text) {
        if (c >= 0x10000) {
            // The reverse of characters(): 0x1F600 less 0x10000 is 0xF600, whose upper bits give
            // 0xD83D and whose low ten bits give 0xDE00.
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    return ce::toUtf8(units);
}

constexpr std::size_t kIndent = 2;

// The size test comes first, so that line[kIndent] exists. A deeper indent does not count.
bool indented(std::u32string_view line) { return line.size() > kIndent && line.starts_with(U"  ") && line[kIndent] != U' '; }

// Where a gap of two spaces or more ends: the columns of an aligned line.
std::vector<std::size_t> cellStarts(std::u32string_view line) {
    std::vector<std::size_t> starts{kIndent};
    // Starts two past the indent, so that the indent itself is not taken for a gap: "  YEAR
    // COUNT" gives 2 and 8.
    for (std::size_t i = kIndent + 2; i < line.size(); ++i) {
        if (line[i] != U' ' && line[i - 1] == U' ' && line[i - 2] == U' ') starts.push_back(i);
    }
    return starts;
}

// at must be 2 or more; the callers pass starts[1] and later, which cellStarts puts past the
// indent.
bool gapBefore(std::u32string_view line, std::size_t at) {
    return at < line.size() && line[at] != U' ' && line[at - 1] == U' ' && line[at - 2] == U' ';
}

std::u32string_view trimmed(std::u32string_view text) {
    while (!text.empty() && text.back() == U' ') text.remove_suffix(1);
    return text;
}

// A row's cells at the headings' columns; a cell that runs on past a column keeps it.
std::vector<std::u32string_view> rowCells(std::u32string_view line, const std::vector<std::size_t>& starts) {
    std::vector<std::u32string_view> cells;
    std::size_t from = starts[0];
    for (std::size_t c = 1; c <= starts.size(); ++c) {
        // Without a gap before the column the text runs on across it: with starts 2, 8 and 14, "
        // ab    long words here" gives "ab" and "long words here".
        if (c < starts.size() && !gapBefore(line, starts[c])) continue;
        const std::size_t to = c < starts.size() ? starts[c] : line.size();
        cells.push_back(trimmed(line.substr(from, to - from)));
        if (c < starts.size()) from = starts[c];
    }
    return cells;
}

// The rows as TAB-separated cells; a TAB of the text is escaped in it already.
std::string tableCells(const std::vector<std::u32string>& rows, const std::vector<std::size_t>& starts) {
    std::string cells;
    for (const std::u32string& row : rows) {
        std::string line;
        // A row's first cell begins at a non-space, so an empty line here means that no cell was
        // added yet.
        for (const auto cell : rowCells(row, starts)) line += (line.empty() ? "" : "\t") + utf8(cell);
        cells += (cells.empty() ? "" : "\n") + line;
    }
    return cells;
}

}  // namespace

std::string alignedTextHtml(std::string_view text) {
    std::vector<std::u32string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(characters(text.substr(at, end - at)));
        at = end + 1;
    }
    std::string out;
    std::string prose;  // lines of text in a row, one paragraph
    const auto endProse = [&] {
        if (!prose.empty()) out += "<p class=\"prose\">" + prose + "</p>\n";
        prose.clear();
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u32string& line = lines[i];
        const bool lead = !line.empty() && line[0] != U' ' && line.back() == U':';
        const std::vector<std::size_t> starts =
            lead && i + 1 < lines.size() && indented(lines[i + 1]) ? cellStarts(lines[i + 1]) : std::vector<std::size_t>{};
        // No table starts here: the line is no lead, or what follows it has fewer than two cells.
        if (starts.size() < 2) {
            if (line.empty()) {
                endProse();
            } else {
                // The indent set the line apart in a terminal; the page's paragraph does.
                const std::size_t indent = std::min(line.find_first_not_of(U' '), line.size());
                prose += (prose.empty() ? "" : "<br>") + htmlText(utf8(std::u32string_view(line).substr(indent)));
            }
            continue;
        }
        endProse();
        std::vector<std::u32string> rows{lines[i + 1]};
        std::size_t next = i + 2;
        for (; next < lines.size() && indented(lines[next]) && gapBefore(lines[next], starts[1]); ++next) {
            rows.push_back(lines[next]);
        }
        out += "<p class=\"lead\">" + htmlText(utf8(line)) + "</p>\n" + htmlTable(tableCells(rows, starts), "aligned");
        // The loop's ++i then goes on to the first line that is no row of this table, which may be
        // a lead itself.
        i = next - 1;
    }
    endProse();
    return out;
}

}  // namespace odovo::report
