// The report for a person: units, messages, statistics, tables and prediction, in UTF-8.
#pragma once

#include <string>

#include "report/report.h"

namespace odovo::report {

std::string formatTextReport(const Report& report);

// The cells of the report's tables, TAB between cells and LF between rows, the names in
// them as a terminal shows them; the text report aligns them into columns.
std::u16string categoriesCells(const Report& report);
// The economy table's cells: the device's data lines hold the unit and the ratio in one
// cell, spaced for its proportional font; split there, they stand under the four headings.
std::u16string economyCells(std::u16string_view table);

}  // namespace odovo::report
