/*
 * Aligns cells in two passes: the first finds the widest cell of each column, the second pads to
 * it. alignColumns splits a whole table and holds its rows between the passes, while ColumnWidths
 * keeps just the widths, and its caller supplies the rows twice.
 */
#include "report/columns.h"

#include <algorithm>
#include <vector>

namespace odovo::report {

namespace {

std::vector<std::u16string_view> split(std::u16string_view text, char16_t separator) {
    std::vector<std::u16string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // With no separator left, npos as the count takes the rest. An empty text gives one empty
        // part and a trailing separator adds one, so a final newline survives the split and
        // rejoin.
        parts.push_back(text.substr(start, end == std::u16string_view::npos ? end : end - start));
        if (end == std::u16string_view::npos) return parts;
        start = end + 1;
    }
}

std::size_t characters(std::u16string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char16_t unit) {
        return unit < 0xDC00 || unit > 0xDFFF;  // a low surrogate ends a pair already counted
    }));
}

// Characters of valid UTF-8: every byte that does not continue a sequence begins one.
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

}  // namespace

void ColumnWidths::measure(std::span<const std::string> cells) {
    widths_.resize(std::max(widths_.size(), cells.size()), 0);
    for (std::size_t i = 0; i + 1 < cells.size(); ++i) widths_[i] = std::max(widths_[i], characters(cells[i]));
}

void ColumnWidths::append(std::string& out, std::span<const std::string> cells) const {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        out += cells[i];
        // Each row must have been measured before any is appended: a cell wider than its column
        // would make the unsigned difference wrap, and a row with more cells would read past
        // widths_. A 3-character cell in a column of 5 gets 4 spaces.
        if (i + 1 < cells.size()) out.append(widths_[i] - characters(cells[i]) + 2, ' ');
    }
}

std::u16string alignColumns(std::u16string_view table) {
    std::vector<std::vector<std::u16string_view>> rows;
    std::vector<std::size_t> widths;
    for (std::u16string_view line : split(table, u'\n')) {
        rows.push_back(split(line, u'\t'));
        const auto& cells = rows.back();
        widths.resize(std::max(widths.size(), cells.size()), 0);
        for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
            widths[i] = std::max(widths[i], characters(cells[i]));
        }
    }
    std::u16string result;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) result += u'\n';
        const auto& cells = rows[r];
        for (std::size_t i = 0; i < cells.size(); ++i) {
            result += cells[i];
            if (i + 1 < cells.size()) {
                result.append(widths[i] - characters(cells[i]) + 2, u' ');
            }
        }
    }
    return result;
}

}  // namespace odovo::report
