// A console reporter that also keeps the time of every benchmark for the summary a program
// prints last. With --benchmark_repetitions the median of the repetitions stands for a
// benchmark, as a busy machine makes single runs scatter.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace odovo::bench {

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // In the benchmark's own unit; 0 when the benchmark did not run.
    double time(const std::string& name) const;

private:
    std::map<std::string, double> medians_;
    std::map<std::string, double> singles_;
};

}  // namespace odovo::bench
