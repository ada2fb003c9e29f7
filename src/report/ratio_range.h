// How sure an average of sums is: for the ratio Σ top / Σ bottom over n samples, its
// standard error and a 95 % range from Student's t with n - 1 degrees of freedom. A formula,
// no resampling, so the same logbook always gives the same range.
#pragma once

#include <optional>
#include <vector>

namespace odovo::report {

struct RatioSample {
    double top = 0.0;     // a volume or a price
    double bottom = 0.0;  // a distance
};

struct RatioRange {
    double ratio = 0.0;
    double standardError = 0.0;
    double low = 0.0;
    double high = 0.0;
};

// Needs two samples and a positive Σ bottom.
std::optional<RatioRange> ratioRange(const std::vector<RatioSample>& samples);

// Student's t quantile of 97.5 % for the given degrees of freedom (from 1).
double studentT975(int degrees);

}  // namespace odovo::report
