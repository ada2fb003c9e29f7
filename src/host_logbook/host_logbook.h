// A logbook file of the host, read with the logbook's own reader and written with its
// atomic save: the file's folder becomes the object store's root for the call. Every tool
// reaches its logbooks through here, so that each says the same about the same file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "host_logbook/refusal.h"
#include "logbook/logbook_lines.h"
#include "logbook/logbook_state.h"
#include "logbook/writer_lock.h"

namespace odovo::host_logbook {

// The load's consistency messages, one call each, in the order the load meets them.
using DatabaseErrors = std::function<void(std::u16string_view)>;

// Loads an existing file into state; never creates or changes one. Throws Refusal, with
// the reason for a person, when the file is missing, is no regular file, lies behind a
// loop of links or a closed folder, has no name on the device, or cannot be read. The
// load's consistency messages go to databaseErrors, and its lines to lines, when given.
void loadHostLogbook(const std::filesystem::path& file, LogbookState& state,
                     const DatabaseErrors& databaseErrors = {}, LogbookLineObserver* lines = nullptr);

// Takes the writers' lock of file, for a tool's whole load, change and save: the tool puts
// it into the state it saves (state.writerLock), whose save then keeps it. writer names the
// tool to a writer that waits. Throws Refusal, naming the holder, when another writer kept
// the lock for the whole wait, or when it could not be taken; then nothing may be written.
WriterLock lockHostLogbook(const std::filesystem::path& file, std::u16string_view writer);

// Throws Refusal unless state holds a header line: a file without one is no logbook.
void requireHeaderLine(const std::filesystem::path& file, const LogbookState& state);

// Saves state as file, atomically: the file is the old or the new content, never torn.
// Throws Refusal when it cannot.
void saveHostLogbook(const std::filesystem::path& file, LogbookState& state);

// Whether anything, a dangling link included, stands at the path.
bool somethingAt(const std::filesystem::path& file);

// One entry's line as the file holds it, without its line end: equal lines are equal entries.
std::string entryLineOf(const LogEntry& entry);

}  // namespace odovo::host_logbook
