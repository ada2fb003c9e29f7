// The quantiles of Student's t distribution, for the ranges the report gives around a
// fitted figure when its spread is estimated from the same few intervals.
#pragma once

namespace odovo::report {

// The upper quantile: the t for which P(T <= t) = probability, with degreesOfFreedom >= 1
// and probability in (0.5, 1).
double studentTQuantile(double probability, int degreesOfFreedom);

}  // namespace odovo::report
