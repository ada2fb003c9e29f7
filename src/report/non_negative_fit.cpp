/*
 * Finds the non-negative coefficients by letting columns in one at a time. The outer loop frees
 * the held coefficient with the steepest gradient; the inner loop solves the free columns without
 * a constraint and, where that goes to zero or below, steps back and holds the blocking ones
 * again. The coefficients stay non-negative after every inner turn, which the next step relies on.
 */
#include "report/non_negative_fit.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace odovo::report {

namespace {

std::vector<Eigen::Index> indicesOf(const std::vector<bool>& free) {
    std::vector<Eigen::Index> indices;
    for (std::size_t j = 0; j < free.size(); ++j) {
        if (free[j]) indices.push_back(static_cast<Eigen::Index>(j));
    }
    return indices;
}

// The unconstrained least squares of b on the free columns; 0 for the others.
Eigen::VectorXd freeSolution(const Eigen::MatrixXd& a, const Eigen::VectorXd& b, const std::vector<bool>& free) {
    const std::vector<Eigen::Index> columns = indicesOf(free);
    Eigen::VectorXd solution = Eigen::VectorXd::Zero(a.cols());
    if (columns.empty()) return solution;
    const Eigen::MatrixXd sub = a(Eigen::all, columns);
    const Eigen::VectorXd part = sub.colPivHouseholderQr().solve(b);
    for (std::size_t i = 0; i < columns.size(); ++i) solution(columns[i]) = part(static_cast<Eigen::Index>(i));
    return solution;
}

}  // namespace

// The matrix needs at least one column, because the tolerance takes a maximum over the columns,
// and as many rows as b has values.
NonNegativeFit nonNegativeLeastSquares(const Eigen::MatrixXd& a, const Eigen::VectorXd& b) {
    const Eigen::Index n = a.cols();
    NonNegativeFit fit{Eigen::VectorXd::Zero(n), std::vector<bool>(static_cast<std::size_t>(n), false)};
    Eigen::VectorXd& x = fit.coefficients;
    std::vector<bool>& free = fit.free;
    // A gradient this small is rounding, not a direction that lowers the residual.
    const double tolerance = 10.0 * std::numeric_limits<double>::epsilon() *
                             a.cwiseAbs().colwise().sum().maxCoeff() * static_cast<double>(std::max(a.rows(), n));
    // A bound against endless swapping through rounding: with 2 columns at most 9 turns, after
    // which the coefficients reached so far are returned.
    for (int outer = 0; outer < 3 * n + 3; ++outer) {
        const Eigen::VectorXd gradient = a.transpose() * (b - a * x);
        Eigen::Index best = -1;
        for (Eigen::Index j = 0; j < n; ++j) {
            if (!free[static_cast<std::size_t>(j)] && gradient(j) > tolerance &&
                (best < 0 || gradient(j) > gradient(best))) {
                best = j;
            }
        }
        // No held coefficient would lower the residual by growing, so the fit is optimal.
        if (best < 0) break;
        free[static_cast<std::size_t>(best)] = true;
        for (int inner = 0; inner <= n; ++inner) {
            const Eigen::VectorXd s = freeSolution(a, b, free);
            // Walk from x towards s until the first free coefficient reaches 0, hold it there.
            double step = 1.0;
            bool blocked = false;
            for (Eigen::Index j = 0; j < n; ++j) {
                if (free[static_cast<std::size_t>(j)] && s(j) <= 0.0) {
                    const double gap = x(j) - s(j);
                    // With x = 2 and s = -1 the gap is 3 and the step 2/3, which lands exactly on
                    // 0. A gap of 0 would divide by zero, so the step is 0.
                    step = std::min(step, gap > 0.0 ? x(j) / gap : 0.0);
                    blocked = true;
                }
            }
            if (!blocked) {
                x = s;
                break;
            }
            x += step * (s - x);
            for (Eigen::Index j = 0; j < n; ++j) {
                // Compared with the tolerance, since rounding can leave the blocking coefficient
                // just beside 0.
                if (free[static_cast<std::size_t>(j)] && x(j) <= tolerance) {
                    free[static_cast<std::size_t>(j)] = false;
                    x(j) = 0.0;
                }
            }
        }
    }
    return fit;
}

}  // namespace odovo::report
