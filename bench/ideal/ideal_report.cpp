// The ideal loader as a whole process, the floor of odovo-report's text report: loads the
// logbook named and prints its count and sums. Exit status 1 for a logbook it cannot read.
#include <cstdio>
#include <string>
#include <vector>

#include "ideal_loader.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::vector<char> buffer;
    std::vector<odovo::bench::IdealInterval> intervals;
    const auto result = odovo::bench::idealLoad(argv[1], buffer, intervals);
    if (!result) return 1;
    const odovo::LogStatistics& s = result->statistics;
    std::printf("entries %d\nfill-ups %d\ndays %d\ndistance %d\naverage interval %d\n"
                "price of all %.2f\nprice counted %.2f\nvolume %.2f\nconsumption %.2f %.2f %.2f\n"
                "cost per distance %.3f %.3f %.3f\n",
                result->count, s.trackedCount, s.daysSum, s.distanceSum, s.averageInterval, s.priceSumAll,
                s.priceSumCounted, s.volumeSum, s.minConsumption, s.averageConsumption, s.maxConsumption,
                s.minCostPerDistance, s.averageCostPerDistance, s.maxCostPerDistance);
    return 0;
}
