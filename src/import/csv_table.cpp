#include "import/csv_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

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

namespace {

// The bytes that may end a cell or begin a quoted one (the delimiter, CR, LF and the quote)
// found a window of 64 at a time, each window's as one mask of bits: a record's cells are
// then found without a test, and a mispredicted branch, for each byte.
class SpecialBytes {
public:
    void start(std::string_view text, char delimiter) {
        text_ = text;
        delimiter_ = delimiter;
        window_ = kNone;
    }

    // The first such byte at or after i, or the text's size.
    std::size_t next(std::size_t i) {
        while (i < text_.size()) {
            const std::size_t window = i & ~std::size_t{63};
            if (window != window_) {
                window_ = window;
                mask_ = maskOf(window);
            }
            const std::uint64_t ahead = mask_ & (~std::uint64_t{0} << (i & 63));
            if (ahead != 0) return window + static_cast<std::size_t>(std::countr_zero(ahead));
            i = window + 64;
        }
        return text_.size();
    }

private:
    static constexpr std::size_t kNone = ~std::size_t{0};

    std::uint64_t maskOf(std::size_t window) const {
        const std::size_t length = std::min<std::size_t>(64, text_.size() - window);
        const char* bytes = text_.data() + window;
        // The last window, short of 64 bytes, read from a copy padded with a plain byte.
        char padded[64];
        if (length < 64) {
            std::memset(padded, delimiter_ == 'x' ? 'y' : 'x', sizeof padded);
            std::memcpy(padded, bytes, length);
            bytes = padded;
        }
#if defined(__SSE2__) && defined(__x86_64__)
        const __m128i delimiter = _mm_set1_epi8(delimiter_);
        const __m128i lf = _mm_set1_epi8('\n');
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i quote = _mm_set1_epi8('"');
        std::uint64_t mask = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * k));
            const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, delimiter), _mm_cmpeq_epi8(v, lf)),
                                             _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, quote)));
            mask |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(hit))) << (16 * k);
        }
        return mask;
#else
        std::uint64_t mask = 0;
        for (std::size_t k = 0; k < 64; ++k) {
            const char c = bytes[k];
            if (c == delimiter_ || c == '\n' || c == '\r' || c == '"') mask |= std::uint64_t{1} << k;
        }
        return mask;
#endif
    }

    std::string_view text_;
    char delimiter_ = ',';
    std::size_t window_ = kNone;
    std::uint64_t mask_ = 0;
};

}  // namespace

struct CsvCellStore {
    std::string_view text;
    std::string copies;
    std::vector<CellPlace> places;
    SpecialBytes special;  // of text, kept from one record to the next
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

// Reads the cell that begins with a quote at i into the store's places, moving i to the
// delimiter or line end after it and line past the line ends in its quotes.
void readQuotedCell(const CsvOptions& options, CsvCellStore& store, std::size_t& i, std::int64_t& line,
                    std::int64_t recordLine) {
    const std::string_view text = store.text;
    CellReader cell(text, store);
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
        if (i >= text.size() || text[i] == '\n' || text[i] == '\r' || text[i] == options.delimiter) {
            cell.finish();
            return;
        }
        // Text after the closing quote belongs to the cell, up to the next delimiter.
        std::size_t run = i + 1;
        while (run < text.size() && text[run] != options.delimiter && text[run] != '\n' && text[run] != '\r') ++run;
        cell.add(i, run);
        i = run;
    }
}

// Reads the record that starts at i into the store's places, moving i and line past it.
// False for a blank line, whose place is taken back.
bool readRecord(const CsvOptions& options, CsvCellStore& store, std::size_t& i, std::int64_t& line,
                CsvRecord& record) {
    const std::string_view text = store.text;
    const auto first = static_cast<std::uint32_t>(store.places.size());
    const std::int64_t recordLine = line;
    for (;;) {
        // A cell that does not begin with a quote is its bytes up to the next delimiter.
        if (i < text.size() && text[i] == '"') {
            readQuotedCell(options, store, i, line, recordLine);
        } else {
            std::size_t end = store.special.next(i);
            // A quote within the cell is its text.
            while (end < text.size() && text[end] == '"' && options.delimiter != '"') end = store.special.next(end + 1);
            store.places.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(end - i)});
            i = end;
        }
        if (i >= text.size() || text[i] == '\n' || text[i] == '\r') {
            if (i < text.size()) i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            ++line;
            break;
        }
        // The delimiter.
        ++i;
        if (options.spaceAfterDelimiter) {
            while (i < text.size() && text[i] == ' ') ++i;
        }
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

std::size_t countBytes(std::string_view text, char byte) {
    std::size_t count = 0;
    std::size_t i = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    // Sixteen counts of a byte each, summed before any can pass 255.
    const __m128i wanted = _mm_set1_epi8(byte);
    while (i + 16 <= text.size()) {
        __m128i counts = _mm_setzero_si128();
        for (int k = 0; k < 255 && i + 16 <= text.size(); ++k, i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(v, wanted));
        }
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si64(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
#endif
    for (; i < text.size(); ++i) count += text[i] == byte ? 1 : 0;
    return count;
}

CsvTable readCsv(std::string_view text, const CsvOptions& options) {
    text = tableText(text);
    CsvTable table;
    CsvCellStore& store = *table.store_;
    store.text = text;
    store.special.start(text, options.delimiter);
    // Room for every record and cell at once: the vectors' doubling would leave up to half
    // of them unused, and copy them on the way. A line end or delimiter in quotes, or a blank
    // line, only leaves a place to spare.
    const std::size_t lineEnds = countLineEnds(text);
    table.records.reserve(lineEnds + 1);
    store.places.reserve(lineEnds + 1 + countBytes(text, options.delimiter));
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
    store_->special.start(store_->text, options.delimiter);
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
