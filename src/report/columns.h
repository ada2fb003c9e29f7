// Table text for a terminal: the TAB-separated cells of each LF-separated line padded
// into aligned columns.
#pragma once

#include <string>
#include <string_view>

namespace odovo::report {

// Each column is as wide as its widest cell plus two spaces; the last cell of a line is
// not padded. Widths count characters, not UTF-16 units.
std::u16string alignColumns(std::u16string_view table);

}  // namespace odovo::report
