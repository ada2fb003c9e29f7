// Drivvo's export: sections "##Refuelling", "##Expense" and "##Service", every field quoted,
// dates as "2019-10-16 16:08:35". A fill-up holds up to three fuels, each with its price per
// unit, total, volume and "Filled tank completely"; the header repeats those names, the
// second and third with a " 2" or " 3" behind the closing quote. Yes and No in the phone's
// language.
#include <algorithm>
#include <array>
#include <vector>

#include "import/app_figure.h"
#include "import/columns.h"
#include "import/fields.h"
#include "import/formats.h"
#include "import/sections.h"

namespace odovo::import {

namespace {

bool isSectionName(const std::string& name) { return name.starts_with("##"); }

bool anyOf(std::string_view text, std::initializer_list<std::string_view> words) {
    for (const std::string_view word : words) {
        if (text == word) return true;
    }
    return false;
}

// Yes and No as Drivvo writes them in the languages it offers.
bool localFlag(std::string_view cell, std::int64_t line) {
    const std::string text = normaliseName(cell);
    if (anyOf(text, {"sim", "ja", "s\xC3\xAD", "si", "oui", "tak", "evet", "\xD0\xB4\xD0\xB0"})) return true;
    if (anyOf(text, {"n\xC3\xA3o", "nao", "nein", "non", "nie", "hay\xC4\xB1r", "\xD0\xBD\xD0\xB5\xD1\x82"})) return false;
    return readFlag(cell, line, "\"Filled tank completely\"");
}

// The columns of one of the fuels of a fill-up.
struct FuelColumns {
    std::optional<std::size_t> name, perUnit, total, volume, full;
};

// A header cell's name without its unit and without the " 2" or " 3" behind the second
// and third fuel's.
std::string baseName(std::string cell) {
    const std::size_t n = cell.size();
    if (n > 2 && cell[n - 2] == ' ' && (cell[n - 1] == '2' || cell[n - 1] == '3')) cell.resize(n - 2);
    return normaliseName(cell.substr(0, cell.find('(')));
}

// The n-th column (from 0) whose name is one of names.
std::optional<std::size_t> nthColumn(const CsvRecord& header, std::size_t n, std::initializer_list<std::string_view> names) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < header.cells.size(); ++i) {
        const std::string cell = baseName(std::string(header.cells[i]));
        for (const std::string_view name : names) {
            if (cell != normaliseName(name)) continue;
            if (seen++ == n) return i;
            break;
        }
    }
    return std::nullopt;
}

std::array<FuelColumns, 3> fuelColumns(const CsvRecord& header) {
    std::array<FuelColumns, 3> fuels;
    for (std::size_t n = 0; n < fuels.size(); ++n) {
        fuels[n] = {nthColumn(header, n, {"fuel", "fuel type"}),
                    nthColumn(header, n, {"price per unit", "price"}),
                    nthColumn(header, n, {"total cost", "total"}),
                    nthColumn(header, n, {"volume", "quantity"}),
                    nthColumn(header, n, {"filled tank completely", "full tank"})};
    }
    return fuels;
}

// The fuels that stops added into one fill-up, for the summary: a flex-fuel car's second
// and third fuels go into the one tank, so they are none of its energies of their own.
class MixedFuels {
public:
    void add(const std::vector<std::string>& names) {
        if (names.size() < 2) return;
        ++stops_;
        for (const std::string& name : names) {
            if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
        }
    }

    void addNote(ImportData& data) const {
        if (stops_ == 0) return;
        std::string fuels;
        for (const std::string& name : names_) fuels += (fuels.empty() ? "" : ", ") + quotedCell(name);
        data.notes.push_back("Fuels of one stop added into one fill-up, as they share the tank: " + fuels + " (" +
                             std::to_string(stops_) + (stops_ == 1 ? " stop)" : " stops)"));
    }

private:
    std::vector<std::string> names_;  // in the order first seen
    int stops_ = 0;
};

void readRefuelling(const Section& section, const ReadOptions& options, ImportData& data) {
    const Columns columns(section.header);
    const auto odometer = columns.need({"odometer"}, "reading");
    const auto date = columns.need({"date"}, "date");
    const auto economy = columns.find({"fuel efficiency"});
    const auto fuels = fuelColumns(section.header);
    if (!fuels[0].volume) columns.need({"volume"}, "volume");
    if (!fuels[0].total && !fuels[0].perUnit) columns.need({"total cost"}, "price");
    if (const std::string unit = columns.unitOf(odometer); !unit.empty()) data.stated.distance = unit;
    // The header's unit, if it names one, for figures that carry none of their own.
    AppEconomyColumn appEconomy(economy, economy ? columns.name(*economy) : "",
                                economy && economyUnitPerHundred(columns.unitOf(*economy)).value_or(false));
    const char decimal = options.decimal.value_or('.');
    const DateOrder order = options.dateOrder.value_or(DateOrder::YearMonthDay);
    std::optional<std::string> onlyFuel;
    bool oneFuel = true;
    MixedFuels mixed;
    readRows(section.rows, options, data, [&](const CsvRecord& r) {
        ImportRow row;
        row.line = r.line;
        row.date = readDate(cellOf(r, date), order, r.line);
        row.odometer = needNumber(cellOf(r, odometer), decimal, r.line, "odometer");
        // The fuels of one stop go into the one tank: their volumes and prices add up.
        bool full = false;
        bool any = false;
        std::vector<std::string> names;
        for (const FuelColumns& fuel : fuels) {
            const auto volume = optionalNumber(cellOf(r, fuel.volume), decimal, r.line, "volume");
            if (!volume || volume->value == 0) continue;
            any = true;
            const auto total = optionalMoney(cellOf(r, fuel.total), decimal, r.line, "total cost", data.money);
            const auto perUnit = optionalMoney(cellOf(r, fuel.perUnit), decimal, r.line, "price per unit", data.money);
            row.volume += volume->value;
            row.price += roundToCents(priceOf(total, perUnit, volume->value, r.line));
            full = full || localFlag(cellOf(r, fuel.full), r.line);
            const std::string name(cellOf(r, fuel.name));
            if (onlyFuel && *onlyFuel != name) oneFuel = false;
            onlyFuel = name;
            names.push_back(name);
        }
        if (!any) throw Refusal(r.line, "no volume");
        mixed.add(names);
        row.kind = full ? RowKind::Full : RowKind::Partial;
        setEconomy(row, appEconomy.read(r));
        data.rows.push_back(std::move(row));
    });
    appEconomy.noteIgnored(data);
    mixed.addNote(data);
    // One fuel throughout names the tracked category.
    if (oneFuel && onlyFuel && !onlyFuel->empty()) data.stated.fuel = onlyFuel;
}

// The kind of a cost: the first of the types a service lists ("Oil change, Oil filter"),
// which the reminders then find as its category.
std::string firstType(std::string_view types) {
    std::string_view first = types.substr(0, types.find(','));
    while (!first.empty() && first.front() == ' ') first.remove_prefix(1);
    while (!first.empty() && first.back() == ' ') first.remove_suffix(1);
    return std::string(first);
}

void readCosts(const Section& section, const ReadOptions& options, ImportData& data) {
    if (section.header.cells.empty()) return;
    const Columns columns(section.header);
    const auto date = columns.need({"date"}, "date");
    const auto odometer = columns.find({"odometer"});
    const auto cost = columns.need({"total cost", "cost", "value", "total"}, "cost");
    const auto kind = columns.find({"type of expense", "type of service", "expense type", "service type", "type",
                                    "expense", "service", "title"});
    const char decimal = options.decimal.value_or('.');
    const DateOrder order = options.dateOrder.value_or(DateOrder::YearMonthDay);
    readRows(section.rows, options, data, [&](const CsvRecord& r) {
        ImportRow row = costRow(r, {date, odometer, cost, std::nullopt}, order, decimal, data);
        row.category = data.texts.add(firstType(cellOf(r, kind)));
        data.rows.push_back(std::move(row));
    });
}

}  // namespace

ImportData readDrivvo(const std::vector<ExportFile>& files, const ReadOptions& options) {
    ImportData data;
    eachFile(files, data, [&](const ExportFile& file) {
        // The sections' records point into the table, which must outlive them.
        const CsvTable table = readCsv(file.text, CsvOptions{});
        const auto sections = splitSections(table.records, isSectionName);
        const auto refuelling = sections.find("##refuelling");
        if (refuelling == sections.end()) throw Refusal(0, "no section \"##Refuelling\"");
        readRefuelling(refuelling->second, options, data);
        for (const char* name : {"##expense", "##service"}) {
            if (const auto costs = sections.find(name); costs != sections.end()) readCosts(costs->second, options, data);
        }
    });
    return data;
}

}  // namespace odovo::import
