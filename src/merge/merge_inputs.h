// What every merge asks of its files before it writes: the copies loaded as the program
// loads them, one header in all of them, and an output that overwrites no file but an input.
#pragma once

#include <filesystem>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host_logbook/refusal.h"
#include "logbook/logbook_state.h"

namespace odovo::merge {

struct MergeInput {
    std::filesystem::path file;
    std::unique_ptr<LogbookState> state;
    std::vector<std::int32_t> entryLines;  // each entry's line number in the file, in list order
};

// Loads the file; throws host_logbook::Refusal when it cannot be read or holds no logbook.
MergeInput loadMergeInput(const std::filesystem::path& file);

// Throws host_logbook::Refusal when a file has no header line, or, showing every file's
// header line, unless all name the same units.
void requireOneHeader(const std::vector<const MergeInput*>& inputs);

// Throws host_logbook::Refusal when something stands at output that is none of the inputs.
void requireFreeOutput(const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs);

// A fresh copy of an entry for another list; a line the writer cannot make again keeps its bytes.
std::unique_ptr<LogEntry> copyOfEntry(const LogEntry& entry);
// The same copy appended to list in one of the list's own blocks, as a load makes its
// entries: a merged copy of a million entries would otherwise cost a million allocations.
// Throws std::bad_alloc when no memory is left.
void appendCopyOfEntry(Logbook& list, const LogEntry& entry);

}  // namespace odovo::merge
