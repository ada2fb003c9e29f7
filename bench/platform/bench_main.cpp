// Prints the cold start-up figure first (it can be taken only once per process), then runs
// the benchmarks.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "startup_bench.h"

int main(int argc, char** argv) {
    const double coldUs = ColdStartToFirstFrameMicroseconds();
    std::printf("Cold start to first frame (headless, fonts loaded on the way): %.0f us\n", coldUs);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return coldUs < 0 ? 1 : 0;
}
