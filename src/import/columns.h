// Columns found by their normalised header names, never by position: labels change with
// units, language and app version. "Odo (km)", "odo_km" and "ODO" all answer to "odo"; the
// text in parentheses is the column's unit.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/csv_table.h"

namespace odovo::import {

// Lower case, without spaces, "_", "-" and ".".
std::string normaliseName(std::string_view name);

class Columns {
public:
    explicit Columns(const CsvRecord& header);

    // The first column that answers to any of the names, tried in order.
    std::optional<std::size_t> find(std::initializer_list<std::string_view> names) const;
    // As find, but a missing column refuses the export, naming the header's line.
    std::size_t need(std::initializer_list<std::string_view> names, std::string_view what) const;
    // The text in the header cell's parentheses, or empty.
    std::string unitOf(std::size_t column) const;
    const std::string& name(std::size_t column) const { return raw_[column]; }
    std::int64_t line() const { return line_; }

private:
    std::vector<std::string> raw_;
    std::vector<std::string> whole_;  // normalised whole cell
    std::vector<std::string> base_;   // normalised, without the parentheses
    std::int64_t line_;
};

// The cell of a column; empty when the record is short or the column absent.
std::string_view cellOf(const CsvRecord& record, std::optional<std::size_t> column);

}  // namespace odovo::import
