/*
 * Turns the text into records in a single pass, with one index moving through it. The outer loop
 * makes one record per turn; the inner one collects cells until a line end or the end of the text.
 * Quoted stretches have a loop of their own, where delimiters and line ends are plain data.
 */
#include "import/csv_table.h"

#include "import/refusal.h"

namespace odovo::import {

namespace {

// A line holding just a pair of quotes counts as blank too.
bool blank(const CsvRecord& record) {
    return record.cells.size() == 1 && record.cells[0].empty();
}

}  // namespace

std::vector<CsvRecord> readCsv(std::string_view text, const CsvOptions& options) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<CsvRecord> records;
    std::int64_t line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        CsvRecord record;
        record.line = line;
        std::string cell;
        bool wasQuoted = false;
        for (;;) {
            // A quote opens a quoted field only at the start of a cell; later it is an ordinary
            // character, as in 5" pipe. wasQuoted keeps a quote after an empty quoted field from
            // opening another.
            if (i < text.size() && text[i] == '"' && cell.empty() && !wasQuoted) {
                wasQuoted = true;
                ++i;
                for (;;) {
                    if (i >= text.size()) throw Refusal(record.line, "a quoted field has no closing quote");
                    const char c = text[i++];
                    // Keeps the line number of the following records right when a field spans
                    // lines.
                    if (c == '\n') ++line;
                    if (c == '\\' && options.backslashEscapes && i < text.size()) {
                        cell += text[i++];
                    } else if (c == '"') {
                        if (i < text.size() && text[i] == '"') {
                            cell += '"';
                            ++i;
                        } else {
                            break;
                        }
                    } else {
                        cell += c;
                    }
                }
                continue;
            }
            // A carriage return without a line feed stays in the cell. The end of the text closes
            // the record too, so a last line without a line end is kept.
            if (i >= text.size() || text[i] == '\n' || (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
                record.cells.push_back(std::move(cell));
                if (i < text.size()) i += text[i] == '\r' ? 2 : 1;
                ++line;
                break;
            }
            if (text[i] == options.delimiter) {
                record.cells.push_back(std::move(cell));
                // A moved-from string has no specified content, so it is cleared before the next
                // cell.
                cell.clear();
                wasQuoted = false;
                ++i;
                if (options.spaceAfterDelimiter) {
                    while (i < text.size() && text[i] == ' ') ++i;
                }
                continue;
            }
            cell += text[i++];
        }
        if (!blank(record)) records.push_back(std::move(record));
    }
    return records;
}

}  // namespace odovo::import
