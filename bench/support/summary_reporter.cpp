/*
 * Notes each successful run's time by benchmark name, then lets the console reporter print as
 * usual. Medians and single runs are stored apart, so a lookup does not depend on which was
 * reported last.
 */
#include "bench/support/summary_reporter.h"

namespace odovo::bench {

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        const std::string name = run.run_name.str();
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
            medians_[name] = run.GetAdjustedRealTime();
        } else if (run.run_type == Run::RT_Iteration) {
            singles_[name] = run.GetAdjustedRealTime();
        }
    }
    // Failed runs are skipped above but still printed here.
    ConsoleReporter::ReportRuns(runs);
}

double SummaryReporter::time(const std::string& name) const {
    for (const auto* times : {&medians_, &singles_}) {
        if (const auto found = times->find(name); found != times->end()) return found->second;
    }
    return 0.0;
}

}  // namespace odovo::bench
