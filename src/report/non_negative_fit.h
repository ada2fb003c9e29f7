// Least squares with coefficients that may not be negative: min |A x - b| over x >= 0,
// by the active-set method of Lawson and Hanson over Eigen's pivoted QR.
#pragma once

#include <Eigen/Dense>
#include <vector>

namespace odovo::report {

struct NonNegativeFit {
    Eigen::VectorXd coefficients;
    // Whether each coefficient is free (the passive set, positive) rather than held at 0;
    // the free ones are the unconstrained least squares of b on their own columns.
    std::vector<bool> free;
};

NonNegativeFit nonNegativeLeastSquares(const Eigen::MatrixXd& a, const Eigen::VectorXd& b);

}  // namespace odovo::report
