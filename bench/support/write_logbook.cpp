// Writes the consistent logbook of the benchmarks to a file, so that the scripts time the
// very bytes that the benchmark programs load.
//
//     write_logbook ENTRIES PATH
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>

#include "bench/support/bench_logbook.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_logbook ENTRIES PATH\n");
        return 2;
    }
    try {
        const std::string bytes = odovo::bench::consistentLogbook(std::atoi(argv[1]));
        std::ofstream out(argv[2], std::ios::binary);
        if (!(out << bytes) || !out.flush()) {
            std::fprintf(stderr, "write_logbook: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "write_logbook: %s\n", e.what());
        return 1;
    }
    return 0;
}
