/*
 * Turns the command line into a HostOptions in one left-to-right pass and supplies the matching
 * usage text. Each argument is split into a name and an optional inline value, then handled as a
 * flag or as an option with a value. The first bad argument ends the pass with an error; otherwise
 * a repeated option keeps its last value.
 */
#include "platform/host/host_options.h"

#include <charconv>

namespace ce::host {

namespace {

Failure failure(std::string error) { return Failure{std::move(error)}; }

// The whole text must be a number: "2x" stops short of the end, and an overflowing number sets ec.
// "0" is refused too, since 0 is the default that means no scale was asked for.
bool parseScale(std::string_view text, int& scale) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, scale);
    return ec == std::errc() && ptr == end && scale >= 1 && scale <= kMaxScale;
}

}  // namespace

// Parsing goes on after --help or --version, so a bad argument behind them still fails.
Result<HostOptions> ParseHostOptions(std::span<const std::string_view> args) {
    HostOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> inlineValue;
        // Only the first '=' splits, so "--root=/a=b" yields the value "/a=b". Arguments without a
        // leading "--" stay whole.
        if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Keep this list in step with the chain of assignments below: a name added only here would
        // end up in its last branch and be stored as the screenshot path.
        const bool takesValue = name == "--root" || name == "--scale" || name == "--script" || name == "--screenshot" ||
                                name == "--record";
        if (!takesValue) {
            if (inlineValue) return failure("option " + std::string(name) + " takes no value");
            if (name == "--headless") {
                options.headless = true;
            } else if (name == "--help" || name == "-h") {
                options.help = true;
            } else if (name == "--version") {
                options.version = true;
            } else if (name.starts_with("-")) {
                return failure("unknown option " + std::string(name));
            } else {
                return failure("unexpected argument " + std::string(name) + " (the program takes none)");
            }
            continue;
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Consumes the next argument as the value, so the loop does not read it as an option.
            value = args[++i];
        } else {
            return failure("option " + std::string(name) + " needs a value");
        }
        // Catches "--script=" as well as an empty separate argument. RunHost reads an empty
        // script, screenshot or record as not asked for, so an empty value would otherwise be
        // dropped silently.
        if (value.empty()) return failure("option " + std::string(name) + " needs a value");
        if (name == "--root") {
            options.root = std::string(value);
        } else if (name == "--scale") {
            if (!parseScale(value, options.scale)) {
                return failure("--scale takes a whole number from 1 to " + std::to_string(kMaxScale) + ", not " +
                               std::string(value));
            }
        } else if (name == "--record") {
            options.record = std::string(value);
        } else if (name == "--script") {
            options.script = std::string(value);
            options.headless = true;
        } else {
            options.screenshot = std::string(value);
            options.headless = true;
        }
    }
    return options;
}

// The scale limit comes from kMaxScale, the same bound parseScale checks. The option names are
// written out by hand, so a new option needs its line here as well as its branch in
// ParseHostOptions.
std::string HostUsage(std::string_view programName) {
    std::string usage = "Usage: " + std::string(programName) + " [host options]\n";
    usage +=
        "Runs the program on the palm-device stand-in, in a window or headless.\n"
        "\n"
        "  --root DIR          host folder behind the object store's root \\ (default:\n"
        "                      $XDG_DATA_HOME/odovo, else ~/.local/share/odovo)\n"
        "  --scale N           window scale, 1 to " + std::to_string(kMaxScale) + " (default: the largest that fits)\n"
        "  --headless          run without a window, on a virtual clock\n"
        "  --script FILE       headless input script (implies --headless)\n"
        "  --screenshot FILE   write the final frame as PNG (implies --headless)\n"
        "  --record FILE       write every paint's drawing operations to FILE as text\n"
        "  --help              show this text\n"
        "  --version           show the program's version\n"
        "\n"
        "Keys: Return is the Action button, Escape the Escape button, the arrows the rocker,\n"
        "F2 raises and lowers the input panel; the mouse is the stylus.\n";
    return usage;
}

}  // namespace ce::host
