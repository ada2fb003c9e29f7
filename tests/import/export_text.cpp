#include "export_text.h"

namespace odovo::import::testing {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// The line end at text[at], CR LF taken as one.
std::string lineEndAt(const std::string& text, std::size_t at) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') return "\r\n";
    return std::string(1, text[at]);
}

class Parser {
public:
    Parser(const std::string& text, const ExportDialect& dialect) : text_(text), dialect_(dialect) {}

    ExportText parse() {
        ExportText out;
        out.separator = std::string(1, dialect_.delimiter);
        separator_ = &out.separator;
        if (text_.starts_with(kByteOrderMark)) {
            out.byteOrderMark = true;
            at_ = 3;
        }
        bool first = true;
        if (dialect_.firstLineVerbatim) {
            while (at_ < text_.size() && !isLineEnd(text_[at_])) out.firstLine += text_[at_++];
            if (at_ < text_.size()) {
                out.lineEnd = lineEndAt(text_, at_);
                at_ += out.lineEnd.size();
                first = false;
            }
        }
        while (at_ < text_.size()) {
            out.records.push_back(record());
            if (at_ >= text_.size()) {
                out.lastLineEnd = false;
                break;
            }
            const std::string end = lineEndAt(text_, at_);
            if (first) out.lineEnd = end;
            first = false;
            at_ += end.size();
        }
        return out;
    }

private:
    ExportRecord record() {
        ExportRecord r;
        if (isLineEnd(text_[at_])) return r;  // a blank line
        for (;;) {
            r.cells.push_back(cell());
            if (at_ >= text_.size() || text_[at_] != dialect_.delimiter) return r;
            ++at_;
            if (dialect_.spaceAfterDelimiter) {
                const std::size_t from = at_;
                while (at_ < text_.size() && text_[at_] == ' ') ++at_;
                if (!spaced_) *separator_ += text_.substr(from, at_ - from);
                spaced_ = true;
            }
        }
    }

    bool endOfCell() const { return at_ >= text_.size() || text_[at_] == dialect_.delimiter || isLineEnd(text_[at_]); }

    ExportCell cell() {
        ExportCell c;
        if (at_ < text_.size() && text_[at_] == '"') {
            c.quoted = true;
            ++at_;
            while (at_ < text_.size()) {
                const char ch = text_[at_++];
                if (dialect_.backslashEscapes && ch == '\\' && at_ < text_.size()) {
                    c.text += text_[at_++];
                } else if (ch == '"' && at_ < text_.size() && text_[at_] == '"') {
                    c.text += '"';
                    ++at_;
                } else if (ch == '"') {
                    break;
                } else {
                    c.text += ch;
                }
            }
            while (!endOfCell()) c.after += text_[at_++];
            return c;
        }
        while (!endOfCell()) c.text += text_[at_++];
        return c;
    }

    const std::string& text_;
    const ExportDialect& dialect_;
    std::size_t at_ = 0;
    std::string* separator_ = nullptr;
    bool spaced_ = false;  // the separator's spaces are those after the first delimiter
};

bool onlyFirstCell(const ExportRecord& r) {
    if (r.cells.empty() || r.cells[0].text.empty()) return false;
    for (std::size_t i = 1; i < r.cells.size(); ++i) {
        if (!r.cells[i].text.empty()) return false;
    }
    return true;
}

}  // namespace

ExportText parseExport(const std::string& text, const ExportDialect& dialect) { return Parser(text, dialect).parse(); }

std::vector<ExportTable> exportTables(const ExportText& text) {
    std::vector<ExportTable> tables;
    const auto& records = text.records;
    std::size_t i = 0;
    while (i < records.size()) {
        // A name, or a blank line, stands before a table; a header has more than one cell.
        if (records[i].cells.empty() || (onlyFirstCell(records[i]) && i + 1 < records.size() &&
                                         records[i + 1].cells.size() > 1)) {
            ++i;
            continue;
        }
        ExportTable table{i, i + 1};
        while (table.end < records.size() && !records[table.end].cells.empty() &&
               !(onlyFirstCell(records[table.end]) && records[table.header].cells.size() > 1)) {
            ++table.end;
        }
        tables.push_back(table);
        i = table.end;
    }
    return tables;
}

std::string quotedCellText(const std::string& text, const ExportDialect& dialect) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += dialect.backslashEscapes ? "\\\"" : "\"\"";
        else if (c == '\\' && dialect.backslashEscapes) out += "\\\\";
        else out += c;
    }
    return out + "\"";
}

bool safeUnquoted(const std::string& text, const ExportDialect& dialect) {
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) return false;
    for (const char c : text) {
        if (c == dialect.delimiter || c == '"' || isLineEnd(c) || (dialect.backslashEscapes && c == '\\')) return false;
    }
    return true;
}

std::string writeExport(const ExportText& text, const ExportDialect& dialect, const WriteOptions& options) {
    std::string out = text.byteOrderMark ? kByteOrderMark : "";
    if (dialect.firstLineVerbatim) {
        out += text.firstLine;
        if (!text.records.empty() || text.lastLineEnd) out += options.lineEnds.empty() ? text.lineEnd : options.lineEnds.back();
    }
    for (std::size_t r = 0; r < text.records.size(); ++r) {
        const ExportRecord& record = text.records[r];
        for (std::size_t i = 0; i < record.cells.size(); ++i) {
            const ExportCell& c = record.cells[i];
            if (i > 0) out += text.separator;
            out += c.quoted ? quotedCellText(c.text, dialect) + c.after : c.text;
        }
        if (r + 1 < text.records.size() || text.lastLineEnd) {
            out += options.lineEnds.empty() ? text.lineEnd : options.lineEnds[r % options.lineEnds.size()];
        }
    }
    return out;
}

}  // namespace odovo::import::testing
