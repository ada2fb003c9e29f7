// The texts and numbers of the statement's charts as they go into HTML and inline SVG:
// escaped so that a category or unit shows as written, shortened to a width the chart has
// room for, and coordinates short enough to keep the page small.
#pragma once

#include <string>
#include <string_view>

namespace odovo::report {

// UTF-8 for element text and quoted attribute values: &, <, >, " and ' escaped; controls
// shown as the text report shows them; what HTML still does not allow in its text
// (noncharacters, lone surrogates) becomes U+FFFD, so that the page still parses.
std::string markupText(std::u16string_view text);
std::string markupText(std::string_view ascii);  // the charts' own words

// A width the text surely fits in at this font size in a sans-serif face: no glyph of the
// common faces is wider than 0.62 em on average over a word.
double textWidth(std::u16string_view text, double fontSize);

// The text cut to fit the width, an ellipsis in place of what was cut.
std::u16string clippedText(std::u16string_view text, double width, double fontSize);

// A coordinate with at most two decimals, no trailing zeros: "12", "3.5", "-0.25".
std::string svgNumber(double value);

}  // namespace odovo::report
