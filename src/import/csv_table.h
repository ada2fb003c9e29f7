// A delimited table read as RFC 4180 describes: quoted fields may hold the delimiter, line
// ends and doubled quotes. Each record knows the line of the export on which it starts.
//
// The cells are views into the export's text: a record costs a few words and each cell
// two numbers, not a string of its own. Only a quoted cell whose text differs from its
// bytes (a doubled quote, an escape) is copied, once, into the table.
#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace odovo::import {

struct CsvOptions {
    char delimiter = ',';
    // Spaces after a delimiter belong to it (Fuelly writes ", " between fields).
    bool spaceAfterDelimiter = false;
    // A backslash in a quoted field takes the next character literally (Spritmonitor's \").
    bool backslashEscapes = false;
};

// Where the cells of a table are: the export's text, the copied cells and each cell's place.
struct CsvCellStore;

// The cells of one record, valid while its table lives.
class CsvCells {
public:
    CsvCells() = default;
    CsvCells(const CsvCellStore* store, std::uint32_t first, std::uint32_t count)
        : store_(store), first_(first), count_(count) {}
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::string_view operator[](std::size_t i) const;
    std::string_view front() const { return (*this)[0]; }

private:
    const CsvCellStore* store_ = nullptr;
    std::uint32_t first_ = 0;
    std::uint32_t count_ = 0;
};

struct CsvRecord {
    std::int64_t line = 0;  // 1-based
    CsvCells cells;
};

// The records of one export and what their cells point into. It keeps views of the text
// it was read from, which must outlive it. Moving it keeps its records valid.
class CsvTable {
public:
    CsvTable();
    CsvTable(CsvTable&&) noexcept;
    CsvTable& operator=(CsvTable&&) noexcept;
    ~CsvTable();

    std::vector<CsvRecord> records;

private:
    friend CsvTable readCsv(std::string_view text, const CsvOptions& options);
    std::unique_ptr<CsvCellStore> store_;
};

// How often the byte occurs in the text: its LFs, say, to make room for its records at once.
std::size_t countBytes(std::string_view text, char byte);

// Records in file order; blank lines are left out. A UTF-8 byte-order mark is skipped.
// Throws Refusal for a quoted field that never ends, and for a text of 2 GiB or more.
CsvTable readCsv(std::string_view text, const CsvOptions& options);

// The records of a text one at a time, as readCsv reads them, for an export too large to
// hold every cell of at once: each record holds only until the next is read. A range of
// one pass: for (const CsvRecord& r : cursor).
class CsvCursor {
public:
    // Refuses a text of 2 GiB or more, as readCsv does.
    CsvCursor(std::string_view text, const CsvOptions& options);
    CsvCursor(CsvCursor&&) noexcept;
    ~CsvCursor();

    // The next record, or null after the last; throws Refusal as readCsv does.
    const CsvRecord* next();

    struct Iterator {
        CsvCursor* cursor;
        const CsvRecord* record;
        const CsvRecord& operator*() const { return *record; }
        Iterator& operator++() {
            record = cursor->next();
            return *this;
        }
        bool operator==(std::default_sentinel_t) const { return record == nullptr; }
    };
    Iterator begin() { return {this, next()}; }
    std::default_sentinel_t end() const { return {}; }

private:
    std::unique_ptr<CsvCellStore> store_;
    CsvOptions options_;
    std::size_t at_ = 0;
    std::int64_t line_ = 1;
    CsvRecord record_;
};

}  // namespace odovo::import
