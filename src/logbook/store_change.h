// The program's two changes to its logbook, each made as one read-modify-write under the
// writers' lock: before it saves, the program checks that the file is still the one it
// last read or wrote (the same file, size, time and bytes). When another writer changed it
// meanwhile, the logbook is read again, the change is made to what the file holds now, and
// the user is told once.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "logbook/logbook_prompts.h"
#include "logbook/logbook_state.h"

namespace odovo {

// Inserts entry by odometer, after equal readings, selects it and saves. Returns its
// 0-based position, or nothing when it was not stored (the user was told, and the list is
// what the file holds; the selection is dropped when the list was read again).
std::optional<std::int32_t> storeNewEntry(LogbookState& state, LogbookPrompts& prompts,
                                          std::unique_ptr<LogEntry> entry);

// Removes entry, an entry of state's list, and saves; when the file had changed, the entry
// with the same line is removed from what it holds now, if it is still there. True when the
// file no longer holds the entry. The list is to be read again afterwards in any case.
bool storeRemoval(LogbookState& state, LogbookPrompts& prompts, LogEntry* entry);

}  // namespace odovo
