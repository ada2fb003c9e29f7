// Fuelio's vehicle-N-sync.csv: sections "## Vehicle", "## Log", "## Costs" and others, all
// quoted; the units coded in the Vehicle section; two tanks.
#include "import/columns.h"
#include "import/fields.h"
#include "import/formats.h"
#include "import/sections.h"

namespace odovo::import {

namespace {

bool isSectionName(const std::string& name) { return name.starts_with("##"); }

// The codes of the Vehicle section's units.
void readVehicle(const Section& vehicle, ImportData& data) {
    if (vehicle.rows.empty()) return;
    const Columns columns(vehicle.header);
    const CsvRecord& row = vehicle.rows.front();
    const std::string_view distance = cellOf(row, columns.find({"distunit"}));
    const std::string_view volume = cellOf(row, columns.find({"fuelunit"}));
    if (distance == "0") data.stated.distance = "km";
    else if (distance == "1") data.stated.distance = "mi";
    else if (!distance.empty()) throw Refusal(row.line, "the distance unit " + quotedCell(distance) + " is not known");
    if (volume == "0") data.stated.volume = "liter";
    else if (volume == "1") data.stated.volume = "gal";
    else if (volume == "2") data.stated.volume = "impgal";
    else if (!volume.empty()) throw Refusal(row.line, "the fuel unit " + quotedCell(volume) + " is not known");
}

void readLog(const Section& log, const ReadOptions& options, ImportData& data) {
    const Columns columns(log.header);
    const auto date = columns.need({"data", "date"}, "date");
    const auto odometer = columns.need({"odo"}, "reading");
    const auto volume = columns.need({"fuel"}, "volume");
    const auto full = columns.need({"full"}, "full flag");
    const auto total = columns.need({"price"}, "price");
    const auto economy = columns.find({"l/100km"});
    const auto missed = columns.find({"missed"});
    const auto tank = columns.find({"tanknumber"});
    const auto perUnit = columns.find({"volumeprice"});
    const char decimal = options.decimal.value_or('.');
    const DateOrder order = options.dateOrder.value_or(DateOrder::YearMonthDay);
    readRows(log.rows, options, data, [&](const CsvRecord& r) {
        ImportRow row;
        row.line = r.line;
        row.date = readDate(cellOf(r, date), order, r.line);
        row.odometer = needNumber(cellOf(r, odometer), decimal, r.line, "odometer");
        row.volume = needNumber(cellOf(r, volume), decimal, r.line, "volume");
        // Fuelio always states the total; a price per unit of 0 is one it was not given.
        const Number stated{needNumber(cellOf(r, total), decimal, r.line, "price")};
        auto unitPrice = optionalNumber(cellOf(r, perUnit), decimal, r.line, "price per unit");
        if (unitPrice && unitPrice->value <= 0) unitPrice.reset();
        row.price = priceOf(stated, unitPrice, row.volume, r.line);
        row.kind = readFlag(cellOf(r, full), r.line, "full flag") ? RowKind::Full : RowKind::Partial;
        row.missedBefore = readFlag(cellOf(r, missed), r.line, "missed flag");
        const std::string_view tankNumber = cellOf(r, tank);
        if (tankNumber == "2") {
            // The second tank holds another fuel: its fill-ups are kept under a name of their own.
            row.kind = RowKind::Cost;
            row.category = "tank2";
        } else if (!tankNumber.empty() && tankNumber != "1" && tankNumber != "0") {
            throw Refusal(r.line, "the tank number " + quotedCell(tankNumber) + " is neither 1 nor 2");
        }
        if (economy && row.kind == RowKind::Full) {
            if (const auto figure = optionalNumber(cellOf(r, economy), decimal, r.line, "consumption")) {
                if (figure->value > 0) row.economy = AppEconomy{figure->value, figure->decimals, true};
            }
        }
        data.rows.push_back(std::move(row));
    });
}

void readCosts(const Section& costs, const ReadOptions& options, ImportData& data) {
    if (costs.header.cells.empty()) return;
    const Columns columns(costs.header);
    const auto title = columns.need({"costtitle", "title"}, "title");
    const auto date = columns.need({"date"}, "date");
    const auto odometer = columns.find({"odo"});
    const auto cost = columns.need({"cost"}, "cost");
    const auto income = columns.find({"isincome"});
    const char decimal = options.decimal.value_or('.');
    const DateOrder order = options.dateOrder.value_or(DateOrder::YearMonthDay);
    readRows(costs.rows, options, data, [&](const CsvRecord& r) {
        if (readFlag(cellOf(r, income), r.line, "income flag")) {
            throw Refusal(r.line, "an income, which a logbook of costs cannot hold");
        }
        ImportRow row;
        row.line = r.line;
        row.kind = RowKind::Cost;
        row.date = readDate(cellOf(r, date), order, r.line);
        row.odometer = optionalReading(cellOf(r, odometer), decimal, r.line);
        row.price = needNumber(cellOf(r, cost), decimal, r.line, "cost");
        row.category = std::string(cellOf(r, title));
        data.rows.push_back(std::move(row));
    });
}

}  // namespace

ImportData readFuelio(const std::vector<ExportFile>& files, const ReadOptions& options) {
    ImportData data;
    for (const ExportFile& file : files) {
        const auto sections = splitSections(readCsv(file.text, CsvOptions{}), isSectionName);
        if (const auto vehicle = sections.find("##vehicle"); vehicle != sections.end()) readVehicle(vehicle->second, data);
        const auto log = sections.find("##log");
        if (log == sections.end()) throw Refusal(0, file.name + ": no section \"## Log\"");
        readLog(log->second, options, data);
        if (const auto costs = sections.find("##costs"); costs != sections.end()) readCosts(costs->second, options, data);
    }
    return data;
}

}  // namespace odovo::import
