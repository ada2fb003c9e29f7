/*
 * Chooses the two files and their display names by the argument count, loads and computes both
 * sides, then prints one formatted diff. Both reports are complete before the first write, so a
 * load that throws leaves no half-printed diff.
 */
#include "report/diff_command.h"

#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

#include "host_logbook/refusal.h"
#include "report/logbook_diff.h"
#include "report/output.h"

namespace odovo::report {

namespace {

// A logbook that one side of a git diff does not have is an empty one.
std::unique_ptr<Report> loaded(const std::string& file) {
    std::unique_ptr<Report> report = file == "/dev/null" ? std::make_unique<Report>() : loadReport(file, EntryLines::Keep);
    // Run on the empty report as well, so that the formatter gets both sides in the same state.
    computeReport(*report);
    return report;
}

}  // namespace

int runDiffCommand(int argc, const char* const* argv) {
    std::string olderFile, newerFile, olderName, newerName;
    if (argc == 2) {
        olderFile = olderName = argv[0];
        newerFile = newerName = argv[1];
    } else if (argc == 7) {
        olderFile = argv[1];
        newerFile = argv[4];
        // Git may hand over temporary copies, so the names shown come from the path: car.csv gives
        // a/car.csv and b/car.csv.
        olderName = "a/" + std::string(argv[0]);
        newerName = "b/" + std::string(argv[0]);
    } else {
        throw host_logbook::Refusal("--diff needs two logbooks, OLD and NEW (try --help)");
    }
    const std::unique_ptr<Report> older = loaded(olderFile);
    const std::unique_ptr<Report> newer = loaded(newerFile);
    FileOutput out(stdout);
    out.write(formatLogbookDiff({*older, olderName}, {*newer, newerName}));
    // The outcome of the write is checked here; an error code of 0 has no system message to quote.
    if (!out.finish()) {
        const std::string reason =
            out.error() != 0 ? std::generic_category().message(out.error()) : std::string("write failed");
        throw host_logbook::Refusal("cannot write the diff: " + reason);
    }
    return 0;
}

}  // namespace odovo::report
