// odovo-merge --conflicts FOLDER [--apply]: the conflict copies beside each logbook of a
// folder, listed with their dates and how they differ from the logbook; with apply, each
// merged into its logbook (three-way against the last common state when the sync tool
// keeps one, else as the union), after a copy of the logbook as it was is kept. A copy
// refused (another header, no entries) or already merged is said so in both, and apply
// writes nothing for it. No other file is written or removed; without apply, none at all.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace odovo::merge {

struct ConflictCopiesOutcome {
    std::string report;            // for standard output
    std::string problems;          // conflicts and copies left alone, for standard error
    std::size_t conflicts = 0;     // left in the logbooks, both versions kept
    std::size_t copiesLeft = 0;    // that could not be merged
    std::size_t merged = 0;        // copies merged into their logbooks
    std::size_t alreadyMerged = 0; // whose entries their logbooks held already: left as they are
};

// Throws host_logbook::Refusal when the folder cannot be read.
ConflictCopiesOutcome resolveConflictCopies(const std::filesystem::path& folder, bool apply);

}  // namespace odovo::merge
