// Spritmonitor's export: ";" between fields, decimal comma, DD.MM.YYYY, German or English
// headers, notes that may hold line ends, ";" and \". A row's fuel ("Kraftstoff") lets one
// car hold two energies, LPG or CNG beside petrol.
#include <algorithm>
#include <map>
#include <set>
#include <span>

#include "import/app_figure.h"
#include "import/columns.h"
#include "import/fields.h"
#include "import/formats.h"
#include "import/tanks.h"

namespace odovo::import {

namespace {

// A fuel by the tank it goes into: the grades of one ("Super", "Super Plus", "E10") are the
// one fuel, since they mix in the tank. unit: empty for a liquid, which is in the
// logbook's unit; known: the name is one of those below, not the export's own text.
struct Fuel {
    std::string name;
    std::string unit;
    bool known = true;
    bool operator==(const Fuel&) const = default;
};

bool holdsAny(const std::string& text, std::initializer_list<std::string_view> words) {
    for (const std::string_view word : words) {
        if (text.find(word) != std::string::npos) return true;
    }
    return false;
}

// The fuel a cell names, in German or English; a name not known here is its own fuel, in
// the liquid unit. None for an empty cell.
std::optional<Fuel> fuelNamed(std::string_view cell) {
    const std::string text = normaliseName(cell);
    if (text.empty()) return std::nullopt;
    if (holdsAny(text, {"lpg", "autogas"})) return Fuel{"lpg", ""};
    if (holdsAny(text, {"cng", "erdgas", "naturalgas"})) return Fuel{"cng", "kg"};
    if (holdsAny(text, {"strom", "elektri", "electric"})) return Fuel{"electricity", "kWh"};
    if (holdsAny(text, {"wasserstoff", "hydrogen"})) return Fuel{"hydrogen", "kg"};
    if (holdsAny(text, {"diesel", "hvo"})) return Fuel{"diesel", ""};
    if (holdsAny(text, {"super", "benzin", "normal", "petrol", "gasoline", "unleaded", "bleifrei", "premium",
                        "regular", "e10", "e5", "e85", "ethanol"})) {
        return Fuel{"petrol", ""};
    }
    // Parentheses would end the name as an energy's unit does.
    std::string name;
    for (const char c : text) {
        if (c != '(' && c != ')') name += c;
    }
    return Fuel{name, "", false};
}

// A liquid's unit as an energy's suffix writes it: the logbook's where that is a volume.
std::string liquidUnit(const std::optional<std::string>& logbookUnit) {
    if (!logbookUnit) return "l";
    const std::string unit = energyUnit(*logbookUnit);
    return unit == "l" || unit == "gal" || unit == "impgal" ? unit : "l";
}

// The fuels of one export, each with the cells that named it, and which is tracked: the one
// --units names, else the one most fill-ups take (the first of them on a tie).
class Fuels {
public:
    Fuels(std::span<const CsvRecord> rows, std::optional<std::size_t> column, const ReadOptions& options)
        : liquid_(liquidUnit(options.volume)) {
        std::vector<std::pair<Fuel, int>> counts;
        for (const CsvRecord& r : rows) {
            const std::string_view cell = cellOf(r, column);
            const auto fuel = fuelNamed(cell);
            if (!fuel) continue;
            auto counted = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == *fuel; });
            if (counted == counts.end()) counted = counts.insert(counts.end(), {*fuel, 0});
            ++counted->second;
            cells_[fuel->name].insert(std::string(cell));
        }
        if (counts.empty()) return;
        const auto named = options.fuel ? fuelNamed(*options.fuel) : std::nullopt;
        const bool given = named && std::any_of(counts.begin(), counts.end(), [&](const auto& c) { return c.first == *named; });
        tracked_ = given ? *named : std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                        return a.second < b.second;
                                    })->first;
    }

    // The category of a row of the fuel the cell names: none for the tracked fuel, and for
    // a row that names none.
    std::optional<std::string> categoryOf(std::string_view cell) {
        const auto fuel = fuelNamed(cell);
        if (!fuel || !tracked_ || *fuel == *tracked_) return std::nullopt;
        const std::string category = fuel->name + "(" + (fuel->unit.empty() ? liquid_ : fuel->unit) + ")";
        others_.emplace(category, *fuel);
        return category;
    }

    // The tracked fuel's name for the header and, for a fuel held in a unit of its own, its
    // unit; none when no row names a fuel.
    std::optional<Fuel> tracked() const { return tracked_; }

    void addNotes(ImportData& data) const {
        if (others_.empty()) return;
        for (const auto& [category, fuel] : others_) {
            data.energies.push_back(category);
            std::string note = "Fuels: the tracked fuel is the fill-ups of " + cellsOf(*tracked_) + "; those of " +
                               cellsOf(fuel) + " are kept as \"" + category +
                               "\", an energy of its own, out of the tracked fuel's economy (give " + fuel.name +
                               " as the fuel in --units to measure it instead)";
            data.notes.push_back(note);
            if (!fuel.known) data.notes.push_back("The fuel " + cellsOf(fuel) + " is not one known here: its unit is taken as " + liquid_);
        }
    }

private:
    std::string cellsOf(const Fuel& fuel) const {
        std::string text;
        for (const std::string& cell : cells_.at(fuel.name)) text += (text.empty() ? "" : ", ") + quotedCell(cell);
        return text;
    }

    std::string liquid_;
    std::optional<Fuel> tracked_;
    std::map<std::string, std::set<std::string>> cells_;  // by the fuel's name
    std::map<std::string, Fuel> others_;                  // by category, as written
};

}  // namespace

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
        const auto fuel = columns.find({"kraftstoff", "kraftstoffsorte", "fuel", "fuel type", "fuelsort"});
        Fuels fuels(rows, fuel, options);
        if (const auto tracked = fuels.tracked()) {
            if (!options.fuel) data.stated.fuel = tracked->name;
            if (!options.volume && !tracked->unit.empty()) data.stated.volume = tracked->unit;
        }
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
            if (const auto other = fuels.categoryOf(cellOf(r, fuel))) {
                // Its kind and economy are of its own tank, none of the tracked fuel's.
                row.kind = RowKind::Cost;
                row.missedBefore = false;
                row.category = data.texts.add(*other);
            } else {
                setEconomy(row, appEconomy.read(r));
            }
            data.rows.push_back(std::move(row));
        });
        appEconomy.noteIgnored(data);
        fuels.addNotes(data);
    });
    return data;
}

}  // namespace odovo::import
