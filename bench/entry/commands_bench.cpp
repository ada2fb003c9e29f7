// One insert and one delete on a logbook of 1,000 and of 10,000 entries (the insert up to
// 1,000,000, to show its growth), in the program as
// it runs after its start on the headless device: what the commands do before their message
// box (reading the fields, linking, the save through a flushed temporary file; for delete
// the reload), the statistics pass after it and the repaint of the graph area. Each insert is taken out again and each delete put back
// outside the timing, so that every iteration meets the same logbook.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "app_state/app_state.h"
#include "display/main_window_paint.h"
#include "entry/entry_bar.h"
#include "entry/logbook_commands.h"
#include "logbook/logbook_reader.h"
#include "logbook/logbook_writer.h"
#include "platform/controls/common_controls.h"
#include "platform/backend/headless/headless.h"
#include "platform/device/device.h"
#include "platform/files/files.h"
#include "platform/host/heap_policy.h"
#include "platform/registry/registry.h"
#include "app_resources/dialogs.h"
#include "app_resources/resources.h"
#include "shell/startup.h"
#include "statistics/statistics.h"
#include "bench/support/bench_logbook.h"

namespace {

namespace fs = std::filesystem;
using namespace ce;

HINSTANCE const kInstance = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x10000});

fs::path benchFolder() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / ("odovo-entry-bench-" + std::to_string(::getpid()));
        fs::create_directories(path);
        host::KeepFreedHeapMemory();  // as the device host does
        return path;
    }();
    return folder;
}

void writeLogbook(const fs::path& path, int entries) {
    std::ofstream(path, std::ios::binary) << odovo::bench::consistentLogbook(entries);
}

// The program as it runs after its start, on the headless device, with the logbook loaded.
class Program {
public:
    explicit Program(int entries) {
        SetObjectStoreRoot(benchFolder());
        writeLogbook(benchFolder() / "Odovo.txt", entries);
        static const bool registered = [] {
            odovo::registerResources();
            LoadRegistry();
            return true;
        }();
        (void)registered;
        backend.setCloseWhenDone(false);
        device::Start(backend);
        started = odovo::startProgram(app, prompts, kInstance, SW_SHOW) == odovo::StartResult::Running;
        device::RunUntilIdle();
    }
    ~Program() {
        DestroyWindow(app.handles.mainWindow);
        device::Stop();
        UnregisterClassW(u"Odovo", kInstance);
    }
    bool clean() const { return started && prompts.messages == 0; }

    backend::HeadlessBackend backend;
    odovo::AppState app;
    odovo::bench::QuietPrompts prompts;
    bool started = false;
};

// A fill-up in the middle of the list: the link walks half of it back from the tail. Past
// 30,000 entries the middle's reading has more than the seven digits that the field
// takes, so larger logbooks get it after the 15,000th entry, further back from the tail.
void BM_Insert(benchmark::State& run) {
    const int entries = static_cast<int>(run.range(0));
    Program program(entries);
    odovo::AppState& app = program.app;
    const odovo::LogEntry* middle = app.model.book.logbook.entryAt(std::min(entries / 2, 15000));
    const std::string digits = std::to_string(middle->odometer);
    const std::u16string reading(digits.begin(), digits.end());
    SetDlgItemTextW(app.handles.entryBar, odovo::IDC_ODOMETER, reading.c_str());
    SetDlgItemTextW(app.handles.entryBar, odovo::IDC_PRICE, u"45,30");
    SetDlgItemTextW(app.handles.entryBar, odovo::IDC_VOLUME, u"38.456");
    SetDlgItemTextW(app.handles.entryBar, odovo::IDC_CATEGORY, u"gas");
    for (auto _ : run) {
        if (!odovo::storeTypedEntry(app.model, app.handles, program.prompts)) {
            run.SkipWithError("the insert was not stored");
            break;
        }
        odovo::computeStatistics(app.model.book, app.model.statistics, app.model.statisticsText);
        odovo::paintMainWindow(app, true);  // as the window procedure does after every command
        run.PauseTiming();
        app.model.book.logbook.unlink(app.model.book.logbook.selected);
        run.ResumeTiming();
    }
    if (!program.clean() || app.model.book.logbook.count != entries) run.SkipWithError("messages were shown");
}

// The entry in the middle: save, reload of the whole file, statistics.
void BM_Delete(benchmark::State& run) {
    const int entries = static_cast<int>(run.range(0));
    Program program(entries);
    odovo::AppState& app = program.app;
    odovo::Logbook& logbook = app.model.book.logbook;
    for (auto _ : run) {
        run.PauseTiming();
        logbook.selected = logbook.entryAt(entries / 2);
        const odovo::LogEntry removed = *logbook.selected;
        run.ResumeTiming();
        if (!odovo::removeSelectedEntry(app.model, program.prompts)) {
            run.SkipWithError("the delete was not stored");
            break;
        }
        odovo::computeStatistics(app.model.book, app.model.statistics, app.model.statisticsText);
        odovo::paintMainWindow(app, true);
        run.PauseTiming();
        auto back = std::make_unique<odovo::LogEntry>(removed);
        back->next = back->prev = nullptr;
        logbook.insertByOdometer(std::move(back));
        odovo::SaveLogbook(app.model.book, program.prompts);
        run.ResumeTiming();
    }
    if (!program.clean() || logbook.count != entries) run.SkipWithError("messages were shown");
}

BENCHMARK(BM_Insert)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
