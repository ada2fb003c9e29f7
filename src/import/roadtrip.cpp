// Road Trip's CSV export: a first line "ROAD TRIP CSV" with the export's delimiter and
// decimal mark in quotes behind it (",." or ";,"), a Version,Language block, then sections,
// each after a line of its name: "FUEL RECORDS", "MAINTENANCE RECORDS", "ROAD TRIPS",
// "VEHICLE", "TIRE LOG" and "VALUATIONS". Dates year first and unpadded ("2023-2-3 18:39");
// "Partial" in the Partial Fill column; each fill-up names its unit; a second tank is
// numbered 2.
#include <algorithm>
#include <array>
#include <map>

#include "import/app_figure.h"
#include "import/columns.h"
#include "import/fields.h"
#include "import/formats.h"
#include "import/sections.h"
#include "import/tanks.h"
#include "import/volume_units.h"

namespace odovo::import {

namespace {

constexpr std::string_view kFirstLine = "ROAD TRIP CSV";

struct Separators {
    char delimiter = ',';
    char decimal = '.';
};

// A delimiter is no letter or digit, no quote, and no space, which the sections' names hold.
bool canDelimit(char c) {
    return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '"');
}

// What the first line states: ROAD TRIP CSV ",." is a comma between fields and a point in numbers.
Separators statedSeparators(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::string_view first = text.substr(0, text.find_first_of("\r\n"));
    if (!first.starts_with(kFirstLine)) {
        throw Refusal(0, "no first line \"ROAD TRIP CSV\", with which Road Trip begins its export");
    }
    std::string_view stated = first.substr(kFirstLine.size());
    while (!stated.empty() && stated.front() == ' ') stated.remove_prefix(1);
    while (!stated.empty() && stated.back() == ' ') stated.remove_suffix(1);
    const bool known = stated.size() == 4 && stated[0] == '"' && stated[3] == '"' && stated[1] != stated[2] &&
                       (stated[2] == '.' || stated[2] == ',') && canDelimit(stated[1]);
    if (!known) {
        throw Refusal(1, "the first line " + quotedCell(first) +
                             " states no delimiter and decimal mark in quotes, as \",.\" or \";,\"");
    }
    return {stated[1], stated[2]};
}

bool isSectionName(const std::string& name) {
    return name == "fuelrecords" || name == "maintenancerecords" || name == "roadtrips" || name == "vehicle" ||
           name == "tirelog" || name == "valuations";
}

bool isSectionLine(const CsvRecord& record) {
    for (std::size_t i = 1; i < record.cells.size(); ++i) {
        if (!record.cells[i].empty()) return false;
    }
    return isSectionName(normaliseName(record.cells.front()));
}

// A unit as the logbook names it: a known one by its name, another as written.
std::string unitName(std::string_view spelling) {
    while (!spelling.empty() && spelling.front() == ' ') spelling.remove_prefix(1);
    while (!spelling.empty() && spelling.back() == ' ') spelling.remove_suffix(1);
    const auto known = volumeUnit(spelling);
    return std::string(known ? known->name : spelling);
}

// The export's fill unit, and each fill-up's amount in it. The unit is the Fill Amount
// column's, else the first fill-up's; one in another volume unit is converted, as the app
// itself does when a fill-up is entered so, and counted for the summary.
class FillUnits {
public:
    explicit FillUnits(std::string_view unit) : unit_(unitName(unit)) {}

    double amountIn(std::string_view cell, double amount, std::int64_t line) {
        const std::string name = unitName(cell);
        if (name.empty()) return amount;
        const auto known = volumeUnit(name);
        if (unit_.empty()) unit_ = name;
        if (name == unit_) return amount;
        const auto target = volumeUnit(unit_);
        const auto factor = known && target ? volumeFactor(*known, *target) : std::nullopt;
        if (!factor) {
            throw Refusal(line, "the fill unit " + quotedCell(cell) + " is not the export's " + quotedCell(unit_) +
                                    ", nor a volume that converts to it");
        }
        ++converted_[name];
        return amount * *factor;
    }

    std::optional<std::string> unit() const {
        if (unit_.empty()) return std::nullopt;
        return unit_;
    }

    void addNotes(std::vector<std::string>& notes) const {
        for (const auto& [name, count] : converted_) {
            notes.push_back("Fill-ups in " + name + ", converted to " + unit_ + ": " + std::to_string(count));
        }
    }

private:
    std::string unit_;
    std::map<std::string, int> converted_;
};

bool isPartial(std::string_view cell, std::int64_t line) {
    const std::string text = normaliseName(cell);
    if (text == "partial") return true;
    if (text == "full") return false;
    return readFlag(cell, line, "partial fill");
}

struct FuelColumns {
    std::optional<std::size_t> odometer, trip;
    std::size_t date = 0, amount = 0;
    std::optional<std::size_t> unit, perUnit, total, partial, economy, tank;
};

FuelColumns fuelColumns(const Columns& columns) {
    FuelColumns c;
    c.odometer = columns.find({"odometer"});
    c.trip = columns.find({"trip distance", "trip meter"});
    if (!c.odometer && !c.trip) columns.need({"odometer"}, "reading");
    c.date = columns.need({"date"}, "date");
    c.amount = columns.need({"fill amount"}, "fill amount");
    c.unit = columns.find({"fill units", "fill unit"});
    c.perUnit = columns.find({"price per unit"});
    c.total = columns.find({"total price"});
    if (!c.perUnit && !c.total) columns.need({"total price"}, "price");
    c.partial = columns.find({"partial fill", "partial"});
    c.economy = columns.find({"mpg", "l/100km", "km/l"});
    c.tank = columns.find({"tank number", "tank"});
    return c;
}

// What the Vehicle section says of the car: its name, and each tank's fuel ("Gasoline") and
// the second tank's unit.
struct Vehicle {
    std::string car;
    std::array<std::string, 2> types;
    std::string secondUnit;
};

Vehicle readVehicle(const std::map<std::string, Section>& sections) {
    const auto vehicle = sections.find("vehicle");
    if (vehicle == sections.end() || vehicle->second.rows.empty()) return {};
    const Columns columns(vehicle->second.header);
    const CsvRecord& row = vehicle->second.rows.front();
    const auto cell = [&](std::string_view name) { return std::string(trimSpace(cellOf(row, columns.find({name})))); };
    return {cell("name"), {cell("tank 1 type"), cell("tank 2 type")}, cell("tank 2 units")};
}

// A tank's fuel: its type as the vehicle names it, in its unit: the one the vehicle gives,
// else that of the tank's first fill-up.
TankFuel tankFuel(const std::string& type, std::string unit, const Section& section, const FuelColumns& c, int tank) {
    for (auto r = section.rows.begin(); unit.empty() && r != section.rows.end(); ++r) {
        const std::string_view number = cellOf(*r, c.tank);
        if ((number == "2") == (tank == 2)) unit = std::string(cellOf(*r, c.unit));
    }
    TankFuel fuel;
    if (!type.empty()) fuel.name = normaliseName(type);
    if (const std::string name = unitName(unit); !name.empty()) fuel.unit = energyUnit(name);
    return fuel;
}

void readFuel(const Section& section, const ReadOptions& options, char decimal, const Vehicle& vehicle,
              ImportData& data) {
    const std::string& car = vehicle.car;
    const Columns columns(section.header);
    const FuelColumns c = fuelColumns(columns);
    const std::string distance = columns.unitOf(c.odometer ? *c.odometer : *c.trip);
    if (!distance.empty()) data.stated.distance = distance;
    AppEconomyColumn appEconomy(c.economy, c.economy ? columns.name(*c.economy) : "",
                                c.economy && economyUnitPerHundred(columns.name(*c.economy)).value_or(false));
    // The column's unit is the app's for its first tank.
    const std::string firstUnit = columns.unitOf(c.amount);
    Tanks tanks({tankFuel(vehicle.types[0], firstUnit, section, c, 1),
                 tankFuel(vehicle.types[1], vehicle.secondUnit, section, c, 2)},
                options.fuel);
    FillUnits units(tanks.tracked() == 1 ? firstUnit : "");
    const DateOrder order = dateOrderFor(options, std::nullopt, section.rows, c.date);
    readRows(section.rows, options, data, [&](const CsvRecord& r) {
        ImportRow row;
        row.line = static_cast<std::int32_t>(r.line);
        row.car = data.texts.add(car);
        row.date = readDate(cellOf(r, c.date), order, r.line);
        row.odometer = optionalReading(cellOf(r, c.odometer), decimal, r.line);
        if (const auto trip = optionalNumber(cellOf(r, c.trip), decimal, r.line, "trip distance")) {
            if (trip->value < 0) throw Refusal(r.line, "the trip distance " + quotedCell(cellOf(r, c.trip)) + " is negative");
            if (trip->value > 0) row.trip = trip->value;
        }
        const double amount = needNumber(cellOf(r, c.amount), decimal, r.line, "fill amount");
        // The price per unit is of the row's own unit: checked before any conversion.
        row.price = priceOf(optionalMoney(cellOf(r, c.total), decimal, r.line, "total price", data.money),
                            optionalMoney(cellOf(r, c.perUnit), decimal, r.line, "price per unit", data.money), amount,
                            r.line);
        row.kind = isPartial(cellOf(r, c.partial), r.line) ? RowKind::Partial : RowKind::Full;
        // Each tank holds its own fuel, in its own unit: the other tank's fill-ups are kept
        // as they were written.
        if (const auto other = tanks.categoryOf(tankNumber(cellOf(r, c.tank), r.line))) {
            row.kind = RowKind::Cost;
            row.category = data.texts.add(*other);
            row.volume = amount;
            data.rows.push_back(std::move(row));
            return;
        }
        if (row.kind == RowKind::Full) setEconomy(row, appEconomy.read(r));
        row.volume = units.amountIn(cellOf(r, c.unit), amount, r.line);
        data.rows.push_back(std::move(row));
    });
    if (const auto unit = units.unit()) data.stated.volume = unit;
    units.addNotes(data.notes);
    appEconomy.noteIgnored(data);
    tanks.addNotes(data);
}

// Maintenance as costs, each under its description ("Oil Change"), else its type.
void readMaintenance(const Section& section, const ReadOptions& options, char decimal, const std::string& car,
                     ImportData& data) {
    if (section.header.cells.empty()) return;
    const Columns columns(section.header);
    const auto date = columns.need({"date"}, "date");
    const auto odometer = columns.find({"odometer"});
    const auto cost = columns.need({"total price", "cost", "total cost", "price"}, "cost");
    const auto description = columns.find({"description", "name"});
    const auto type = columns.find({"type"});
    const DateOrder order = dateOrderFor(options, std::nullopt, section.rows, date);
    readRows(section.rows, options, data, [&](const CsvRecord& r) {
        const auto kind = cellOf(r, description).empty() ? type : description;
        ImportRow row = costRow(r, {date, odometer, cost, kind}, order, decimal, data);
        row.car = data.texts.add(car);
        data.rows.push_back(std::move(row));
    });
}

}  // namespace

ImportData readRoadTrip(const std::vector<ExportFile>& files, const ReadOptions& options) {
    ImportData data;
    eachFile(files, data, [&](const ExportFile& file) {
        const Separators stated = statedSeparators(file.text);
        const char decimal = options.decimal.value_or(stated.decimal);
        // The sections' records point into the table, which must outlive them.
        const CsvTable table = readCsv(file.text, CsvOptions{options.delimiter.value_or(stated.delimiter)});
        const std::vector<CsvRecord>& records = table.records;
        // The first line, then the Version,Language block before the first section.
        const auto first = std::find_if(records.begin() + 1, records.end(), isSectionLine);
        const auto sections = splitSections(std::vector<CsvRecord>(first, records.end()), isSectionName);
        const auto fuel = sections.find("fuelrecords");
        if (fuel == sections.end()) throw Refusal(0, "no section \"FUEL RECORDS\"");
        const Vehicle vehicle = readVehicle(sections);
        readFuel(fuel->second, options, decimal, vehicle, data);
        if (const auto maintenance = sections.find("maintenancerecords"); maintenance != sections.end()) {
            readMaintenance(maintenance->second, options, decimal, vehicle.car, data);
        }
    });
    return data;
}

}  // namespace odovo::import
