// odovo-merge: two copies of a logbook that changed apart, into one.
#include <cstdio>
#include <cstring>
#include <string>

#include "merge/merge.h"
#include "resources/string_table.h"

namespace {

constexpr char kUsage[] =
    "Usage: odovo-merge LOGBOOK OTHER --output MERGED\n"
    "\n"
    "Keeps every entry of either copy, identical entries once, ordered by reading as an\n"
    "insert orders them, and writes MERGED atomically. MERGED may name one of the copies;\n"
    "any other existing file is refused. Copies with different headers are refused.\n"
    "Prints what came from which copy.\n"
    "\n"
    "Exit status: 0 on success, 2 when nothing was written.\n";

// Gives back the exit status as well as printing, so main can write "return fail(...)". Messages
// go to stderr, which keeps stdout for the help text and the summary.
int fail(const std::string& message) {
    std::fprintf(stderr, "odovo-merge: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Both names stay null until given, and count is the next free slot; a third name is refused
    // before it could be stored past the end.
    const char* files[2] = {nullptr, nullptr};
    const char* output = nullptr;
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // The pre-increment below consumes the next argument whatever it looks like, so an output
        // name may begin with a dash. If the option is repeated, the last one counts.
        if (std::strcmp(argv[i], "--output") == 0) {
            if (i + 1 >= argc) return fail("--output needs a file (try --help)");
            output = argv[++i];
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            // A lone "-" is not taken as an option; it falls through and counts as a file name.
            return fail(std::string("unknown option ") + argv[i] + " (try --help)");
        } else if (count == 2) {
            return fail("more than two logbooks given (try --help)");
        } else {
            files[count++] = argv[i];
        }
    }
    if (count != 2 || output == nullptr) return fail("give two logbooks and --output (try --help)");
    odovo::registerStringTable();
    try {
        const std::string summary = odovo::merge::runMerge(files[0], files[1], output);
        std::fputs(summary.c_str(), stdout);
    } catch (const odovo::merge::MergeRefusal& refusal) {
        return fail(refusal.what());
    }
    return std::fflush(stdout) == 0 ? 0 : 2;
}
