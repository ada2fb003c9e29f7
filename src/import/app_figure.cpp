/*
 * Splits an economy cell into a leading number and a trailing unit, takes the decimal mark from
 * the number itself and the direction from the unit. AppEconomyColumn applies this to one column,
 * row by row, and remembers the lines whose cells did not read. Its note is built from those
 * lines, so it has to be asked for after the rows are read.
 */
#include "import/app_figure.h"

#include "import/columns.h"
#include "import/numbers.h"

namespace odovo::import {

namespace {

bool isNumberCharacter(char c) { return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-' || c == '+'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The decimal mark of a figure written with either: the last of "." and "," when both
// appear (the other groups thousands), else the one that appears once.
char decimalMarkOf(std::string_view number) {
    const std::size_t point = number.rfind('.');
    const std::size_t comma = number.rfind(',');
    if (point != std::string_view::npos && comma != std::string_view::npos) return point > comma ? '.' : ',';
    // A lone comma counts as the decimal mark, so "1,234" is taken as 1.234. Several commas
    // without a point, as in "1,234,567", give the point as the mark.
    if (comma != std::string_view::npos && number.find(',') == comma) return ',';
    return '.';
}

}  // namespace

std::optional<bool> economyUnitPerHundred(std::string_view unit) {
    const std::string name = normaliseName(unit);
    if (name.empty()) return std::nullopt;
    // The name is already folded here, so "L/100 km" arrives as "l/100km" and matches.
    if (name.find("/100") != std::string::npos) return true;
    if (name.starts_with("mpg")) return false;
    const std::size_t slash = name.find('/');
    if (slash == std::string::npos || slash + 1 == name.size()) return std::nullopt;
    const std::string distance = name.substr(0, slash);
    const char volume = name[slash + 1];
    // Only the first character after the slash is looked at: km/l, km/kg and mi/gal all pass,
    // while km/50l gives nothing.
    if ((distance == "km" || distance == "mi" || distance == "mile" || distance == "miles") && !(volume >= '0' && volume <= '9')) {
        return false;
    }
    return std::nullopt;
}

std::optional<EconomyFigure> readEconomyFigure(std::string_view cell) {
    cell = trimmed(cell);
    std::size_t end = 0;
    while (end < cell.size() && isNumberCharacter(cell[end])) ++end;
    const std::string_view number = cell.substr(0, end);
    const std::string_view unit = trimmed(cell.substr(end));
    const auto read = readNumber(number, decimalMarkOf(number));
    if (!read || read->value < 0) return std::nullopt;
    EconomyFigure figure{read->value, read->decimals, std::nullopt};
    if (!unit.empty()) {
        figure.perHundred = economyUnitPerHundred(unit);
        // A unit that is present but not understood voids the whole figure: "25 km" gives nothing
        // although its number reads, because its direction cannot be told.
        if (!figure.perHundred) return std::nullopt;
    }
    return figure;
}

AppEconomyColumn::AppEconomyColumn(std::optional<std::size_t> column, std::string label, bool perHundred)
    : column_(column), label_(std::move(label)), perHundred_(perHundred) {}

std::optional<AppEconomy> AppEconomyColumn::read(const CsvRecord& record) { return read(record, perHundred_); }

std::optional<AppEconomy> AppEconomyColumn::read(const CsvRecord& record, bool perHundred) {
    const std::string_view cell = trimmed(cellOf(record, column_));
    if (cell.empty()) return std::nullopt;
    const auto figure = readEconomyFigure(cell);
    if (!figure) {
        ignored_.insert(record.line);
        return std::nullopt;
    }
    if (figure->value == 0) return std::nullopt;
    // The cell's own unit outranks the caller's default: "25.158 km/L" stays distance per volume
    // even when perHundred is true.
    return AppEconomy{figure->value, figure->decimals, figure->perHundred.value_or(perHundred)};
}

void AppEconomyColumn::noteIgnored(ImportData& data) const {
    if (ignored_.empty()) return;
    // The first lines are enough to find the rest.
    constexpr std::size_t kShown = 10;
    std::string lines;
    std::size_t shown = 0;
    // The set yields the lines in ascending order, so the ones shown are the lowest. With 12
    // lines, ten are listed and the text ends in "and 2 more".
    for (const std::int64_t line : ignored_) {
        if (shown++ == kShown) break;
        lines += (lines.empty() ? "" : ", ") + std::to_string(line);
    }
    if (ignored_.size() > kShown) lines += " and " + std::to_string(ignored_.size() - kShown) + " more";
    const std::string file = data.file.empty() ? std::string() : data.file + " ";
    data.notes.push_back("The app's own economy (\"" + label_ + "\") is no figure on " + std::to_string(ignored_.size()) +
                         (ignored_.size() == 1 ? " row" : " rows") + ", left aside (" + file +
                         (ignored_.size() == 1 ? "line " : "lines ") + lines + ")");
}

}  // namespace odovo::import
