/*
 * Turns figures and periods into table text, each number rounded by shownFigure before it is
 * printed and a missing one replaced by the caller's text.
 */
#include "report/period_cells.h"

#include <cstdio>

#include "statistics/shown_figure.h"

namespace odovo::report {

std::string figureText(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, shownFigure(value, decimals));
    return text;
}

std::string figureTextOr(const std::optional<double>& value, int decimals, const char* none) {
    return value ? figureText(*value, decimals) : none;
}

std::string periodLabel(const Period& p, char separator) {
    char text[16];
    // Month 0 marks a whole year: 2025 with month 3 gives "2025-03".
    if (p.month == 0) {
        std::snprintf(text, sizeof text, "%04u", p.year);
    } else {
        std::snprintf(text, sizeof text, "%04u%c%02u", p.year, separator, p.month);
    }
    return text;
}

}  // namespace odovo::report
