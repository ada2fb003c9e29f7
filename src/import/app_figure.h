// The app's own economy figure, a column that only informs: read where it parses, for the
// check that our intervals agree with the app, and otherwise left aside with one note. It
// never costs its row. A cell may carry its unit and the phone's decimal mark
// ("25.158 km/L", "8,16 L/100km") whatever the rest of the export writes.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "import/csv_table.h"
#include "import/import_rows.h"

namespace odovo::import {

// Whether an economy unit is volume per 100 distance ("L/100km", "kg/100km") or distance per
// volume ("km/L", "km/kg", "mpg", "MPG (UK)", "mi/gal"); none for a text that is no such unit.
std::optional<bool> economyUnitPerHundred(std::string_view unit);

// A cell's figure: a number with either decimal mark, and the direction its unit gives
// (none when it names none). Nothing for a cell that is no such figure.
struct EconomyFigure {
    double value = 0.0;
    int decimals = 0;
    std::optional<bool> perHundred;
};
std::optional<EconomyFigure> readEconomyFigure(std::string_view cell);

class AppEconomyColumn {
public:
    // label: the header's name, for the note; perHundred: what a figure without a unit means.
    AppEconomyColumn(std::optional<std::size_t> column, std::string label, bool perHundred);

    // The row's figure, or none for an empty cell, a 0 (no interval), or one that is no
    // figure, whose line the note then names.
    std::optional<AppEconomy> read(const CsvRecord& record);
    std::optional<AppEconomy> read(const CsvRecord& record, bool perHundred);
    // One note in data.notes for the cells left aside in the file being read, if any.
    void noteIgnored(ImportData& data) const;

private:
    std::optional<std::size_t> column_;
    std::string label_;
    bool perHundred_;
    std::set<std::int64_t> ignored_;  // a set: a reader may read its rows twice
};

}  // namespace odovo::import
