// Spritmonitor's export: ";" between fields, decimal comma, DD.MM.YYYY, German or English
// headers, notes that may hold line ends, ";" and \".
#include "import/app_figure.h"
#include "import/columns.h"
#include "import/fields.h"
#include "import/formats.h"

namespace odovo::import {

ImportData readSpritmonitor(const std::vector<ExportFile>& files, const ReadOptions& options) {
    ImportData data;
    eachFile(files, data, [&](const ExportFile& file) {
        const CsvTable table = tableRecords(file, options, ';', true);
        const std::vector<CsvRecord>& records = table.records;
        const Columns columns(records.front());
        const std::span<const CsvRecord> rows = std::span(records).subspan(1);
        const auto date = columns.need({"datum", "date"}, "date");
        // The German headers name the distance unit: "Km-Stand", "Teil-Km".
        if (columns.find({"km-stand", "teil-km"})) data.stated.distance = "km";
        const auto odometer = columns.find({"km-stand", "odometer"});
        const auto trip = columns.find({"teil-km", "trip"});
        if (!odometer && !trip) columns.need({"km-stand"}, "reading");
        const auto volume = columns.need({"spritmenge", "quantity"}, "volume");
        const auto total = columns.need({"kosten", "total price"}, "price");
        const auto currency = columns.find({"währung", "w\xC3\xA4hrung", "currency"});
        const auto type = columns.need({"tankart", "type"}, "kind of fill-up");
        const auto economy = columns.find({"verbrauch", "consumption"});
        // Spritmonitor's consumption is per 100 of the distance.
        AppEconomyColumn appEconomy(economy, economy ? columns.name(*economy) : "", true);
        const char decimal = options.decimal.value_or(',');
        const DateOrder order = options.dateOrder.value_or(DateOrder::DayMonthYear);
        readRows(rows, options, data, [&](const CsvRecord& r) {
            ImportRow row;
            row.line = r.line;
            row.date = readDate(cellOf(r, date), order, r.line);
            if (const auto reading = optionalNumber(cellOf(r, odometer), decimal, r.line, "odometer")) {
                row.odometer = reading->value;
            }
            if (const auto km = optionalNumber(cellOf(r, trip), decimal, r.line, "trip")) row.trip = km->value;
            row.volume = needNumber(cellOf(r, volume), decimal, r.line, "volume");
            row.price = needMoney(cellOf(r, total), decimal, r.line, "price", data.money);
            const std::string_view kind = cellOf(r, type);
            // 1 full, 2 partial, 3 the first full fill-up of a record: nothing before it counts;
            // 0 the first fill-up after the car was bought, which starts an interval as 3 does.
            if (kind == "1" || kind == "3" || kind == "0") {
                row.kind = RowKind::Full;
                row.missedBefore = kind != "1";
            } else if (kind == "2") {
                row.kind = RowKind::Partial;
            } else {
                throw Refusal(r.line, "the kind of fill-up " + quotedCell(kind) + " is none of 0, 1, 2 and 3");
            }
            if (const std::string_view money = cellOf(r, currency); !money.empty()) {
                if (data.stated.currency && *data.stated.currency != money) {
                    throw Refusal(r.line, "the currency " + quotedCell(money) + " differs from " + quotedCell(*data.stated.currency));
                }
                data.stated.currency = std::string(money);
            }
            setEconomy(row, appEconomy.read(r));
            data.rows.push_back(std::move(row));
        });
        appEconomy.noteIgnored(data);
    });
    return data;
}

}  // namespace odovo::import
