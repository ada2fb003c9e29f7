// Fuelly's web export: fuelups.csv and services.csv, ", " between fields, newest first.
#include "import/columns.h"
#include "import/fields.h"
#include "import/formats.h"

namespace odovo::import {

namespace {

// The records must not be empty, since the first is taken as the header; readFuelly checks that.
void readFuelups(const std::vector<CsvRecord>& records, const ReadOptions& options, ImportData& data) {
    const Columns columns(records.front());
    const std::vector<CsvRecord> rows(records.begin() + 1, records.end());
    const auto date = columns.need({"fuelup_date", "date"}, "date");
    const auto odometer = columns.find({"odometer"});
    const auto trip = columns.find({"miles", "km"});
    const auto volume = columns.need({"gallons", "litres", "liters"}, "volume");
    const auto price = columns.need({"price"}, "price per unit");
    const auto economy = columns.find({"mpg", "km/l", "l/100km"});
    const auto partial = columns.find({"partial_fuelup"});
    const auto missed = columns.find({"missed_fuelup"});
    // Either a reading or a trip column will do. The odometer column is asked for by need only
    // when both are absent.
    if (!odometer && !trip) columns.need({"odometer"}, "reading");
    // Fuelly names the trip and volume columns by their units ("miles" or "km").
    if (trip) data.stated.distance = normaliseName(columns.name(*trip));
    // The matched column's own name becomes the volume unit, so a column "litres" states "litres".
    // Currency and fuel are never stated here and must come from --units for a new logbook.
    data.stated.volume = normaliseName(columns.name(volume));
    const char decimal = options.decimal.value_or('.');
    const DateOrder order = dateOrderFor(options, std::nullopt, rows, date);
    readRows(rows, options, data, [&](const CsvRecord& r) {
        ImportRow row;
        row.line = r.line;
        row.date = readDate(cellOf(r, date), order, r.line);
        row.odometer = optionalReading(cellOf(r, odometer), decimal, r.line);
        // An empty trip leaves row.trip unset, which keeps it apart from a trip of 0.
        if (const auto miles = optionalNumber(cellOf(r, trip), decimal, r.line, "trip")) row.trip = miles->value;
        row.volume = needNumber(cellOf(r, volume), decimal, r.line, "volume");
        // The price column holds the price per unit, so it is passed as such with no total: 3.459
        // for a volume of 10 gives 34.59. The volume has to be read first, and an empty price
        // refuses the row.
        row.price = priceOf(std::nullopt, optionalNumber(cellOf(r, price), decimal, r.line, "price"), row.volume, r.line);
        // The flag has the opposite sense to Fuelio's: yes means partial, and an empty cell means
        // a full tank.
        row.kind = readFlag(cellOf(r, partial), r.line, "partial_fuelup") ? RowKind::Partial : RowKind::Full;
        row.missedBefore = readFlag(cellOf(r, missed), r.line, "missed_fuelup");
        if (economy) {
            if (const auto figure = optionalNumber(cellOf(r, economy), decimal, r.line, "economy")) {
                if (figure->value > 0) {
                    // The column that was found decides how the figure is to be read: l/100km sets
                    // the last value to true, mpg and km/l to false.
                    row.economy = AppEconomy{figure->value, figure->decimals, columns.name(*economy) == "l/100km"};
                }
            }
        }
        data.rows.push_back(std::move(row));
    });
}

// States no units, so an export of services alone needs all four from --units when the logbook is
// new. As in readFuelups, the first record must exist and is the header.
void readServices(const std::vector<CsvRecord>& records, const ReadOptions& options, ImportData& data) {
    const Columns columns(records.front());
    const std::vector<CsvRecord> rows(records.begin() + 1, records.end());
    const auto date = columns.need({"service_date", "date"}, "date");
    const auto odometer = columns.find({"odometer"});
    const auto cost = columns.need({"cost", "price", "total", "amount"}, "cost");
    const auto kind = columns.find({"services", "service", "type", "name"});
    const char decimal = options.decimal.value_or('.');
    const DateOrder order = dateOrderFor(options, std::nullopt, rows, date);
    // A row is added only once all its cells have been read, so a skipped one leaves no trace in
    // data.rows.
    readRows(rows, options, data, [&](const CsvRecord& r) {
        ImportRow row;
        row.line = r.line;
        row.kind = RowKind::Cost;
        row.date = readDate(cellOf(r, date), order, r.line);
        row.odometer = optionalReading(cellOf(r, odometer), decimal, r.line);
        row.price = needNumber(cellOf(r, cost), decimal, r.line, "cost");
        row.category = std::string(cellOf(r, kind));
        data.rows.push_back(std::move(row));
    });
}

}  // namespace

ImportData readFuelly(const std::vector<ExportFile>& files, const ReadOptions& options) {
    ImportData data;
    for (const ExportFile& file : files) {
        const auto records = readCsv(file.text, CsvOptions{',', true, false});
        // Both readers and the header lookup below take the first record without asking again.
        if (records.empty()) throw Refusal(0, file.name + ": empty");
        const Columns columns(records.front());
        // The header decides what a file is, not its name or its place among the arguments. These
        // are the same names readFuelups needs for its volume; a file without them is read as
        // services.
        if (columns.find({"gallons", "litres", "liters"})) {
            readFuelups(records, options, data);
        } else {
            readServices(records, options, data);
        }
    }
    return data;
}

}  // namespace odovo::import
