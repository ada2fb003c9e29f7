// Text put into the statement's page: every text of the logbook or the command line
// escaped, so that a category or a file name holding "<script>" or "&amp;" is shown as
// written and never read as markup; and tables made from TAB-separated cells.
#pragma once

#include <string>
#include <string_view>

namespace odovo::report {

// utf8 with <, >, &, " and ' as character references: safe in an element and in a quoted
// attribute value.
std::string htmlText(std::string_view utf8);

// A text of the logbook as written, its control characters and bytes that are no UTF-8
// escaped first as the text report escapes them (they have no place in a page either),
// then htmlText.
std::string htmlShown(std::string_view utf8);
std::string htmlShown(std::u16string_view text);

// A table of cells, TAB between cells and LF between rows, the first row the headings,
// each cell escaped with htmlText. A column of figures is set to the right; a row of fewer
// cells than the headings has its last cell span the columns left. The caption, when
// given, is markup already.
std::string htmlTable(std::string_view cells, std::string_view tableClass = {}, std::string_view caption = {});

// Whether a cell reads as a figure ("7.0/100km", "-", "65.8%", "1.83 €") and so stands
// right-aligned under its heading.
bool isFigureCell(std::string_view cell);

}  // namespace odovo::report
