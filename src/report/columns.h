// Table text for a terminal: the TAB-separated cells of each LF-separated line padded
// into aligned columns.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace odovo::report {

// Each column is as wide as its widest cell plus two spaces; the last cell of a line is
// not padded. Widths count characters, not UTF-16 units.
std::u16string alignColumns(std::u16string_view table);

// The same alignment for a table too long to hold whole, its cells in UTF-8: every row is
// measured in a first pass, then each is written padded in a second.
class ColumnWidths {
public:
    void measure(std::span<const std::string> cells);
    // Appends the row's cells, each padded as alignColumns pads it.
    void append(std::string& out, std::span<const std::string> cells) const;

private:
    std::vector<std::size_t> widths_;
};

}  // namespace odovo::report
