// The cells of one row read as numbers, flags and dates, each refusing with the row's
// line and the column's name.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "import/csv_table.h"
#include "import/dates.h"
#include "import/import_rows.h"
#include "import/formats.h"
#include "import/numbers.h"

namespace odovo::import {

// Nothing for an empty cell; a cell that is no number refuses.
std::optional<Number> optionalNumber(std::string_view cell, char decimal, std::int64_t line,
                                     std::string_view what);
double needNumber(std::string_view cell, char decimal, std::int64_t line, std::string_view what);
// As optionalNumber and needNumber, for money: the cell may write a currency, which must be
// the one of money (a cell in another currency refuses), and which money remembers.
std::optional<Number> optionalMoney(std::string_view cell, char decimal, std::int64_t line, std::string_view what,
                                    MoneyCurrency& money);
double needMoney(std::string_view cell, char decimal, std::int64_t line, std::string_view what, MoneyCurrency& money);
// An odometer reading, or none for an empty cell or 0, which the apps write for a cost
// entered without one.
std::optional<double> optionalReading(std::string_view cell, char decimal, std::int64_t line);
// A yes-word or a no-word (1/0, Y/N, Yes/No, True/False, ja/nein, ...), in any case; an
// empty cell is false.
bool readFlag(std::string_view cell, std::int64_t line, std::string_view what);

// The date order: --date-format, else the one the export declares, else decided from
// the column (line and text of each row). rows: CsvRecords, a span or a CsvCursor.
template <typename Records>
DateOrder dateOrderFor(const ReadOptions& options, std::optional<DateOrder> declared, Records&& rows,
                       std::optional<std::size_t> column);

// Runs read(record, order) on each record of records() (a CsvCursor), in the order
// dateOrderFor gives for the column, and otherwise as readRows does. Where that order is
// decided from the column, the records are read once only while every date begins with its
// year, which leaves the order open; at the first that does not, what was read is let go,
// and the order is decided first. The rows, skipped rows and refusals are those of deciding
// first. read must change nothing but data.
template <typename Records, typename Read>
void readDatedRows(Records records, const ReadOptions& options, std::size_t column, ImportData& data, Read read);

// Runs read on each record (a span of them or a CsvCursor); a refused record stops the
// import, or with --skip-bad-rows is listed in data.skipped. The rows read name the file.
template <typename Records, typename Read>
void readRows(Records&& records, const ReadOptions& options, ImportData& data, Read read);

// The columns of another cost, and its row: a reading of 0 or none takes the last known one.
struct CostColumns {
    std::size_t date = 0;
    std::optional<std::size_t> odometer;
    std::size_t price = 0;
    std::optional<std::size_t> category;
};
ImportRow costRow(const CsvRecord& record, const CostColumns& columns, DateOrder order, char decimal,
                  ImportData& data);

// The columns every fill-up has, and its row, a full one until the format says otherwise.
struct FillColumns {
    std::size_t date = 0, odometer = 0, volume = 0, price = 0;
};
ImportRow fillRow(const CsvRecord& record, const FillColumns& columns, DateOrder order, char decimal,
                  MoneyCurrency& money);

// The records of a table of one header line (the delimiter --delimiter gives, else the
// format's); an empty file refuses. They point into the file's text.
CsvTable tableRecords(const ExportFile& file, const ReadOptions& options, char delimiter, bool backslashEscapes = false);

// Runs read on each export file in turn, its name in data.file; a refusal names the file.
template <typename Read>
void eachFile(const std::vector<ExportFile>& files, ImportData& data, Read read);

// A total given beside the price per unit must agree with it, up to the rounding of both.
void checkTotal(double total, const Number& perUnit, double volume, std::int64_t line);
// The price paid: the total as given (checked against a price per unit beside it), else the
// price per unit times the volume; neither refuses the row.
double priceOf(const std::optional<Number>& total, const std::optional<Number>& perUnit, double volume,
               std::int64_t line);

}  // namespace odovo::import

#include "import/columns.h"
#include "import/refusal.h"

namespace odovo::import {

// How a refused row is said when the rows are not being skipped.
inline Refusal rowRefusal(const Refusal& refusal) {
    return Refusal(refusal.line(), refusal.reason() + " (--skip-bad-rows leaves such rows out and lists them)");
}

}  // namespace odovo::import

template <typename Records>
odovo::import::DateOrder odovo::import::dateOrderFor(const ReadOptions& options, std::optional<DateOrder> declared,
                                                     Records&& rows, std::optional<std::size_t> column) {
    if (options.dateOrder) return *options.dateOrder;
    if (declared) return *declared;
    DateOrderDecision decision;
    for (const CsvRecord& row : rows) {
        const std::string_view cell = cellOf(row, column);
        if (!cell.empty()) decision.add(row.line, cell);
    }
    return decision.order();
}

template <typename Records, typename Read>
void odovo::import::readDatedRows(Records records, const ReadOptions& options, std::size_t column, ImportData& data,
                                  Read read) {
    if (!options.dateOrder) {
        struct NotYearFirst {};
        const std::size_t rows = data.rows.size();
        const std::size_t skipped = data.skipped.size();
        try {
            readRows(records(), options, data, [&](const CsvRecord& r) {
                const std::string_view date = cellOf(r, column);
                if (!date.empty() && !beginsWithYear(date)) throw NotYearFirst{};
                read(r, DateOrder::YearMonthDay);
            });
            return;
        } catch (const NotYearFirst&) {
            data.rows.resize(rows);
            data.skipped.resize(skipped);
        } catch (const Refusal&) {
            // The rows before it were read as in any order; but dates that leave no order,
            // or a cell that is no date, refuse the export before any row.
            dateOrderFor(options, std::nullopt, records(), column);
            throw;
        }
    }
    const DateOrder order = dateOrderFor(options, std::nullopt, records(), column);
    readRows(records(), options, data, [&](const CsvRecord& r) { read(r, order); });
}

template <typename Records, typename Read>
void odovo::import::readRows(Records&& records, const ReadOptions& options, ImportData& data, Read read) {
    const TextId file = data.texts.add(data.file);
    // The export may have stated its currency in what was read before its rows.
    data.money.expectedIsLogbooks = options.currency.has_value();
    data.money.expected = options.currency ? options.currency : data.stated.currency;
    for (const CsvRecord& record : records) {
        const std::size_t before = data.rows.size();
        try {
            read(record);
        } catch (const Refusal& refusal) {
            if (refusal.line() == 0) throw;
            if (!options.skipBadRows) throw rowRefusal(refusal);
            data.skipped.push_back(data.file + ": " + refusal.what());
        }
        for (std::size_t i = before; i < data.rows.size(); ++i) data.rows[i].file = file;
    }
}

template <typename Read>
void odovo::import::eachFile(const std::vector<ExportFile>& files, ImportData& data, Read read) {
    for (const ExportFile& file : files) {
        data.file = file.name;
        try {
            read(file);
        } catch (const Refusal& refusal) {
            throw Refusal(file.name + ": " + refusal.what());
        }
    }
}
