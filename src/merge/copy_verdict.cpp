#include "merge/copy_verdict.h"

#include <map>

#include "host_logbook/host_logbook.h"
#include "merge/merge_inputs.h"

namespace odovo::merge {

namespace {

using LineCounts = std::map<std::string, long>;

LineCounts countLines(const MergeInput& input) {
    LineCounts counts;
    for (const LogEntry* e = input.state->logbook.head; e != nullptr; e = e->next) ++counts[host_logbook::entryLineOf(*e)];
    return counts;
}

long countOf(const LineCounts& counts, const std::string& line) {
    const auto found = counts.find(line);
    return found == counts.end() ? 0 : found->second;
}

std::string entries(std::size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

// Identical entries matched once.
std::string differences(const LineCounts& logbook, const LineCounts& copy) {
    std::size_t onlyCopy = 0, onlyLogbook = 0;
    for (const auto& [line, n] : copy) onlyCopy += static_cast<std::size_t>(std::max(0L, n - countOf(logbook, line)));
    for (const auto& [line, n] : logbook) onlyLogbook += static_cast<std::size_t>(std::max(0L, n - countOf(copy, line)));
    if (onlyCopy + onlyLogbook == 0) return "the same entries as the logbook";
    return entries(onlyCopy) + " only in the copy, " + entries(onlyLogbook) + " only in the logbook";
}

// The copy has nothing left to give when the logbook holds each of its entries (both
// versions of a conflict kept count), and, against the common state, none of the entries
// the copy deleted. Merging it again would only repeat a conflict's versions.
bool alreadyMerged(const LineCounts& logbook, const LineCounts& copy, const LineCounts* base) {
    for (const auto& [line, n] : copy) {
        if (countOf(logbook, line) < n) return false;
    }
    if (base == nullptr) return true;
    for (const auto& [line, n] : *base) {
        const long kept = countOf(copy, line);
        if (kept < n && countOf(logbook, line) > kept) return false;
    }
    return true;
}

}  // namespace

CopyVerdict judgeCopy(const ConflictCopy& copy, const std::optional<std::filesystem::path>& base) {
    const MergeInput logbook = loadMergeInput(copy.logbook);
    const MergeInput other = loadMergeInput(copy.file);
    std::optional<MergeInput> common;
    if (base) common = loadMergeInput(*base);
    CopyVerdict verdict;
    try {
        // A common state without a header holds nothing to compare units with.
        if (common && !common->state->header.headerLine.empty()) {
            requireOneHeader({&logbook, &other, &*common});
        } else {
            requireOneHeader({&logbook, &other});
        }
    } catch (const host_logbook::Refusal& refusal) {
        return {CopyVerdict::Kind::Refused, refusal.what(), {}};
    }
    // An empty copy, against a common state, would delete every entry.
    if (other.state->logbook.count == 0) return {CopyVerdict::Kind::Refused, "the copy holds no entries", {}};
    const LineCounts logbookLines = countLines(logbook), copyLines = countLines(other);
    verdict.differences = differences(logbookLines, copyLines);
    const LineCounts baseLines = common ? countLines(*common) : LineCounts{};
    if (alreadyMerged(logbookLines, copyLines, common ? &baseLines : nullptr)) verdict.kind = CopyVerdict::Kind::AlreadyMerged;
    return verdict;
}

}  // namespace odovo::merge
