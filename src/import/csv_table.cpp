#include "import/csv_table.h"

#include <algorithm>

#include "import/refusal.h"

namespace odovo::import {

namespace {

// A cell's place: offset and length in the text, or in the copies when the top bit of the
// offset is set.
struct CellPlace {
    std::uint32_t offset;
    std::uint32_t length;
};
constexpr std::uint32_t kCopied = 0x80000000u;

}  // namespace

struct CsvCellStore {
    std::string_view text;
    std::string copies;
    std::vector<CellPlace> places;
};

std::string_view CsvCells::operator[](std::size_t i) const {
    const CellPlace place = store_->places[first_ + i];
    if (place.offset & kCopied) return std::string_view(store_->copies).substr(place.offset & ~kCopied, place.length);
    return store_->text.substr(place.offset, place.length);
}

CsvTable::CsvTable() : store_(std::make_unique<CsvCellStore>()) {}
CsvTable::CsvTable(CsvTable&&) noexcept = default;
CsvTable& CsvTable::operator=(CsvTable&&) noexcept = default;
CsvTable::~CsvTable() = default;

namespace {

// One cell as it is read, character by character: while its characters lie side by side
// in the text it stays a view; the first one that does not (after a doubled quote, an
// escape, or text after a closing quote) turns it into a copy.
class CellReader {
public:
    CellReader(std::string_view text, CsvCellStore& store) : text_(text), store_(store) {}

    bool empty() const { return copied_ ? copy_.empty() : begin_ == end_; }
    void add(std::size_t at) { add(at, at + 1); }
    // The characters from `from` up to `to`.
    void add(std::size_t from, std::size_t to) {
        if (!copied_) {
            if (begin_ == end_) {
                begin_ = from;
                end_ = to;
                return;
            }
            if (from == end_) {
                end_ = to;
                return;
            }
            copy_.assign(text_.substr(begin_, end_ - begin_));
            copied_ = true;
        }
        copy_ += text_.substr(from, to - from);
    }
    // Stores the cell and starts the next.
    void finish() {
        if (copied_) {
            store_.places.push_back({static_cast<std::uint32_t>(store_.copies.size()) | kCopied,
                                     static_cast<std::uint32_t>(copy_.size())});
            store_.copies += copy_;
        } else {
            store_.places.push_back({static_cast<std::uint32_t>(begin_), static_cast<std::uint32_t>(end_ - begin_)});
        }
        begin_ = end_ = 0;
        copy_.clear();
        copied_ = false;
    }

private:
    std::string_view text_;
    CsvCellStore& store_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::string copy_;
    bool copied_ = false;
};

}  // namespace

namespace {

// The text without its byte-order mark, refused when its offsets would not fit a cell's place.
std::string_view tableText(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // Offsets are 31-bit numbers; the copies are never longer than the text.
    if (text.size() >= kCopied) throw Refusal(0, "the export is too large (2 GiB or more)");
    return text;
}

// Whether the character at i ends a line: an LF, or a CR but for the one of a CR LF, so
// that CR LF, LF and a CR alone (an old Mac's) each count once.
bool endsLine(std::string_view text, std::size_t i) {
    return text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
}

std::size_t countLineEnds(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) count += endsLine(text, i) ? 1 : 0;
    return count;
}

// Reads the record that starts at i into the store's places, moving i and line past it.
// False for a blank line, whose place is taken back.
bool readRecord(const CsvOptions& options, CsvCellStore& store, std::size_t& i, std::int64_t& line,
                CsvRecord& record) {
    const std::string_view text = store.text;
    CellReader cell(text, store);
    const auto first = static_cast<std::uint32_t>(store.places.size());
    const std::int64_t recordLine = line;
    bool wasQuoted = false;
    for (;;) {
        if (i < text.size() && text[i] == '"' && cell.empty() && !wasQuoted) {
            wasQuoted = true;
            ++i;
            for (;;) {
                if (i >= text.size()) throw Refusal(recordLine, "a quoted field has no closing quote");
                const char c = text[i++];
                if (endsLine(text, i - 1)) ++line;
                if (c == '\\' && options.backslashEscapes && i < text.size()) {
                    cell.add(i++);
                } else if (c == '"') {
                    if (i < text.size() && text[i] == '"') {
                        cell.add(i++);
                    } else {
                        break;
                    }
                } else {
                    cell.add(i - 1);
                }
            }
            continue;
        }
        if (i >= text.size() || text[i] == '\n' || text[i] == '\r') {
            cell.finish();
            if (i < text.size()) i += text.substr(i, 2) == "\r\n" ? 2 : 1;
            ++line;
            break;
        }
        if (text[i] == options.delimiter) {
            cell.finish();
            wasQuoted = false;
            ++i;
            if (options.spaceAfterDelimiter) {
                while (i < text.size() && text[i] == ' ') ++i;
            }
            continue;
        }
        // The run of plain characters up to the next one that may end the cell.
        std::size_t run = i + 1;
        while (run < text.size() && text[run] != options.delimiter && text[run] != '\n' && text[run] != '\r') ++run;
        cell.add(i, run);
        i = run;
    }
    const auto count = static_cast<std::uint32_t>(store.places.size()) - first;
    record = CsvRecord{recordLine, CsvCells(&store, first, count)};
    if (count == 1 && record.cells[0].empty()) {
        store.places.pop_back();  // a blank line
        return false;
    }
    return true;
}

}  // namespace

CsvTable readCsv(std::string_view text, const CsvOptions& options) {
    text = tableText(text);
    CsvTable table;
    CsvCellStore& store = *table.store_;
    store.text = text;
    // Room for every record and cell at once: the vectors' doubling would leave up to half
    // of them unused, and copy them on the way. A line end or delimiter in quotes, or a blank
    // line, only leaves a place to spare.
    const std::size_t lineEnds = countLineEnds(text);
    table.records.reserve(lineEnds + 1);
    store.places.reserve(lineEnds + 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), options.delimiter)));
    std::int64_t line = 1;
    std::size_t i = 0;
    CsvRecord record;
    while (i < text.size()) {
        if (readRecord(options, store, i, line, record)) table.records.push_back(record);
    }
    return table;
}

CsvCursor::CsvCursor(std::string_view text, const CsvOptions& options)
    : store_(std::make_unique<CsvCellStore>()), options_(options) {
    store_->text = tableText(text);
}
CsvCursor::CsvCursor(CsvCursor&&) noexcept = default;
CsvCursor::~CsvCursor() = default;

const CsvRecord* CsvCursor::next() {
    while (at_ < store_->text.size()) {
        // The places and copies of the record before are no longer needed.
        store_->places.clear();
        store_->copies.clear();
        if (readRecord(options_, *store_, at_, line_, record_)) return &record_;
    }
    return nullptr;
}

}  // namespace odovo::import
