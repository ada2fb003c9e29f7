// FillUp's export of one vehicle: no header; each line "MM/dd/yyyy HH:mm", odometer, volume,
// full (true/false), hidden, total cost, notes and, in newer files, the app's economy.
#include "import/app_figure.h"
#include "import/columns.h"
#include "import/fields.h"
#include "import/formats.h"

namespace odovo::import {

namespace {

enum Column : std::size_t { kDate, kOdometer, kVolume, kFull, kHidden, kTotal, kNotes, kEconomy };

}  // namespace

ImportData readFillUp(const std::vector<ExportFile>& files, const ReadOptions& options) {
    ImportData data;
    eachFile(files, data, [&](const ExportFile& file) {
        const CsvTable table = tableRecords(file, options, ',');
        const std::vector<CsvRecord>& records = table.records;
        const char decimal = options.decimal.value_or('.');
        const DateOrder order = options.dateOrder.value_or(DateOrder::MonthDayYear);
        // The app's economy as distance per volume (MPG or KM/L, as it shows them).
        AppEconomyColumn appEconomy(std::size_t{kEconomy}, "economy", false);
        readRows(records, options, data, [&](const CsvRecord& r) {
            if (r.cells.size() < kNotes) {
                throw Refusal(r.line, std::to_string(r.cells.size()) + " fields where FillUp writes at least " +
                                          std::to_string(static_cast<std::size_t>(kNotes)));
            }
            ImportRow row = fillRow(r, {kDate, kOdometer, kVolume, kTotal}, order, decimal, data.money);
            row.kind = readFlag(r.cells[kFull], r.line, "full flag") ? RowKind::Full : RowKind::Partial;
            readFlag(r.cells[kHidden], r.line, "hidden flag");
            setEconomy(row, appEconomy.read(r));
            data.rows.push_back(std::move(row));
        });
        appEconomy.noteIgnored(data);
    });
    return data;
}

}  // namespace odovo::import
