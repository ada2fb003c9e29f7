// odovo-merge: two copies of a logbook that changed apart, into one.
#include <cstdio>
#include <cstring>
#include <string>

#include "host_logbook/refusal.h"
#include "merge/conflict_copies_run.h"
#include "merge/merge.h"
#include "merge/merge_with_base.h"
#include "app_resources/message_texts.h"
#include "version/version.h"

namespace {

// The exit statuses described at the end restate what main and runConflicts return; change them
// together.
constexpr char kUsage[] =
    "Usage: odovo-merge [--base BASE [--label PATH]] LOGBOOK OTHER --output MERGED\n"
    "       odovo-merge --conflicts FOLDER [--apply]\n"
    "\n"
    "Keeps every entry of either copy, identical entries once, ordered by reading as an\n"
    "insert orders them, and writes MERGED atomically. MERGED may name one of the inputs;\n"
    "any other existing file is refused. Copies with different headers are refused.\n"
    "Prints what came from which copy.\n"
    "\n"
    "  --base BASE  the copy both started from: an entry one copy added is added, one it\n"
    "               deleted is deleted, one it corrected takes its fields. Where both\n"
    "               changed the same entry differently, or added different entries at one\n"
    "               reading and date, both versions are kept and the conflict is named on\n"
    "               standard error.\n"
    "  --label PATH with --base: conflicts name PATH, and the copies \"ours\" and\n"
    "               \"theirs\", instead of the files given: git's merge driver passes\n"
    "               the logbook's path as %P and temporary files as the copies.\n"
    "\n"
    "  --conflicts FOLDER  lists the conflict copies that sync tools leave beside a logbook\n"
    "               (Odovo.sync-conflict-YYYYMMDD-HHMMSS-XXXXXXX.txt, Odovo (conflicted copy\n"
    "               YYYY-MM-DD[ HHMMSS]).txt, Odovo (1).txt, Odovo.txt.orig), with their dates and how\n"
    "               they differ from it. Nothing is written unless --apply is given.\n"
    "  --apply      merges each copy into its logbook, three-way against the last common\n"
    "               state when the sync tool keeps one (.stversions), else as the union,\n"
    "               after keeping the logbook as it was in LOGBOOK.before-merge. The copies\n"
    "               stay; nothing is removed.\n"
    "  --help       print this help\n"
    "  --version    print the version\n"
    "\n"
    "Exit status: 0 on success, 1 when MERGED was written with conflicts left in it,\n"
    "2 when nothing was written, 3 when what was written is written but this summary\n"
    "could not be printed. With --apply: 1 when conflicts are left or a copy could not\n"
    "be merged, 2 when no copy could.\n";

// Runs the folder mode and turns its outcome into the exit status. A Refusal passes through to
// main's handler.
int runConflicts(const char* folder, bool apply) {
    using odovo::host_logbook::printSummary;
    const odovo::merge::ConflictCopiesOutcome outcome = odovo::merge::resolveConflictCopies(folder, apply);
    // Problems go out first, so they are shown even when the report cannot be printed.
    std::fputs(outcome.problems.c_str(), stderr);
    if (!apply || outcome.merged == 0) {
        // Nothing was written: a list that cannot be printed is a refusal like any other.
        std::fputs(outcome.report.c_str(), stdout);
        // Standard output is buffered, so a full disk or a closed pipe may show up only at the
        // flush. Since no logbook was changed, throwing here tells the caller truthfully that
        // nothing was written.
        if (std::fflush(stdout) != 0) throw odovo::host_logbook::Refusal("the summary could not be printed");
    } else if (const int lost = printSummary("odovo-merge", "the merge of the copies in " + std::string(folder),
                                             outcome.report);
               lost != 0) {
        // Logbooks were changed by now, so a lost report has its own status, which goes before the
        // one for conflicts.
        return lost;
    }
    // A dry run ends with 0 even when it lists refused copies, as it had nothing to complete.
    if (!apply || outcome.conflicts + outcome.copiesLeft == 0) return 0;
    // Two copies merged and one refused give 1; one refused and none merged gives kRefusedStatus.
    return outcome.merged > 0 ? 1 : odovo::host_logbook::kRefusedStatus;
}

}  // namespace

// The try block spans the whole body, so a Refusal from reading the arguments and one from deep in
// a merge end in the same handler and become an exit status there.
int main(int argc, char** argv) try {
    using odovo::host_logbook::Refusal;
    // These pointers lead into argv, which lives as long as the program, so nothing needs copying.
    const char* files[2] = {nullptr, nullptr};
    const char* output = nullptr;
    const char* base = nullptr;
    const char* label = nullptr;
    const char* conflicts = nullptr;
    bool apply = false;
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        // Arguments are handled from left to right, and this answers at once: a faulty argument
        // before --help is refused first, one after it is not looked at.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) return odovo::printVersion("odovo-merge");
        if (std::strcmp(argv[i], "--output") == 0) {
            // The next argument is taken as the value whatever it looks like, even when it starts
            // with a dash. When an option is repeated, the last value counts.
            if (i + 1 >= argc) throw Refusal("--output needs a file (try --help)");
            output = argv[++i];
        } else if (std::strcmp(argv[i], "--base") == 0) {
            if (i + 1 >= argc) throw Refusal("--base needs a file (try --help)");
            base = argv[++i];
        } else if (std::strcmp(argv[i], "--label") == 0) {
            if (i + 1 >= argc) throw Refusal("--label needs the logbook's path (try --help)");
            label = argv[++i];
        } else if (std::strcmp(argv[i], "--conflicts") == 0) {
            if (i + 1 >= argc) throw Refusal("--conflicts needs a folder (try --help)");
            conflicts = argv[++i];
        } else if (std::strcmp(argv[i], "--apply") == 0) {
            // Just noted here and checked after the loop, so --apply may stand before or after
            // --conflicts.
            apply = true;
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            // A lone "-" is not an option by this test and counts as a file name.
            throw Refusal(std::string("unknown option ") + argv[i] + " (try --help)");
        } else if (count == 2) {
            // Tested before the store below, which would otherwise write past the two places of
            // files.
            throw Refusal("more than two logbooks given (try --help)");
        } else {
            files[count++] = argv[i];
        }
    }
    if (conflicts != nullptr) {
        // The folder mode finds its logbooks, bases and outputs itself, so an argument naming one
        // is refused and not silently ignored.
        if (count != 0 || output != nullptr || base != nullptr || label != nullptr) {
            throw Refusal("--conflicts takes a folder alone (try --help)");
        }
        odovo::registerStringTable();
        return runConflicts(conflicts, apply);
    }
    if (apply) throw Refusal("--apply goes with --conflicts (try --help)");
    // Both logbooks and the output are required, so the pointers used below are not null.
    if (count != 2 || output == nullptr) throw Refusal("give two logbooks and --output (try --help)");
    odovo::registerStringTable();
    // An empty label is refused because the call below passes an empty string when no label was
    // given; the two could not be told apart there.
    if (label != nullptr && (base == nullptr || *label == '\0')) {
        throw Refusal(base == nullptr ? "--label goes with --base (try --help)" : "--label needs the logbook's path (try --help)");
    }
    // Without a base the merge is the union, which has no conflicts to count, so the status is
    // that of the printing alone.
    if (base == nullptr) {
        return odovo::host_logbook::printSummary("odovo-merge", output, odovo::merge::runMerge(files[0], files[1], output));
    }
    const odovo::merge::BaseMergeOutcome outcome = odovo::merge::runBaseMerge(base, files[0], files[1], output, label == nullptr ? "" : label);
    // Conflicts are named before the summary is printed, so a failure there does not hide them.
    std::fputs(outcome.conflicts.c_str(), stderr);
    // MERGED is already written here. A summary that could not be printed decides the status, even
    // when conflicts are left as well.
    if (const int lost = odovo::host_logbook::printSummary("odovo-merge", output, outcome.summary); lost != 0) return lost;
    return outcome.conflictCount > 0 ? 1 : 0;
} catch (const odovo::host_logbook::Refusal& refusal) {
    return odovo::host_logbook::printRefusal("odovo-merge", refusal);
}
