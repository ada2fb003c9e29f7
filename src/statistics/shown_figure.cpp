#include "statistics/shown_figure.h"

#include <cmath>

namespace odovo {

double shownFigure(double value, int decimals) {
    // Half a unit of the last digit printed: the quotient is the double nearest to it, as a
    // literal 0.005 would be.
    const double half = 0.5 / std::pow(10.0, decimals < 0 ? 0 : decimals);
    const double size = std::fabs(value);
    // An exact half rounds to the even digit, 0, only at no decimals: no float or double is
    // an exact half of 0.1, 0.01 or 0.001.
    return size < half || (decimals == 0 && size == half) ? 0.0 : value;
}

float shownFigure(float value, int decimals) {
    return static_cast<float>(shownFigure(static_cast<double>(value), decimals));
}

}  // namespace odovo
