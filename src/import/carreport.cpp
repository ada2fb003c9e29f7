// Car Report's CSV folder: refueling.csv (price the total; ISO dates with an offset, older
// files in the phone's locale), other_cost.csv (recurring costs with their one recorded
// date), and car.csv and fuel_type.csv, which name the cars and fuels the others refer to.
#include <algorithm>
#include <filesystem>
#include <map>

#include "import/columns.h"
#include "import/fields.h"
#include "import/formats.h"

namespace odovo::import {

namespace {

// A table of _id and name, such as car.csv and fuel_type.csv.
using Names = std::map<std::string, std::string>;

// The first record is the header. A table without records gives an empty map, and an ID that
// appears twice keeps its last name.
Names namesOf(const std::vector<CsvRecord>& records) {
    Names names;
    if (records.empty()) return names;
    const Columns columns(records.front());
    const auto id = columns.need({"_id", "id"}, "id");
    const auto name = columns.need({"name"}, "name");
    for (auto r = records.begin() + 1; r != records.end(); ++r) names[std::string(cellOf(*r, id))] = cellOf(*r, name);
    return names;
}

// An ID without an entry stands for itself, so rows of different cars or fuels stay apart even
// when car.csv or fuel_type.csv is not among the exports.
std::string nameOf(const Names& names, std::string_view id) {
    const auto found = names.find(std::string(id));
    return found == names.end() ? std::string(id) : found->second;
}

// Filled in a first pass over the files and read only afterwards, so the order in which the
// exports are given does not matter: the fill-ups need the car and fuel names, which may come
// later. The file names are kept for the second pass.
struct Tables {
    CsvTable refueling, otherCost;  // their records point into the exports' texts
    std::string refuelingFile, otherCostFile;
    Names cars, fuelTypes;
};

// The table must hold at least its header record, which readCarReport checks before calling. The
// data rows are a view of the same vector with that header left out.
void readRefueling(const Tables& tables, const ReadOptions& options, ImportData& data) {
    const std::vector<CsvRecord>& records = tables.refueling.records;
    const Columns columns(records.front());
    const std::span<const CsvRecord> rows = std::span(records).subspan(1);
    const auto date = columns.need({"date"}, "date");
    const auto mileage = columns.need({"mileage"}, "reading");
    const auto volume = columns.need({"volume"}, "volume");
    const auto price = columns.need({"price"}, "price");
    // These three columns may be absent. The flag then reads from an empty cell, and the row is
    // left without a fuel or a car.
    const auto partial = columns.find({"partial"});
    const auto fuelType = columns.find({"fuel_type_id"});
    const auto car = columns.find({"car_id"});
    const char decimal = options.decimal.value_or('.');
    const DateOrder order = dateOrderFor(options, std::nullopt, rows, date);
    readRows(rows, options, data, [&](const CsvRecord& r) {
        ImportRow row = fillRow(r, {date, mileage, volume, price}, order, decimal, data.money);
        row.kind = readFlag(cellOf(r, partial), r.line, "partial flag") ? RowKind::Partial : RowKind::Full;
        // The fuel's name, until the tracked one is known.
        if (fuelType) row.category = data.texts.add(nameOf(tables.fuelTypes, cellOf(r, fuelType)));
        if (car) row.car = data.texts.add(nameOf(tables.cars, cellOf(r, car)));
        data.rows.push_back(std::move(row));
    });
}

// The tracked fuel: the one --units names, else the one most fill-ups hold. The others'
// fill-ups are kept under their fuel's name, out of its economy.
void separateFuels(const ReadOptions& options, ImportData& data) {
    // Counts by the fuel name that readRefueling left in the category, so it depends on that step
    // having run. Cost rows are passed over because their category is no fuel.
    std::map<std::string, int> counts;
    for (const ImportRow& row : data.rows) {
        if (row.kind != RowKind::Cost) counts[data.texts[row.category]] += 1;
    }
    if (counts.empty()) return;
    // The map is sorted by name and max_element returns the first of equal counts, so of two fuels
    // with five fill-ups each, the one whose name sorts first is tracked.
    std::string tracked = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                              return a.second < b.second;
                          })->first;
    // A fuel named in the options counts only if some fill-up holds it; otherwise the most
    // frequent one stays tracked.
    if (options.fuel && counts.count(*options.fuel) > 0) tracked = *options.fuel;
    if (!tracked.empty()) data.stated.fuel = tracked;
    for (ImportRow& row : data.rows) {
        if (row.kind == RowKind::Cost) continue;
        // A tracked fill-up loses the fuel name as its category and stays Full or Partial. The
        // others keep the name and become costs, which is what takes them out of the economy.
        if (data.texts[row.category] == tracked) row.category = kNoText;
        else row.kind = RowKind::Cost;
    }
    if (counts.size() > 1) {
        data.notes.push_back("Fuels: " + (tracked.empty() ? std::string("the unnamed one") : tracked) +
                             " is the tracked fuel; the fill-ups of the " + std::to_string(counts.size() - 1) +
                             " others are kept under their fuel's name, out of its economy");
    }
}

// Like readRefueling, it needs the header record to be there. The mileage, recurrence and car
// columns are optional, the title, date and price are not.
void readOtherCost(const Tables& tables, const ReadOptions& options, ImportData& data) {
    const std::vector<CsvRecord>& records = tables.otherCost.records;
    const Columns columns(records.front());
    const std::span<const CsvRecord> rows = std::span(records).subspan(1);
    const auto title = columns.need({"title", "name"}, "title");
    const auto date = columns.need({"date"}, "date");
    const auto mileage = columns.find({"mileage"});
    const auto price = columns.need({"price"}, "price");
    const auto recurrence = columns.find({"recurrence_interval"});
    const auto car = columns.find({"car_id"});
    const char decimal = options.decimal.value_or('.');
    const DateOrder order = dateOrderFor(options, std::nullopt, rows, date);
    int recurring = 0;
    readRows(rows, options, data, [&](const CsvRecord& r) {
        // The app writes a mileage of -1 for a cost recorded without a reading.
        const bool noReading = cellOf(r, mileage) == "-1";
        // For such a cost the reading column itself is withheld, so costRow is not handed -1 as an
        // odometer value.
        ImportRow row = costRow(r, {date, noReading ? std::nullopt : mileage, price, title}, order, decimal, data);
        if (car) row.car = data.texts.add(nameOf(tables.cars, cellOf(r, car)));
        // A recurring cost is the one occurrence recorded; the app's later repeats are not.
        const std::string interval = normaliseName(cellOf(r, recurrence));
        // The folding ignores case, so "ONCE" is treated like "once", an empty cell or 0: no
        // recurrence. The row is imported in either case, and the count serves only the note.
        if (!interval.empty() && interval != "once" && interval != "0") ++recurring;
        data.rows.push_back(std::move(row));
    });
    if (recurring > 0) {
        data.notes.push_back("Recurring costs, each imported at its recorded date only: " + std::to_string(recurring) +
                             " (their repeats are not expanded)");
    }
}

}  // namespace

ImportData readCarReport(const std::vector<ExportFile>& files, const ReadOptions& options) {
    ImportData data;
    Tables tables;
    eachFile(files, data, [&](const ExportFile& file) {
        // Only the last part of the path decides which table a file is, and it must match exactly,
        // including case.
        const std::string name = std::filesystem::path(file.name).filename().string();
        CsvTable table = tableRecords(file, options, ',');
        const std::vector<CsvRecord>& records = table.records;
        if (name == "refueling.csv") {
            tables.refueling = std::move(table);
            tables.refuelingFile = file.name;
        } else if (name == "other_cost.csv") {
            tables.otherCost = std::move(table);
            tables.otherCostFile = file.name;
        } else if (name == "car.csv") {
            // namesOf copies the names into strings, so this table may end with the callback. The
            // two tables above are moved into tables instead, because their rows are read after
            // this pass.
            tables.cars = namesOf(records);
        } else if (name == "fuel_type.csv") {
            tables.fuelTypes = namesOf(records);
        } else {
            throw Refusal(0, "none of Car Report's refueling.csv, other_cost.csv, car.csv and fuel_type.csv");
        }
    });
    // The table is empty both when the file was not given and when it held no record. Either way
    // there would be no header for readRefueling to look at.
    if (tables.refueling.records.empty()) throw Refusal(0, "Car Report's refueling.csv is not among the exports");
    // Only the name is filled in: the callback ignores the file it is handed and reads the records
    // already parsed into tables.
    const ExportFile refueling{tables.refuelingFile, {}};
    eachFile({refueling}, data, [&](const ExportFile&) { readRefueling(tables, options, data); });
    // Needs all the fill-ups, since it picks the fuel by their counts. It must run only once,
    // because it clears the very category it counts by.
    separateFuels(options, data);
    if (!tables.otherCost.records.empty()) {
        eachFile({ExportFile{tables.otherCostFile, {}}}, data, [&](const ExportFile&) { readOtherCost(tables, options, data); });
    }
    return data;
}

}  // namespace odovo::import
