// The report for a person: units, messages, statistics, tables and prediction, in UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "report/report.h"

namespace odovo::report {

std::string formatTextReport(const Report& report);

// The cells of the categories table, TAB between cells and LF between rows, each name
// made safe by as (host_logbook::shownText for a terminal); the text report aligns them.
std::u16string categoriesCells(const Report& report, std::string (*as)(std::string_view utf8));
// The economy table's cells: the device's data lines hold the unit and the ratio in one
// cell, spaced for its proportional font; split there, they stand under the four headings.
std::u16string economyCells(std::u16string_view table);

}  // namespace odovo::report
