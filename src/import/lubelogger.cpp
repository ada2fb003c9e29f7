// LubeLogger's fuel export: Date,Odometer,FuelConsumed,Cost,FuelEconomy,IsFillToFull,
// MissedFuelUp,Notes,Tags; True/False; numbers and dates in the server's culture.
#include "import/columns.h"
#include "import/fields.h"
#include "import/formats.h"

namespace odovo::import {

// Turns fuel exports with named columns into import rows, gathered over every file into one
// ImportData. Each file's header fixes where the cells lie, the date order is settled from its
// data rows as a whole, and only then is each record filled, flagged and appended. The money state
// is shared by the files too, so a currency read in one still counts in the next.
ImportData readLubelogger(const std::vector<ExportFile>& files, const ReadOptions& options) {
    ImportData data;
    eachFile(files, data, [&](const ExportFile& file) {
        const CsvTable table = tableRecords(file, options, ',');
        const std::vector<CsvRecord>& records = table.records;
        const Columns columns(records.front());
        const std::span<const CsvRecord> rows = std::span(records).subspan(1);
        const auto date = columns.need({"date"}, "date");
        const auto odometer = columns.need({"odometer"}, "reading");
        const auto volume = columns.need({"fuelconsumed"}, "volume");
        const auto cost = columns.need({"cost"}, "cost");
        const auto full = columns.need({"isfilltofull"}, "full flag");
        // Looked up with find, not need, as the one column here that is optional.
        const auto missed = columns.find({"missedfuelup"});
        const char decimal = options.decimal.value_or('.');
        const DateOrder order = dateOrderFor(options, std::nullopt, rows, date);
        readRows(rows, options, data, [&](const CsvRecord& r) {
            ImportRow row = fillRow(r, {date, odometer, volume, cost}, order, decimal, data.money);
            row.kind = readFlag(cellOf(r, full), r.line, "full flag") ? RowKind::Full : RowKind::Partial;
            row.missedBefore = readFlag(cellOf(r, missed), r.line, "missed flag");
            // Appended last, so a row whose flag cannot be read never gets in half filled.
            data.rows.push_back(std::move(row));
        });
    });
    return data;
}

}  // namespace odovo::import
