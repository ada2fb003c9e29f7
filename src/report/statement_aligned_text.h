// A section of the text report, as it prints it, made into the page's markup: the tables
// it aligns into columns become tables again, each line of another text a line of its own.
// For the sections whose cells the page cannot have otherwise, so that it shows their very
// words and numbers.
#pragma once

#include <string>
#include <string_view>

namespace odovo::report {

// text: lines of UTF-8 ending in LF. A line at the left margin that ends in ":" and is
// followed by an indented line of two cells or more starts a table, that line its
// headings; the rows after it are the indented lines whose first cell is followed by a gap
// of two spaces at the second heading's column. A row with fewer cells, or whose last cell
// runs past its column, has its last cell span the columns left. Every other line stays a
// line of text: what the page cannot read as a table is still shown, word for word.
std::string alignedTextHtml(std::string_view text);

}  // namespace odovo::report
