// Fuelio's vehicle-N-sync.csv: sections "## Vehicle", "## Log", "## Costs" and others, all
// quoted; the units coded in the Vehicle section; two tanks.
#include <algorithm>
#include <array>

#include "import/app_figure.h"
#include "import/columns.h"
#include "import/fields.h"
#include "import/formats.h"
#include "import/sections.h"
#include "import/tanks.h"

namespace odovo::import {

namespace {

bool isSectionName(const std::string& name) { return name.starts_with("##"); }

// What the Vehicle section says: the car's name and its tanks' fuel codes.
struct Vehicle {
    std::string car;
    std::array<std::string, 2> tankTypes;
};

// The vehicle's name, its tanks' fuels and the codes of its units; a unit code not known
// here leaves the unit to the Log's column labels.
void readVehicle(const Section& vehicle, ImportData& data, Vehicle& read) {
    if (vehicle.rows.empty()) return;
    const Columns columns(vehicle.header);
    const CsvRecord& row = vehicle.rows.front();
    read.car = std::string(cellOf(row, columns.find({"name", "nome"})));
    read.tankTypes = {std::string(cellOf(row, columns.find({"tank1type"}))),
                      std::string(cellOf(row, columns.find({"tank2type"})))};
    const std::string_view distance = cellOf(row, columns.find({"distunit"}));
    const std::string_view volume = cellOf(row, columns.find({"fuelunit"}));
    if (distance == "0") data.stated.distance = "km";
    else if (distance == "1") data.stated.distance = "mi";
    if (volume == "0") data.stated.volume = "liter";
    else if (volume == "1") data.stated.volume = "gal";
    else if (volume == "2") data.stated.volume = "impgal";
}

// A column of Fuelio's tables: where the app puts it, and its labels in the app's
// languages, normalised and without the unit in parentheses.
struct Place {
    std::size_t position;
    std::initializer_list<std::string_view> labels;
    std::string_view what;  // for the refusal when it is missing
};

std::string baseLabel(const CsvRecord& header, std::size_t column) {
    const std::string_view name = header.cells[column];
    return normaliseName(name.substr(0, name.find('(')));
}

bool labelled(const CsvRecord& header, std::size_t column, const Place& place) {
    const std::string label = baseLabel(header, column);
    return std::find(place.labels.begin(), place.labels.end(), label) != place.labels.end();
}

// The column at its place when its label is one of the place's; else wherever such a
// label stands; else, in a table as wide as the app writes it, the one at its place, as
// the app fixes the order while the labels change with its language and the unit ("kg").
std::optional<std::size_t> placed(const CsvRecord& header, std::size_t appWidth, const Place& place) {
    const std::size_t width = header.cells.size();
    if (place.position < width && labelled(header, place.position, place)) return place.position;
    for (std::size_t i = 0; i < width; ++i) {
        if (labelled(header, i, place)) return i;
    }
    if (width >= appWidth) return place.position;
    return std::nullopt;
}

std::size_t needPlaced(const CsvRecord& header, std::size_t appWidth, const Place& place) {
    if (const auto found = placed(header, appWidth, place)) return *found;
    throw Refusal(header.line, "no column for the " + std::string(place.what) + " (looked for \"" +
                                   std::string(*place.labels.begin()) + "\")");
}

// The Log as the app writes it: its first fourteen columns are in every version with two
// tanks. Italian labels beside the English ones; the volume's label may be its unit alone.
constexpr std::size_t kLogWidth = 14;
const Place kLogDate{0, {"data", "date"}, "date"};
const Place kLogOdometer{1, {"odo", "odometro"}, "reading"};
const Place kLogVolume{2, {"fuel", "carburante", "rifornimento", "quantita", "quantit\xC3\xA0", "litres", "liters",
                           "litri", "l", "kg", "gal", "galloni", "m3", "kwh"},
                       "volume"};
const Place kLogFull{3, {"full", "pieno"}, "full flag"};
const Place kLogPrice{4, {"price", "prezzo", "costo"}, "price"};
const Place kLogEconomy{5, {"l/100km", "km/l", "mpg", "mpg(us)", "mpg(uk)", "kg/100km", "km/kg", "m3/100km", "km/m3",
                            "kwh/100km", "km/kwh", "mi/kwh"},
                        "consumption"};
const Place kLogMissed{10, {"missed", "mancato", "saltato"}, "missed flag"};
const Place kLogTank{11, {"tanknumber", "numeroserbatoio", "serbatoio"}, "tank number"};
const Place kLogFuelType{12, {"fueltype", "tipocarburante"}, "fuel type"};
const Place kLogUnitPrice{13, {"volumeprice", "prezzovolume", "prezzounitario"}, "price per unit"};

// The Costs as the app writes them, up to the income flag.
constexpr std::size_t kCostsWidth = 15;
const Place kCostTitle{0, {"costtitle", "title", "titolo", "titolocosto"}, "title"};
const Place kCostDate{1, {"date", "data"}, "date"};
const Place kCostOdometer{2, {"odo", "odometro"}, "reading"};
const Place kCostAmount{5, {"cost", "costo", "importo"}, "cost"};
const Place kCostIncome{14, {"isincome", "entrata", "reddito"}, "income flag"};

// The unit of the Log's reading or volume: in its label's parentheses ("Odo (km)",
// "Fuel (litres)"), or the label itself when it is a unit alone ("kg").
std::optional<std::string> labelUnit(const CsvRecord& header, std::size_t column, const Place& place) {
    const Columns columns(header);
    std::string unit = normaliseName(columns.unitOf(column));
    if (unit.empty()) {
        const std::string label = baseLabel(header, column);
        const auto words = {"fuel", "carburante", "rifornimento", "quantita", "quantit\xC3\xA0", "odo", "odometro"};
        if (!labelled(header, column, place) || std::find(words.begin(), words.end(), label) != words.end()) return std::nullopt;
        unit = label;
    }
    if (unit == "litres" || unit == "liters" || unit == "l" || unit == "litri") return "liter";
    if (unit == "miles" || unit == "miglia") return "mi";
    return unit;
}

// A fuel as the app codes it, known only from the exports seen: 100 and 110 petrol, 200
// diesel, 500 CNG bought in kg. A liquid is in the vehicle's unit when that is a volume.
// A code not known here is named by its tank, in the vehicle's unit.
TankFuel fuelOfCode(const std::string& code, const std::optional<std::string>& vehicleUnit) {
    const bool liquidUnit = vehicleUnit && (*vehicleUnit == "liter" || *vehicleUnit == "gal" || *vehicleUnit == "impgal");
    const std::string liquid = liquidUnit ? energyUnit(*vehicleUnit) : "l";
    if (code == "100" || code == "110") return {"petrol", liquid, ""};
    if (code == "200") return {"diesel", liquid, ""};
    if (code == "500") return {"cng", "kg", ""};
    TankFuel unknown;
    if (vehicleUnit) unknown.unit = energyUnit(*vehicleUnit);
    unknown.unknown = code.empty() ? "" : "fuel type " + code;
    return unknown;
}

// Each tank's fuel code: the Vehicle's, else the first of its fill-ups' in the Log.
std::array<std::string, 2> tankCodes(const Section& log, std::optional<std::size_t> tank, std::array<std::string, 2> codes) {
    const auto fuelType = placed(log.header, kLogWidth, kLogFuelType);
    for (const CsvRecord& r : log.rows) {
        const std::string_view number = cellOf(r, tank);
        std::string& code = codes[number == "2" ? 1 : 0];
        if (code.empty()) code = std::string(cellOf(r, fuelType));
    }
    return codes;
}

// The header's unit when the second tank is tracked: its fuel's, in the logbook's spelling;
// none when not known, for --units to give.
std::optional<std::string> trackedUnit(const TankFuel& fuel) {
    if (!fuel.name || !fuel.unit) return std::nullopt;
    return *fuel.unit == "l" ? "liter" : *fuel.unit;
}

void readLog(const Section& log, const ReadOptions& options, const Vehicle& vehicle, ImportData& data) {
    const std::string& car = vehicle.car;
    const CsvRecord& header = log.header;
    const auto date = needPlaced(header, kLogWidth, kLogDate);
    const auto odometer = needPlaced(header, kLogWidth, kLogOdometer);
    const auto volume = needPlaced(header, kLogWidth, kLogVolume);
    const auto full = needPlaced(header, kLogWidth, kLogFull);
    const auto total = needPlaced(header, kLogWidth, kLogPrice);
    const auto missed = placed(header, kLogWidth, kLogMissed);
    const auto tank = placed(header, kLogWidth, kLogTank);
    const auto perUnit = placed(header, kLogWidth, kLogUnitPrice);
    // The economy's label is its unit; without one its figures' direction is unknown.
    auto economy = placed(header, kLogWidth, kLogEconomy);
    const auto direction = economy ? economyUnitPerHundred(baseLabel(header, *economy)) : std::nullopt;
    if (!direction) economy.reset();
    AppEconomyColumn appEconomy(economy, economy ? std::string(header.cells[*economy]) : "", direction.value_or(true));
    if (!data.stated.distance) data.stated.distance = labelUnit(header, odometer, kLogOdometer);
    // The vehicle's fuel unit and the label are tank 1's.
    if (!data.stated.volume) data.stated.volume = labelUnit(header, volume, kLogVolume);
    const auto codes = tankCodes(log, tank, vehicle.tankTypes);
    Tanks tanks({fuelOfCode(codes[0], data.stated.volume), fuelOfCode(codes[1], data.stated.volume)}, options.fuel);
    if (tanks.tracked() != 1) data.stated.volume = trackedUnit(fuelOfCode(codes[1], data.stated.volume));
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
        if (const auto other = tanks.categoryOf(tankNumber(cellOf(r, tank), r.line))) {
            row.kind = RowKind::Cost;
            row.category = data.texts.add(*other);
        }
        if (row.kind == RowKind::Full) setEconomy(row, appEconomy.read(r));
        data.rows.push_back(std::move(row));
    });
    appEconomy.noteIgnored(data);
    tanks.addNotes(data);
}

void readCosts(const Section& costs, const ReadOptions& options, const std::string& car, ImportData& data) {
    if (costs.header.cells.empty()) return;
    const CsvRecord& header = costs.header;
    const auto title = needPlaced(header, kCostsWidth, kCostTitle);
    const auto date = needPlaced(header, kCostsWidth, kCostDate);
    const auto odometer = placed(header, kCostsWidth, kCostOdometer);
    const auto cost = needPlaced(header, kCostsWidth, kCostAmount);
    const auto income = placed(header, kCostsWidth, kCostIncome);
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
    const CsvRecord& header = records.front();
    return placed(header, kLogWidth, kLogOdometer) && placed(header, kLogWidth, kLogVolume) &&
           placed(header, kLogWidth, kLogFull);
}

}  // namespace

ImportData readFuelio(const std::vector<ExportFile>& files, const ReadOptions& options) {
    ImportData data;
    eachFile(files, data, [&](const ExportFile& file) {
        const CsvTable table = readCsv(file.text, CsvOptions{});
        const std::vector<CsvRecord>& records = table.records;
        if (isBareLog(records)) {
            readLog(Section{records.front(), {records.begin() + 1, records.end()}}, options, Vehicle{}, data);
            return;
        }
        const auto sections = splitSections(records, isSectionName);
        Vehicle vehicle;
        if (const auto found = sections.find("##vehicle"); found != sections.end()) readVehicle(found->second, data, vehicle);
        const auto log = sections.find("##log");
        if (log == sections.end()) throw Refusal(0, "no section \"## Log\"");
        readLog(log->second, options, vehicle, data);
        if (const auto costs = sections.find("##costs"); costs != sections.end()) readCosts(costs->second, options, vehicle.car, data);
    });
    return data;
}

}  // namespace odovo::import
