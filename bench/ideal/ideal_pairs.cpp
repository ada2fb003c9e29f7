// The load with statistics against the ideal loader, at 100,000 and 1,000,000 entries, and
// the save against one write, fsync, rename and fsync of the folder of the same bytes, at
// 100,000 entries: each pair timed one right after the other, the order swapped every
// pair. Prints the min and median of the pairs' ratios last. Argument: pairs (default 31,
// what a save's figure needs; 15 are enough for the loads), then "save" to time the save
// alone, so that its series can be repeated while the machine's storage is quiet.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "bench/support/bench_logbook.h"
#include "bench/support/paired_runs.h"
#include "ideal_loader.h"
#include "logbook/logbook_reader.h"
#include "logbook/logbook_writer.h"
#include "platform/files/files.h"
#include "platform/host/heap_policy.h"
#include "app_resources/message_texts.h"
#include "statistics/statistics.h"

namespace {

namespace fs = std::filesystem;
using odovo::bench::PairedFigures;

struct Row {
    std::string measure;
    int entries;
    PairedFigures figures;
    double target;
};

// The floor of a save: the bytes written to a new file with one write, synced, renamed
// over the old one, and the folder synced so that the rename lasts.
bool writeSyncRename(const fs::path& folder, const std::string& bytes) {
    const std::string temporary = (folder / "floor.tmp").string();
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    bool done = file >= 0 && ::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                ::fsync(file) == 0;
    if (file >= 0) ::close(file);
    done = done && std::rename(temporary.c_str(), (folder / "floor.txt").c_str()) == 0;
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    done = done && directory >= 0 && ::fsync(directory) == 0;
    if (directory >= 0) ::close(directory);
    return done;
}

}  // namespace

int main(int argc, char** argv) {
    ce::host::KeepFreedHeapMemory();  // the heap policy the program runs with on its host
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 31;
    const bool saveOnly = argc > 2 && std::string(argv[2]) == "save";
    const fs::path folder = fs::temp_directory_path() / ("odovo-pairs-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    ce::SetObjectStoreRoot(folder);
    odovo::registerStringTable();
    bool clean = true;
    std::vector<Row> rows;

    for (int entries : {100000, 1000000}) {
        const std::string name = "logbook" + std::to_string(entries) + ".txt";
        std::ofstream(folder / name, std::ios::binary) << odovo::bench::consistentLogbook(entries);
        odovo::LogbookState state;
        state.logbookPath.assign(u"\\" + std::u16string(name.begin(), name.end()));
        odovo::bench::QuietPrompts prompts;
        odovo::LogStatistics statistics;
        odovo::StatisticsText text;
        std::vector<char> buffer;
        std::vector<odovo::bench::IdealInterval> array;
        std::optional<odovo::bench::IdealResult> ideal;
        const std::string path = (folder / name).string();
        if (saveOnly && entries != 100000) break;
        const auto load = [&] {
            odovo::LoadLogbook(state, prompts);
            odovo::computeStatistics(state, statistics, text);
        };
        const auto idealRun = [&] { ideal = odovo::bench::idealLoad(path, buffer, array); };
        if (saveOnly) {
            load();
            idealRun();
        } else {
            rows.push_back({"load+statistics / ideal loader", entries, odovo::bench::pairedRuns(pairs, load, idealRun), 1.2});
        }
        clean = clean && prompts.messages == 0 && ideal && ideal->count == state.logbook.count &&
                ideal->statistics.priceSumAll == statistics.priceSumAll;

        if (entries == 100000) {
            state.logbookPath.assign(u"\\saved.txt");
            clean = clean && odovo::SaveLogbook(state, prompts);
            std::ifstream in(folder / "saved.txt", std::ios::binary);
            const std::string bytes(std::istreambuf_iterator<char>(in), {});
            rows.push_back({"save / write+fsync+rename+fsync", entries,
                            odovo::bench::pairedRuns(
                                pairs, [&] { clean = odovo::SaveLogbook(state, prompts) && clean; },
                                [&] { clean = writeSyncRename(folder, bytes) && clean; }),
                            1.3});
        }
    }
    fs::remove_all(folder);
    if (!clean) {
        std::fprintf(stderr, "a run failed or the results differ\n");
        return 1;
    }
    std::printf("\n%d interleaved pairs each (order swapped every pair)\n", pairs);
    std::printf("%-34s %8s %11s %11s %9s %9s %7s\n", "measure", "entries", "first", "second", "min", "median",
                "target");
    for (const Row& r : rows) {
        std::printf("%-34s %8d %8.2f ms %8.2f ms %8.2fx %8.2fx %6.1fx\n", r.measure.c_str(), r.entries,
                    r.figures.firstMs, r.figures.secondMs, r.figures.minRatio, r.figures.medianRatio, r.target);
    }
    return 0;
}
