#include "report/ratio_range.h"

#include <cmath>

namespace odovo::report {

double studentT975(int degrees) {
    static constexpr double kTable[] = {12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
                                        2.201,  2.179, 2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086,
                                        2.080,  2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042};
    if (degrees >= 1 && degrees <= 30) return kTable[degrees - 1];
    // Beyond the table the expansion about the normal quantile is good to the third decimal.
    const double z = 1.959963984540054;
    const double v = degrees;
    return z + (z * z * z + z) / (4 * v) + (5 * std::pow(z, 5) + 16 * z * z * z + 3 * z) / (96 * v * v);
}

std::optional<RatioRange> ratioRange(const std::vector<RatioSample>& samples) {
    const std::size_t n = samples.size();
    if (n < 2) return std::nullopt;
    double top = 0.0, bottom = 0.0;
    for (const RatioSample& s : samples) {
        top += s.top;
        bottom += s.bottom;
    }
    if (!(bottom > 0.0)) return std::nullopt;
    RatioRange r;
    r.ratio = top / bottom;
    // The residuals of each sample from the common ratio: their spread is the ratio's.
    double squares = 0.0;
    for (const RatioSample& s : samples) {
        const double residual = s.top - r.ratio * s.bottom;
        squares += residual * residual;
    }
    const double count = static_cast<double>(n);
    r.standardError = std::sqrt(count / (count - 1) * squares) / bottom;
    const double half = studentT975(static_cast<int>(n) - 1) * r.standardError;
    r.low = r.ratio - half;
    r.high = r.ratio + half;
    return r;
}

}  // namespace odovo::report
