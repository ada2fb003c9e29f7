// An export's text as records of cells, read and written again by a small reader of its own
// (never the importer's), so that a test can make variants of a real export's shape: other
// line ends, other quoting, other columns, while every cell says the same.
#pragma once

#include <string>
#include <vector>

namespace odovo::import::testing {

struct ExportDialect {
    char delimiter = ',';
    bool spaceAfterDelimiter = false;  // ", " between fields
    bool backslashEscapes = false;     // \" inside a quoted field
    bool firstLineVerbatim = false;    // a first line that is no record (Road Trip's "ROAD TRIP CSV")
};

struct ExportCell {
    std::string text;  // as the cell means it, quotes and escapes undone
    bool quoted = false;
    std::string after;  // bytes after the closing quote, as in "Volume" 2
};

// A line of the export; a blank line is a record without cells.
struct ExportRecord {
    std::vector<ExportCell> cells;
};

struct ExportText {
    bool byteOrderMark = false;
    std::string firstLine;  // with firstLineVerbatim: the first line as it stands, its line end apart
    std::vector<ExportRecord> records;
    std::string lineEnd = "\n";  // of the first record; written after every record
    bool lastLineEnd = true;
    std::string separator = ",";  // between cells: the delimiter, and a space where the export puts one
};

ExportText parseExport(const std::string& text, const ExportDialect& dialect);

// The records of a table: a section's name (a record with one cell of text, the rest empty)
// ends the table before it; a blank line too. Each table's first record is its header.
struct ExportTable {
    std::size_t header = 0;  // index into records
    std::size_t end = 0;     // one past its last row
};
std::vector<ExportTable> exportTables(const ExportText& text);

// How a record is ended: the line end given, or one chosen by the record's index.
struct WriteOptions {
    std::vector<std::string> lineEnds;  // cycled through, one per record
};
std::string writeExport(const ExportText& text, const ExportDialect& dialect, const WriteOptions& options);

// The cell text written quoted: doubled quotes, or backslashes where the dialect escapes.
std::string quotedCellText(const std::string& text, const ExportDialect& dialect);
// Whether the text reads the same unquoted.
bool safeUnquoted(const std::string& text, const ExportDialect& dialect);

}  // namespace odovo::import::testing
