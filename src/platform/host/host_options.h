// The host's own command-line options. They belong to the host, not to the program, which
// takes none:
//   --root DIR          the host folder behind the object store's root "\"
//   --scale N           the window's integer scale (1 to 16); default: the largest that fits
//   --headless          no window: a framebuffer, a virtual clock and scripted input
//   --script FILE       the headless input script (implies --headless)
//   --screenshot FILE   the final frame as PNG when the run ends (implies --headless)
//   --record FILE       every paint's drawing operations as text lines, for the whole run
//   --help              the usage text
//   --version           the program's name and version, one line
// Every option with a value also takes the form --option=value.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace ce::host {

inline constexpr int kMaxScale = 16;

struct HostOptions {
    std::optional<std::string> root;
    int scale = 0;  // 0: choose
    bool headless = false;
    std::string script;
    std::string screenshot;
    std::string record;
    bool help = false;
    bool version = false;
};

// args excludes the program name. A bad command line fails with one line saying why.
Result<HostOptions> ParseHostOptions(std::span<const std::string_view> args);

// The usage text for --help, several lines ending in a line break.
std::string HostUsage(std::string_view programName);

}  // namespace ce::host
