// Fuelio's vehicle-N-sync.csv: sections "## Vehicle", "## Log", "## Costs" and others, all
// quoted; the units coded in the Vehicle section; two tanks.
#include "import/columns.h"
#include "import/fields.h"
#include "import/formats.h"
#include "import/sections.h"

namespace odovo::import {

namespace {

bool isSectionName(const std::string& name) { return name.starts_with("##"); }

// The vehicle's name and the codes of its units; a code not known here leaves the unit to
// the Log's column labels.
void readVehicle(const Section& vehicle, ImportData& data, std::string& car) {
    if (vehicle.rows.empty()) return;
    const Columns columns(vehicle.header);
    const CsvRecord& row = vehicle.rows.front();
    car = std::string(cellOf(row, columns.find({"name"})));
    const std::string_view distance = cellOf(row, columns.find({"distunit"}));
    const std::string_view volume = cellOf(row, columns.find({"fuelunit"}));
    if (distance == "0") data.stated.distance = "km";
    else if (distance == "1") data.stated.distance = "mi";
    if (volume == "0") data.stated.volume = "liter";
    else if (volume == "1") data.stated.volume = "gal";
    else if (volume == "2") data.stated.volume = "impgal";
}

// The unit in a Log column's label ("Odo (km)", "Fuel (litres)", "Fuel (kg)").
std::optional<std::string> labelUnit(const Columns& columns, std::size_t column) {
    const std::string unit = normaliseName(columns.unitOf(column));
    if (unit.empty()) return std::nullopt;
    if (unit == "litres" || unit == "liters" || unit == "l") return "liter";
    if (unit == "miles") return "mi";
    return unit;
}

// The tank whose fill-ups are the tracked fuel: the one the fuel names ("tank2"), else 1.
std::string trackedTank(const ReadOptions& options) {
    return options.fuel && (*options.fuel == "tank1" || *options.fuel == "tank2") ? *options.fuel : "tank1";
}

void readLog(const Section& log, const ReadOptions& options, const std::string& car, ImportData& data) {
    const Columns columns(log.header);
    const auto date = columns.need({"data", "date"}, "date");
    const auto odometer = columns.need({"odo"}, "reading");
    const auto volume = columns.need({"fuel"}, "volume");
    const auto full = columns.need({"full"}, "full flag");
    const auto total = columns.need({"price"}, "price");
    const auto perHundred = columns.find({"l/100km"});
    const auto economy = perHundred ? perHundred : columns.find({"km/l", "mpg"});
    const auto missed = columns.find({"missed"});
    const auto tank = columns.find({"tanknumber"});
    const auto perUnit = columns.find({"volumeprice"});
    if (!data.stated.distance) data.stated.distance = labelUnit(columns, odometer);
    const std::string tracked = trackedTank(options);
    // The vehicle's fuel unit and the label are tank 1's.
    if (tracked != "tank1") data.stated.volume.reset();
    else if (!data.stated.volume) data.stated.volume = labelUnit(columns, volume);
    bool otherTank = false;
    const char decimal = options.decimal.value_or('.');
    const DateOrder order = options.dateOrder.value_or(DateOrder::YearMonthDay);
    readRows(log.rows, options, data, [&](const CsvRecord& r) {
        ImportRow row;
        row.line = r.line;
        row.car = data.texts.add(car);
        row.date = readDate(cellOf(r, date), order, r.line);
        row.odometer = needNumber(cellOf(r, odometer), decimal, r.line, "odometer");
        row.volume = needNumber(cellOf(r, volume), decimal, r.line, "volume");
        // Fuelio always states the total; a price per unit of 0 is one it was not given.
        const Number stated{needMoney(cellOf(r, total), decimal, r.line, "price", data.money)};
        auto unitPrice = optionalMoney(cellOf(r, perUnit), decimal, r.line, "price per unit", data.money);
        if (unitPrice && unitPrice->value <= 0) unitPrice.reset();
        row.price = priceOf(stated, unitPrice, row.volume, r.line);
        row.kind = readFlag(cellOf(r, full), r.line, "full flag") ? RowKind::Full : RowKind::Partial;
        row.missedBefore = readFlag(cellOf(r, missed), r.line, "missed flag");
        const std::string_view tankNumber = cellOf(r, tank);
        if (!tankNumber.empty() && tankNumber != "1" && tankNumber != "0" && tankNumber != "2") {
            throw Refusal(r.line, "the tank number " + quotedCell(tankNumber) + " is neither 1 nor 2");
        }
        // Each tank holds its own fuel: the other tank's fill-ups are kept under its name, so
        // that they never enter the tracked fuel's economy.
        if (const std::string name = tankNumber == "2" ? "tank2" : "tank1"; name != tracked) {
            row.kind = RowKind::Cost;
            row.category = data.texts.add(name);
            otherTank = true;
        }
        if (economy && row.kind == RowKind::Full) {
            if (const auto figure = optionalNumber(cellOf(r, economy), decimal, r.line, "consumption")) {
                if (figure->value > 0) setEconomy(row, AppEconomy{figure->value, figure->decimals, perHundred.has_value()});
            }
        }
        data.rows.push_back(std::move(row));
    });
    if (otherTank) {
        const std::string other = tracked == "tank1" ? "tank2" : "tank1";
        data.notes.push_back("Two tanks: the tracked fuel is " + tracked + "; " + other + "'s fill-ups are kept as \"" +
                             other + "\", out of its economy (give " + other +
                             " as the fuel in --units to measure that tank instead)");
    }
}

void readCosts(const Section& costs, const ReadOptions& options, const std::string& car, ImportData& data) {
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
        ImportRow row = costRow(r, {date, odometer, cost, title}, order, decimal, data);
        row.car = data.texts.add(car);
        data.rows.push_back(std::move(row));
    });
}

// The Log table alone, its header the first line, as Fuelio writes it when only the log
// is exported.
bool isBareLog(const std::vector<CsvRecord>& records) {
    if (records.empty() || isSectionName(normaliseName(records.front().cells.front()))) return false;
    const Columns columns(records.front());
    return columns.find({"odo"}) && columns.find({"fuel"}) && columns.find({"full"});
}

}  // namespace

ImportData readFuelio(const std::vector<ExportFile>& files, const ReadOptions& options) {
    ImportData data;
    eachFile(files, data, [&](const ExportFile& file) {
        const CsvTable table = readCsv(file.text, CsvOptions{});
        const std::vector<CsvRecord>& records = table.records;
        if (isBareLog(records)) {
            readLog(Section{records.front(), {records.begin() + 1, records.end()}}, options, "", data);
            return;
        }
        const auto sections = splitSections(records, isSectionName);
        std::string car;
        if (const auto vehicle = sections.find("##vehicle"); vehicle != sections.end()) readVehicle(vehicle->second, data, car);
        const auto log = sections.find("##log");
        if (log == sections.end()) throw Refusal(0, "no section \"## Log\"");
        readLog(log->second, options, car, data);
        if (const auto costs = sections.find("##costs"); costs != sections.end()) readCosts(costs->second, options, car, data);
    });
    return data;
}

}  // namespace odovo::import
