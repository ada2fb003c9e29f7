/*
 * Merges two logbooks without a common state, by counting identical entries. runMerge checks and
 * locks the output, loads both copies, adds to the first what the second has beyond it, and saves
 * the first as the result. Entries are compared by the line entryLineOf gives for them, so two
 * entries match when those lines are equal.
 */
#include "merge/merge.h"

#include <map>
#include <utility>
#include <vector>

#include "host_logbook/host_logbook.h"
#include "platform/text/codepage.h"
#include "platform/text/utf8.h"

namespace odovo::merge {

namespace {

constexpr char kWithoutBase[] =
    "Without --base every entry of either copy is kept: an entry one copy deleted or corrected\n"
    "comes back from the other. Give the copy both started from with --base to see those.\n";

// The lines stay in the code page while they are compared, and become UTF-8 here for printing.
std::string listed(const std::string& title, const std::vector<std::string>& lines) {
    std::string out = title + ": " + std::to_string(lines.size()) + "\n";
    for (const std::string& line : lines) out += "  " + ce::toUtf8(ce::fromCodePage(line)) + "\n";
    return out;
}

}  // namespace

std::string runMerge(const std::filesystem::path& logbook, const std::filesystem::path& other,
                     const std::filesystem::path& output) {
    // Checked before locking and loading, so a refused output costs no work.
    requireFreeOutput(output, {logbook, other});
    // No other writer changes the output from before the copies are read until it is written.
    WriterLock lock = host_logbook::lockHostLogbook(output, u"odovo-merge");
    MergeInput first = loadMergeInput(logbook);
    const MergeInput secondInput = loadMergeInput(other);
    requireOneHeader({&first, &secondInput});
    LogbookState* merged = first.state.get();
    const LogbookState* second = secondInput.state.get();
    // Each entry of the other copy is matched by one identical entry of the first, at most.
    std::map<std::string, int> unmatched;
    // Counts, not a plain set, because an entry may occur more than once. If the first copy holds
    // a line three times and the other twice, two are in both, one is left over as the first's
    // own, and none is added.
    for (const LogEntry* e = merged->logbook.head; e != nullptr; e = e->next) ++unmatched[host_logbook::entryLineOf(*e)];
    std::vector<std::string> fromOther;
    std::vector<std::unique_ptr<LogEntry>> added;
    int inBoth = 0;
    for (const LogEntry* e = second->logbook.head; e != nullptr; e = e->next) {
        const std::string line = host_logbook::entryLineOf(*e);
        if (auto found = unmatched.find(line); found != unmatched.end() && found->second > 0) {
            --found->second;
            ++inBoth;
            continue;
        }
        // Copied because the other logbook keeps its own entries.
        added.push_back(copyOfEntry(*e));
        fromOther.push_back(line);
    }
    // Inserted after the matching is done, all in one call.
    merged->logbook.insertAllByOdometer(std::move(added));
    std::vector<std::string> fromFirst;
    for (const LogEntry* e = merged->logbook.head; e != nullptr; e = e->next) {
        const std::string line = host_logbook::entryLineOf(*e);
        // A count still above zero means lines of the first copy that found no partner. An entry
        // was added only when its count was zero or absent, so added entries are not listed here
        // as the first copy's.
        if (auto found = unmatched.find(line); found != unmatched.end() && found->second > 0) {
            --found->second;
            fromFirst.push_back(line);
        }
    }
    // The lock moves into the state about to be saved and so stays held through the save.
    merged->writerLock = std::move(lock);
    host_logbook::saveHostLogbook(output, *merged);
    return "Wrote " + std::to_string(merged->logbook.count) + " entries to " + output.string() + "\n" +
           "In both copies: " + std::to_string(inBoth) + "\n" + listed("Only in " + logbook.string(), fromFirst) +
           listed("Only in " + other.string(), fromOther) + kWithoutBase;
}

}  // namespace odovo::merge
