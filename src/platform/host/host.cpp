// Index: messages / opening the backend / RunHost.
#include "platform/host/host.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/backend/headless/png.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/device/device.h"
#include "platform/files/files.h"
#include "platform/files/host_read.h"
#include "platform/host/heap_policy.h"
#include "platform/host/host_options.h"
#include "platform/host/record_file.h"
#include "platform/host/single_instance.h"
#include "platform/host/store_root.h"
#include "platform/registry/registry.h"
#include "platform/window/peers.h"
#include "platform/window/window.h"

namespace ce::host {

namespace {

// The one module the stand-in runs. Any non-null value serves: nothing looks inside it.
HINSTANCE const kProgramInstance = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x00010000});

constexpr int kExitBadCommandLine = 2;
constexpr int kExitCannotRun = 1;

// The name stands before each message and is also the window's title. It falls back to a fixed
// name when the system passes no program name or an empty one.
std::string baseName(const char* argv0) {
    if (argv0 == nullptr || *argv0 == '\0') return "odovo";
    return std::filesystem::path(argv0).filename().string();
}

void complain(const std::string& program, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
}

struct OpenedBackend {
    std::unique_ptr<backend::Backend> backend;
    backend::HeadlessBackend* headless = nullptr;  // the same object, when headless
    std::string note;  // one line for the user when the window cannot be what was asked
};

// Reads and parses the script, if any: a bad one is a bad command line, found before
// anything is created.
Result<std::vector<backend::ScriptStep>> loadScript(const HostOptions& options) {
    if (options.script.empty()) return std::vector<backend::ScriptStep>{};
    std::string text;
    const ce::HostRead read = ce::ReadHostFile(options.script, text);
    if (read.result != ce::HostReadResult::Read) return Failure{ce::DescribeHostRead(read, "the script " + options.script)};
    auto steps = backend::ParseScript(text);
    if (!steps) return Failure{options.script + ": " + steps.error()};
    return steps;
}

OpenedBackend openHeadless(std::vector<backend::ScriptStep> steps) {
    OpenedBackend opened;
    // The final screenshot is the host's to write, when the program has ended (see RunHost).
    auto headless = std::make_unique<backend::HeadlessBackend>(std::move(steps));
    // Taken before the move, which leaves the local pointer null. The object itself stays where it
    // is, so the address remains good.
    opened.headless = headless.get();
    opened.backend = std::move(headless);
    return opened;
}

Result<OpenedBackend> openWindow(const HostOptions& options, const std::string& title) {
    backend::SdlOptions sdl;
    sdl.title = title;
    sdl.frameWidth = device::kScreenWidth;
    sdl.frameHeight = device::kFrameHeight;
    sdl.scale = options.scale;
    auto window = backend::SdlBackend::Open(sdl);
    if (!window) return Failure{window.error() + " (use --headless to run without a window)"};
    OpenedBackend opened;
    opened.note = (*window)->placementNote();
    opened.backend = std::move(*window);
    return opened;
}

// The window manager asks the store's other processes for as long as this run lasts.
class PeersAttached {
public:
    explicit PeersAttached(wm::Peers& peers) { wm::SetPeers(&peers); }
    ~PeersAttached() { wm::SetPeers(nullptr); }
    PeersAttached(const PeersAttached&) = delete;
    PeersAttached& operator=(const PeersAttached&) = delete;
};

}  // namespace

int RunHost(int argc, char** argv, ProgramMain programMain, std::string_view version) {
    KeepFreedHeapMemory();
    const std::string program = baseName(argc > 0 ? argv[0] : nullptr);
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const Result<HostOptions> parsed = ParseHostOptions(args);
    if (!parsed) {
        complain(program, parsed.error() + " (see --help)");
        return kExitBadCommandLine;
    }
    const HostOptions& options = *parsed;
    if (options.help) {
        std::fputs(HostUsage(program).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        const std::string line = version.empty() ? program : program + " " + std::string(version);
        return std::printf("%s\n", line.c_str()) > 0 && std::fflush(stdout) == 0 ? 0 : kExitCannotRun;
    }

    auto script = loadScript(options);
    if (!script) {
        complain(program, script.error());
        return kExitBadCommandLine;
    }

    const auto chosen = ChooseStoreRoot(options.root, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!chosen) {
        complain(program, "no folder for the object store: HOME is not set (use --root DIR)");
        return kExitCannotRun;
    }
    const auto root = PrepareStoreRoot(*chosen);
    if (!root) {
        complain(program, root.error());
        return kExitCannotRun;
    }
    SetObjectStoreRoot(*root);
    // Before anything of the program runs: a second start must know at once that it is one.
    SingleInstance instance(*root);
    if (!instance.warning().empty()) complain(program, instance.warning());
    const PeersAttached attached(instance);
    LoadRegistry();
    if (!RegistryLoadWarning().empty()) complain(program, RegistryLoadWarning());

    // Opened before the window and the program: a run that cannot be recorded is not made.
    std::unique_ptr<RecordFile> record;
    if (!options.record.empty()) {
        auto opened = RecordFile::Open(options.record);
        if (!opened) {
            complain(program, opened.error());
            return kExitCannotRun;
        }
        record = std::move(*opened);
    }

    auto result = options.headless ? Result<OpenedBackend>(openHeadless(std::move(*script))) : openWindow(options, program);
    if (!result) {
        complain(program, result.error());
        return kExitCannotRun;
    }
    OpenedBackend& opened = *result;
    if (!opened.note.empty()) complain(program, opened.note);

    backend::Backend* backend = opened.backend.get();
    instance.setWake([backend] { backend->interruptWait(); });
    device::Start(*opened.backend);
    if (record) record->start();
    int exitCode = programMain(kProgramInstance, SW_SHOW);
    std::vector<std::string> failures;
    if (record) {
        if (const Status finished = record->finish(); !finished) failures.push_back(finished.error());
    }
    device::Stop();
    instance.setWake(nullptr);

    if (opened.headless != nullptr) {
        const std::vector<std::string> scriptErrors = opened.headless->errors();
        failures.insert(failures.begin(), scriptErrors.begin(), scriptErrors.end());
        if (!options.screenshot.empty()) {
            // The frame last presented, whether the script ran out or the program quit first.
            const backend::FrameView frame = opened.headless->lastFrame();
            const Status written = frame.rgb == nullptr ? Failure{"nothing was presented"}
                                                        : backend::WritePng(options.screenshot, frame);
            if (!written) failures.push_back(options.screenshot + ": " + written.error());
        }
    }
    for (const std::string& failure : failures) complain(program, failure);
    if (!failures.empty() && exitCode == 0) exitCode = kExitCannotRun;
    return exitCode;
}

}  // namespace ce::host
