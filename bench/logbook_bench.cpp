// Load + statistics and save of large logbooks, against the floor: reading the same file
// with plain host I/O and splitting it into lines. A summary of the ratios closes the run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "logbook/entry_line.h"
#include "logbook/logbook_prompts.h"
#include "logbook/logbook_reader.h"
#include "logbook/logbook_writer.h"
#include "platform/files/files.h"
#include "platform/host/heap_policy.h"
#include "app_resources/message_texts.h"
#include "statistics/statistics.h"
#include "bench/support/bench_logbook.h"
#include "bench/support/summary_reporter.h"

namespace {

namespace fs = std::filesystem;

const fs::path& benchFolder() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / ("odovo-bench-" + std::to_string(::getpid()));
        fs::create_directories(path);
        ce::SetObjectStoreRoot(path);
        odovo::registerStringTable();
        return path;
    }();
    return folder;
}

std::string logbookName(int entries) { return "bench" + std::to_string(entries) + ".txt"; }

// The device path of a file in the root; the names here are ASCII.
std::u16string devicePath(const std::string& name) { return u"\\" + std::u16string(name.begin(), name.end()); }

void writeLogbook(int entries) {
    const fs::path path = benchFolder() / logbookName(entries);
    if (fs::exists(path)) return;
    std::ofstream(path, std::ios::binary) << odovo::bench::consistentLogbook(entries);
}

void prepare(odovo::LogbookState& state, int entries) {
    writeLogbook(entries);
    state.logbookPath.assign(devicePath(logbookName(entries)));
    state.caption.assign(u"bench");
}

// Prepared and loaded, for the benchmarks of what a save does with the list.
void prepareLoaded(odovo::LogbookState& state, int entries) {
    prepare(state, entries);
    odovo::bench::QuietPrompts prompts;
    odovo::LoadLogbook(state, prompts);
}

void BM_LoadAndStatistics(benchmark::State& run) {
    const int entries = static_cast<int>(run.range(0));
    odovo::LogbookState state;
    prepare(state, entries);
    odovo::bench::QuietPrompts prompts;
    odovo::LogStatistics statistics;
    odovo::StatisticsText text;
    for (auto _ : run) {
        odovo::LoadLogbook(state, prompts);
        odovo::computeStatistics(state, statistics, text);
        benchmark::DoNotOptimize(statistics);
    }
    if (prompts.messages != 0 || state.logbook.count != entries) {
        run.SkipWithError("the logbook did not load cleanly");
    }
    run.SetItemsProcessed(run.iterations() * entries);
}

void BM_Save(benchmark::State& run) {
    const int entries = static_cast<int>(run.range(0));
    odovo::LogbookState state;
    prepareLoaded(state, entries);
    odovo::bench::QuietPrompts prompts;
    // Save to a copy, so that the loads keep reading the original.
    state.logbookPath.assign(devicePath("saved.txt"));
    for (auto _ : run) {
        if (!odovo::SaveLogbook(state, prompts)) {
            run.SkipWithError("save failed");
            break;
        }
    }
    run.SetItemsProcessed(run.iterations() * entries);
}

// The CPU part of a save alone: every entry's line formatted into one reused buffer, as
// the save formats them, without hashing or writing.
void BM_FormatLines(benchmark::State& run) {
    const int entries = static_cast<int>(run.range(0));
    odovo::LogbookState state;
    prepareLoaded(state, entries);
    const odovo::EntryLineFormat format = odovo::loadEntryLineFormat();
    std::vector<char> buffer(static_cast<std::size_t>(entries + 1) * odovo::kEntryLineCapacity);
    for (auto _ : run) {
        odovo::EntryLineFormatter formatter(format);
        char* out = buffer.data();
        for (const odovo::LogEntry* entry = state.logbook.head; entry != nullptr; entry = entry->next) {
            out += formatter.format(*entry, out);
        }
        benchmark::DoNotOptimize(out);
    }
    run.SetItemsProcessed(run.iterations() * entries);
}

// The floor of a save: the bytes a save writes, written with one write(2) to a new file,
// synced with one fsync and renamed over the old one.
void BM_WriteAndSyncFloor(benchmark::State& run) {
    const int entries = static_cast<int>(run.range(0));
    odovo::LogbookState state;
    prepareLoaded(state, entries);
    odovo::bench::QuietPrompts prompts;
    state.logbookPath.assign(devicePath("floor-source.txt"));
    if (!odovo::SaveLogbook(state, prompts)) {
        run.SkipWithError("save failed");
        return;
    }
    std::ifstream in(benchFolder() / "floor-source.txt", std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    const std::string temporary = (benchFolder() / "floor.tmp").string();
    const std::string target = (benchFolder() / "floor.txt").string();
    for (auto _ : run) {
        const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const bool written = file >= 0 && ::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                             ::fsync(file) == 0;
        if (file >= 0) ::close(file);
        if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
            run.SkipWithError("write failed");
            break;
        }
    }
    run.SetItemsProcessed(run.iterations() * entries);
}

// The floor: the whole file read with the host's stdio and split into lines.
void BM_ReadAndSplitFloor(benchmark::State& run) {
    const int entries = static_cast<int>(run.range(0));
    writeLogbook(entries);
    const fs::path path = benchFolder() / logbookName(entries);
    std::vector<char> bytes;
    std::vector<std::string_view> lines;
    for (auto _ : run) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        bytes.resize(static_cast<std::size_t>(fs::file_size(path)));
        const std::size_t size = std::fread(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        lines.clear();
        std::string_view rest(bytes.data(), size);
        for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos;) {
            lines.push_back(rest.substr(0, end));
            rest.remove_prefix(end + 1);
        }
        benchmark::DoNotOptimize(lines.data());
    }
    run.SetItemsProcessed(run.iterations() * entries);
}

// The floor as plain C++ code usually reads lines: a file stream and getline.
void BM_GetlineFloor(benchmark::State& run) {
    const int entries = static_cast<int>(run.range(0));
    writeLogbook(entries);
    const fs::path path = benchFolder() / logbookName(entries);
    std::string line;
    for (auto _ : run) {
        std::ifstream in(path, std::ios::binary);
        std::size_t lines = 0;
        while (std::getline(in, line)) ++lines;
        benchmark::DoNotOptimize(lines);
    }
    run.SetItemsProcessed(run.iterations() * entries);
}

BENCHMARK(BM_LoadAndStatistics)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatLines)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAndSyncFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSplitFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetlineFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ce::host::KeepFreedHeapMemory();  // the heap policy the program runs with on its host
    benchmark::Initialize(&argc, argv);
    odovo::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Two floors: the whole file read at once and split at each LF (the fastest plain host
    // I/O), and a file stream read with getline (the plain way to read lines). Each ratio
    // is the time of load + statistics divided by that floor's time.
    // The last columns: the save against its floor, the bytes written with one fsync.
    std::printf("\nLoad + statistics against the floors (ratio = load+stats time / floor time; targets 5x, then 3x,\n"
                "of read+split), and the save against one write and one fsync of its bytes (target 2x)\n");
    std::printf("%-8s %12s %10s %12s %8s %12s %8s %12s %12s %8s\n", "entries", "load+stats",
                "per entry", "read+split", "ratio", "getline", "ratio", "save", "write+sync", "ratio");
    for (int entries : {1000, 10000, 100000}) {
        std::string n = "/";
        n += std::to_string(entries);  // not "/" + ...: GCC 12 warns falsely about that at -O3
        auto time = [&](const char* name) { return reporter.time(name + n); };  // ms, as every benchmark here
        const double load = time("BM_LoadAndStatistics");
        const double split = time("BM_ReadAndSplitFloor");
        const double getline = time("BM_GetlineFloor");
        if (load == 0.0 || split == 0.0 || getline == 0.0) continue;
        const double save = time("BM_Save");
        const double sync = time("BM_WriteAndSyncFloor");
        std::printf("%-8d %9.3f ms %7.0f ns %9.3f ms %7.1fx %9.3f ms %7.1fx %9.3f ms %9.3f ms %7.1fx\n",
                    entries, load, load * 1e6 / entries, split, load / split, getline, load / getline, save,
                    sync, sync > 0.0 ? save / sync : 0.0);
    }
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(benchFolder(), ignored);
    return 0;
}
