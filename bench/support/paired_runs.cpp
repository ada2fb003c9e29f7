/*
 * Runs two commands alternately and reduces their times to ratios and medians. An untimed run of
 * each comes first, so that one-time costs stay out of the first pair. The ratios are formed pair
 * by pair and only then sorted.
 */
#include "bench/support/paired_runs.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace odovo::bench {

namespace {

double millisecondsOf(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's order alone. Needs at least one value; 1, 2, 3, 4
// give 2.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

PairedFigures pairedRuns(int pairs, const std::function<void()>& first, const std::function<void()>& second) {
    first();  // warm both: caches, page cache, allocator
    second();
    std::vector<double> ratios, firsts, seconds;
    for (int i = 0; i < pairs; ++i) {
        double a = 0, b = 0;
        if (i % 2 == 0) {
            a = millisecondsOf(first);
            b = millisecondsOf(second);
        } else {
            b = millisecondsOf(second);
            a = millisecondsOf(first);
        }
        ratios.push_back(a / b);
        firsts.push_back(a);
        seconds.push_back(b);
    }
    return {*std::min_element(ratios.begin(), ratios.end()), median(ratios), median(firsts), median(seconds)};
}

}  // namespace odovo::bench
