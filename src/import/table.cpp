// Any other table, its columns named by --columns; and odovo-report's own --csv, which
// names its columns and units itself.
#include "import/columns.h"
#include "import/fields.h"
#include "import/formats.h"

namespace odovo::import {

namespace {

bool isOdovoExport(const Columns& columns) {
    return columns.find({"date"}) && columns.find({"odometer"}) && columns.find({"price"}) &&
           columns.find({"volume"}) && columns.find({"category"}) && columns.find({"fill-up"});
}

std::optional<std::string> unitOf(const Columns& columns, std::string_view name) {
    std::string unit = columns.unitOf(*columns.find({name}));
    if (unit.empty()) return std::nullopt;
    return unit;
}

void readOdovoExport(const Columns& columns, std::span<const CsvRecord> rows,
                     const ReadOptions& options, ImportData& data) {
    data.asWritten = true;
    data.stated = {unitOf(columns, "odometer"), unitOf(columns, "price"), unitOf(columns, "volume"),
                   unitOf(columns, "fill-up")};
    const auto date = columns.find({"date"});
    const auto odometer = columns.find({"odometer"});
    const auto price = columns.find({"price"});
    const auto volume = columns.find({"volume"});
    const auto category = columns.find({"category"});
    const auto fill = columns.find({"fill-up"});
    readRows(rows, options, data, [&](const CsvRecord& r) {
        ImportRow row;
        row.line = r.line;
        row.date = readDate(cellOf(r, date), DateOrder::YearMonthDay, r.line);
        row.odometer = needNumber(cellOf(r, odometer), '.', r.line, "odometer");
        row.price = needNumber(cellOf(r, price), '.', r.line, "price");
        row.volume = needNumber(cellOf(r, volume), '.', r.line, "volume");
        if (readFlag(cellOf(r, fill), r.line, "fill-up flag")) {
            row.kind = RowKind::Full;
        } else {
            // Another cost keeps its volume and its category, none included: what the
            // logbook held comes back.
            row.kind = RowKind::Cost;
            row.category = data.texts.add(cellOf(r, category));
        }
        data.rows.push_back(std::move(row));
    });
}

std::optional<std::size_t> namedColumn(const Columns& columns, const ReadOptions& options, const std::string& role) {
    const auto named = options.columns.find(role);
    if (named == options.columns.end()) return std::nullopt;
    const auto found = columns.find({named->second});
    if (!found) throw Refusal(columns.line(), "no column \"" + named->second + "\" for the " + role);
    return found;
}

void readNamedColumns(const Columns& columns, std::span<const CsvRecord> rows,
                      const ReadOptions& options, ImportData& data) {
    for (const auto& [role, name] : options.columns) {
        if (role != "date" && role != "odometer" && role != "volume" && role != "total" &&
            role != "price-per-unit" && role != "category" && role != "full" && role != "partial" &&
            role != "missed") {
            throw Refusal(0, "--columns: no role \"" + role + "\"");
        }
    }
    const auto date = namedColumn(columns, options, "date");
    const auto odometer = namedColumn(columns, options, "odometer");
    const auto volume = namedColumn(columns, options, "volume");
    const auto total = namedColumn(columns, options, "total");
    const auto perUnit = namedColumn(columns, options, "price-per-unit");
    const auto category = namedColumn(columns, options, "category");
    const auto full = namedColumn(columns, options, "full");
    const auto partial = namedColumn(columns, options, "partial");
    const auto missed = namedColumn(columns, options, "missed");
    if (!date || !odometer || !volume || (!total && !perUnit)) {
        throw Refusal(0, "--columns must name date, odometer, volume and total or price-per-unit");
    }
    const char decimal = options.decimal.value_or('.');
    const DateOrder order = dateOrderFor(options, std::nullopt, rows, date);
    readRows(rows, options, data, [&](const CsvRecord& r) {
        ImportRow row;
        row.line = r.line;
        row.date = readDate(cellOf(r, date), order, r.line);
        row.odometer = needNumber(cellOf(r, odometer), decimal, r.line, "odometer");
        row.volume = needNumber(cellOf(r, volume), decimal, r.line, "volume");
        const auto totalCost = optionalNumber(cellOf(r, total), decimal, r.line, "total");
        const auto unitPrice = optionalNumber(cellOf(r, perUnit), decimal, r.line, "price per unit");
        row.price = priceOf(totalCost, unitPrice, row.volume, r.line);
        if (full && !readFlag(cellOf(r, full), r.line, "full flag")) row.kind = RowKind::Partial;
        if (partial && readFlag(cellOf(r, partial), r.line, "partial flag")) row.kind = RowKind::Partial;
        row.missedBefore = missed && readFlag(cellOf(r, missed), r.line, "missed flag");
        if (const std::string_view name = cellOf(r, category); !name.empty()) {
            row.kind = RowKind::Cost;
            row.category = data.texts.add(name);
        }
        data.rows.push_back(std::move(row));
    });
}

}  // namespace

ImportData readTable(const std::vector<ExportFile>& files, const ReadOptions& options) {
    ImportData data;
    eachFile(files, data, [&](const ExportFile& file) {
        const CsvTable table = tableRecords(file, options, ',');
        const std::vector<CsvRecord>& records = table.records;
        const Columns columns(records.front());
        const std::span<const CsvRecord> rows = std::span(records).subspan(1);
        if (options.columns.empty()) {
            if (!isOdovoExport(columns)) {
                throw Refusal(0, "not odovo-report's --csv; name the columns with --columns");
            }
            readOdovoExport(columns, rows, options, data);
            data.asWritten = true;
        } else {
            readNamedColumns(columns, rows, options, data);
        }
    });
    return data;
}

}  // namespace odovo::import
