/*
 * Finds a column by any of several header names, ignoring case, separators and a unit in
 * parentheses. The constructor prepares three parallel forms of each header cell, all indexed by
 * column number: the lookups compare the two folded ones, and the unit is read from the unfolded
 * one. The number found is then passed to cellOf with each record.
 */
#include "import/columns.h"

#include "import/numbers.h"
#include "import/refusal.h"

namespace odovo::import {

std::string normaliseName(std::string_view name) {
    std::string out;
    for (const char c : name) {
        if (c == ' ' || c == '_' || c == '-' || c == '.') continue;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

Columns::Columns(const CsvRecord& header) : line_(header.line) {
    for (std::size_t i = 0; i < header.cells.size(); ++i) raw_.emplace_back(trimSpace(header.cells[i]));
    for (const std::string& cell : raw_) {
        whole_.push_back(normaliseName(cell));
        // "Odometer (km)" gives the base "odometer". Without a parenthesis the position is npos,
        // substr takes the whole cell and both forms are equal.
        base_.push_back(normaliseName(cell.substr(0, cell.find('('))));
    }
}

std::optional<std::size_t> Columns::find(std::initializer_list<std::string_view> names) const {
    // The names form the outer loop, so an earlier name wins even if a later one matches a column
    // further left.
    for (const std::string_view name : names) {
        const std::string wanted = normaliseName(name);
        for (std::size_t i = 0; i < raw_.size(); ++i) {
            if (whole_[i] == wanted || base_[i] == wanted) return i;
        }
    }
    return std::nullopt;
}

std::size_t Columns::need(std::initializer_list<std::string_view> names, std::string_view what) const {
    if (const auto found = find(names)) return *found;
    throw Refusal(line_, "no column for the " + std::string(what) + " (looked for \"" +
                             std::string(*names.begin()) + "\")");
}

std::string Columns::unitOf(std::size_t column) const {
    const std::string& cell = raw_[column];
    // From the first "(" to the last ")": a unit such as gal(US) holds parentheses itself.
    const std::size_t open = cell.find('(');
    const std::size_t close = cell.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return "";
    return cell.substr(open + 1, close - open - 1);
}

std::string_view cellOf(const CsvRecord& record, std::optional<std::size_t> column) {
    // A record shorter than the header reads as if its missing cells were empty.
    if (!column || *column >= record.cells.size()) return {};
    return record.cells[*column];
}

}  // namespace odovo::import
