// Fuelly's web export: fuelups.csv and services.csv, ", " between fields, newest first.
#include <algorithm>

#include "import/app_figure.h"
#include "import/columns.h"
#include "import/fields.h"
#include "import/formats.h"

namespace odovo::import {

namespace {

// The first of the sub-types ("engine_oil,air_filter"), else the type.
std::string serviceCategory(std::string_view subTypes, std::string_view type) {
    // With no comma, find gives npos and substr takes the whole cell, so "engine_oil" alone comes
    // through as it is.
    const std::string_view first = subTypes.substr(0, subTypes.find(','));
    // An empty first piece, from an empty cell or from ",air_filter", gives way to the type.
    std::string_view name = first.empty() ? type : first;
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return std::string(name);
}

// Fuelly writes ", " between fields.
constexpr CsvOptions kFuellyCsv{',', true, false};

// The records after the header, read one at a time: an export of a hundred thousand rows
// is never held as a table of cells.
CsvCursor rowsOf(const ExportFile& file) {
    CsvCursor cursor(file.text, kFuellyCsv);
    // Moves past the header, so the caller's first next() gives the first data row. Each call
    // starts again from the top of the text, which lets a reader go through the rows twice.
    cursor.next();
    return cursor;
}

void readFuelups(const Columns& columns, const ExportFile& file, const ReadOptions& options, ImportData& data) {
    const auto date = columns.need({"fuelup_date", "date"}, "date");
    const auto odometer = columns.find({"odometer"});
    const auto trip = columns.find({"miles", "km", "kilometers", "kilometres"});
    const auto car = columns.find({"car_name"});
    const auto volume = columns.need({"gallons", "litres", "liters"}, "volume");
    const auto price = columns.need({"price"}, "price per unit");
    const auto economy = columns.find({"mpg", "km/l", "l/100km"});
    // The column's label is its unit.
    AppEconomyColumn appEconomy(economy, economy ? columns.name(*economy) : "",
                                economy && economyUnitPerHundred(columns.name(*economy)).value_or(false));
    const auto partial = columns.find({"partial_fuelup"});
    const auto missed = columns.find({"missed_fuelup"});
    // Either an odometer or a trip column will do. With neither, need is called for its refusal
    // alone, and its result is dropped.
    if (!odometer && !trip) columns.need({"odometer"}, "reading");
    // Fuelly names the trip and volume columns by their units ("miles" or "km").
    if (trip) data.stated.distance = normaliseName(columns.name(*trip));
    // The stated units only fill in what --units leaves out; where both give one, --units wins.
    data.stated.volume = normaliseName(columns.name(volume));
    const char decimal = options.decimal.value_or('.');
    // A row a line, but for notes of several lines: the rows grow once.
    data.rows.reserve(data.rows.size() + countBytes(file.text, '\n'));
    // Takes a function that makes a cursor, not a cursor, so the rows can be started afresh; the
    // date order reaches the row code as an argument.
    readDatedRows([&] { return rowsOf(file); }, options, date, data, [&](const CsvRecord& r, DateOrder order) {
        ImportRow row;
        row.line = r.line;
        row.date = readDate(cellOf(r, date), order, r.line);
        row.odometer = optionalReading(cellOf(r, odometer), decimal, r.line);
        if (const auto miles = optionalNumber(cellOf(r, trip), decimal, r.line, "trip")) row.trip = miles->value;
        row.volume = needNumber(cellOf(r, volume), decimal, r.line, "volume");
        // The column holds a price per unit, not a total, so priceOf also needs the volume:
        // row.volume must be set before this line.
        row.price = priceOf(std::nullopt, optionalMoney(cellOf(r, price), decimal, r.line, "price", data.money), row.volume, r.line);
        // checkFullFlags later weighs these kinds over the whole import: 3 partials of 5 fill-ups
        // are refused without --all-full or --as-marked, 2 of 4 are not.
        row.kind = readFlag(cellOf(r, partial), r.line, "partial_fuelup") ? RowKind::Partial : RowKind::Full;
        row.missedBefore = readFlag(cellOf(r, missed), r.line, "missed_fuelup");
        row.car = data.texts.add(cellOf(r, car));
        setEconomy(row, appEconomy.read(r));
        data.rows.push_back(std::move(row));
    });
    appEconomy.noteIgnored(data);
}

// Goes over the rows twice: once to settle a single date order for the file, then to turn each
// service into a Cost row.
void readServices(const Columns& columns, const ExportFile& file, const ReadOptions& options, ImportData& data) {
    const auto date = columns.need({"service_date", "date"}, "date");
    const auto odometer = columns.find({"odometer"});
    const auto cost = columns.need({"cost", "price", "total", "amount"}, "cost");
    const auto subTypes = columns.find({"sub_service_types"});
    const auto kind = columns.find({"services", "service", "service_type", "type", "name"});
    const auto car = columns.find({"car_name"});
    const char decimal = options.decimal.value_or('.');
    const DateOrder order = dateOrderFor(options, std::nullopt, rowsOf(file), date);
    std::vector<std::int64_t> unpriced;
    readRows(rowsOf(file), options, data, [&](const CsvRecord& r) {
        ImportRow row;
        row.line = r.line;
        // Cost rows are left out of the count of full and partial fill-ups, so services never sway
        // that check.
        row.kind = RowKind::Cost;
        row.date = readDate(cellOf(r, date), order, r.line);
        row.odometer = optionalReading(cellOf(r, odometer), decimal, r.line);
        // A service entered without a price still happened: it is kept at 0.
        const auto price = optionalMoney(cellOf(r, cost), decimal, r.line, "cost", data.money);
        if (!price) unpriced.push_back(r.line);
        // A written 0 and a missing price both end as 0.0; only the missing one has its line
        // listed in the note below.
        row.price = price ? price->value : 0.0;
        row.category = data.texts.add(serviceCategory(cellOf(r, subTypes), cellOf(r, kind)));
        row.car = data.texts.add(cellOf(r, car));
        data.rows.push_back(std::move(row));
    });
    if (!unpriced.empty()) {
        std::string lines;
        for (const std::int64_t line : unpriced) lines += (lines.empty() ? "" : ", ") + std::to_string(line);
        data.notes.push_back("Services without a price, imported at 0: " + std::to_string(unpriced.size()) + " (" +
                             data.file + " line" + (unpriced.size() == 1 ? " " : "s ") + lines + ")");
    }
}

}  // namespace

// Tells the two exports apart by their header, not by file name or position, and gathers the rows
// of all files into one ImportData.
ImportData readFuelly(const std::vector<ExportFile>& files, const ReadOptions& options) {
    ImportData data;
    eachFile(files, data, [&](const ExportFile& file) {
        CsvCursor cursor(file.text, kFuellyCsv);
        const CsvRecord* header = cursor.next();
        if (header == nullptr) throw Refusal(0, "empty");
        const Columns columns(*header);
        // The same names as the volume column in readFuelups. Keep both lists alike: a name added
        // only there would send its file to readServices.
        if (columns.find({"gallons", "litres", "liters"})) {
            readFuelups(columns, file, options, data);
        } else {
            readServices(columns, file, options, data);
        }
    });
    return data;
}

}  // namespace odovo::import
