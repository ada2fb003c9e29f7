#include "report/student_t.h"

#include <cmath>

namespace odovo::report {

namespace {

// The continued fraction of the regularised incomplete beta function, evaluated by the
// modified Lentz method; converges quickly for x < (a + 1) / (a + b + 2).
double betaFraction(double a, double b, double x) {
    constexpr double tiny = 1e-300;
    double c = 1.0;
    double d = 1.0 - (a + b) * x / (a + 1.0);
    d = 1.0 / (std::fabs(d) < tiny ? tiny : d);
    double result = d;
    for (int m = 1; m <= 300; ++m) {
        for (int half = 0; half < 2; ++half) {
            const double numerator = half == 0 ? m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m))
                                               : -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1));
            d = 1.0 + numerator * d;
            d = 1.0 / (std::fabs(d) < tiny ? tiny : d);
            c = 1.0 + numerator / c;
            if (std::fabs(c) < tiny) c = tiny;
            result *= c * d;
            if (half == 1 && std::fabs(c * d - 1.0) < 1e-15) return result;
        }
    }
    return result;
}

double regularisedBeta(double a, double b, double x) {
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    const double front = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) +
                                  b * std::log1p(-x));
    if (x < (a + 1.0) / (a + b + 2.0)) return front * betaFraction(a, b, x) / a;
    return 1.0 - front * betaFraction(b, a, 1.0 - x) / b;
}

// P(T > t) for t >= 0.
double upperTail(double t, double df) { return 0.5 * regularisedBeta(df / 2.0, 0.5, df / (df + t * t)); }

}  // namespace

double studentTQuantile(double probability, int degreesOfFreedom) {
    const double df = degreesOfFreedom;
    const double tail = 1.0 - probability;
    // The tail falls as t grows: bisect on a bracket doubled until it holds the quantile.
    double low = 0.0;
    double high = 1.0;
    while (upperTail(high, df) > tail) high *= 2.0;
    for (int i = 0; i < 200 && high - low > 1e-12 * high; ++i) {
        const double middle = 0.5 * (low + high);
        (upperTail(middle, df) > tail ? low : high) = middle;
    }
    return 0.5 * (low + high);
}

}  // namespace odovo::report
