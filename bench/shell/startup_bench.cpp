// odovo's start-up to its first presented frame on the headless backend, with a logbook of
// 10,000 entries: the whole start-up sequence (window, bars, settings, load, statistics,
// entry bar, toolbar) and the first paint. Measured once cold (the first start of the
// process, which loads the fonts) and then warm, at 100,000 and 1,000,000 entries too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <malloc.h>
#include <unistd.h>

#include "platform/backend/headless/headless.h"
#include "platform/device/device.h"
#include "platform/files/files.h"
#include "platform/host/heap_policy.h"
#include "platform/registry/registry.h"
#include "app_resources/resources.h"
#include "shell/startup.h"
#include "bench/support/bench_logbook.h"

namespace {

namespace fs = std::filesystem;

ce::HINSTANCE const kInstance = reinterpret_cast<ce::HINSTANCE>(std::uintptr_t{0x10000});
constexpr int kEntries = 10000;  // the cold start's, and the first of the warm ones

// The object store with "\Odovo.txt" of the given size: rising readings, fill-ups with
// an oil change or a wash between them now and then.
void prepareStore(int entries) {
    static const fs::path root = [] {
        const fs::path path = fs::temp_directory_path() / ("odovo-shell-bench-" + std::to_string(::getpid()));
        fs::create_directories(path);
        ce::SetObjectStoreRoot(path);
        odovo::registerResources();
        ce::LoadRegistry();
        return path;
    }();
    static int written = 0;
    if (written == entries) return;
    std::ofstream(root / "Odovo.txt", std::ios::binary) << odovo::bench::consistentLogbook(entries);
    written = entries;
}

// One start; true when the program showed its window, loaded every entry and presented.
bool startToFirstFrame(ce::backend::HeadlessBackend& backend, odovo::AppState& app, odovo::bench::QuietPrompts& prompts,
                       int entries) {
    ce::device::Start(backend);
    const bool running = odovo::startProgram(app, prompts, kInstance, ce::SW_SHOW) == odovo::StartResult::Running;
    ce::device::RunUntilIdle();
    return running && prompts.messages == 0 && app.model.book.logbook.count == entries && backend.presentCount() >= 1;
}

void stop(odovo::AppState& app) {
    ce::DestroyWindow(app.handles.mainWindow);
    ce::device::Stop();
    ce::UnregisterClassW(u"Odovo", kInstance);
}

// freshMemory: the heap hands every freed page back before each start, so that the start
// faults its memory in as a new process does. Otherwise a list of up to 64 MiB reuses the
// pages of the last start and a larger one has part of them faulted in again, which makes
// the largest logbook look slower per entry than it is.
void startsToFirstFrame(benchmark::State& state, bool freshMemory) {
    const int entries = static_cast<int>(state.range(0));
    prepareStore(entries);
    for (auto _ : state) {
        ce::backend::HeadlessBackend backend;
        backend.setCloseWhenDone(false);
        odovo::bench::QuietPrompts prompts;
        auto app = std::make_unique<odovo::AppState>();
        if (!startToFirstFrame(backend, *app, prompts, entries)) state.SkipWithError("the program did not start cleanly");
        state.PauseTiming();
        stop(*app);
        app.reset();
        if (freshMemory) ::malloc_trim(0);
        state.ResumeTiming();
    }
}

void BM_OdovoStartToFirstFrame(benchmark::State& state) { startsToFirstFrame(state, false); }
void BM_OdovoStartToFirstFrameFreshMemory(benchmark::State& state) { startsToFirstFrame(state, true); }
// At 100,000 and 1,000,000 entries too, to show that the start grows with the logbook
// and no faster.
BENCHMARK(BM_OdovoStartToFirstFrame)->Arg(kEntries)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OdovoStartToFirstFrameFreshMemory)->Arg(kEntries)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

double coldStartMilliseconds() {
    prepareStore(kEntries);
    ce::backend::HeadlessBackend backend;
    backend.setCloseWhenDone(false);
    odovo::bench::QuietPrompts prompts;
    auto app = std::make_unique<odovo::AppState>();
    const auto start = std::chrono::steady_clock::now();
    const bool started = startToFirstFrame(backend, *app, prompts, kEntries);
    const auto end = std::chrono::steady_clock::now();
    stop(*app);
    return started ? std::chrono::duration<double, std::milli>(end - start).count() : -1.0;
}

}  // namespace

int main(int argc, char** argv) {
    ce::host::KeepFreedHeapMemory();
    const double coldMs = coldStartMilliseconds();
    std::printf("odovo cold start to first frame, %d entries (fonts loaded on the way): %.2f ms\n", kEntries, coldMs);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return coldMs < 0 ? 1 : 0;
}
