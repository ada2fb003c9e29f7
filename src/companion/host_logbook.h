// A logbook file of the host, read with the logbook's own reader and written with its
// atomic save: the file's folder becomes the object store's root for the call.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "logbook/logbook_state.h"

namespace odovo::companion {

// Loads an existing file into state. Returns the reason, for a person, when the file is
// missing or cannot be read; the load's consistency messages go to databaseErrors.
std::optional<std::string> loadHostLogbook(const std::filesystem::path& file, LogbookState& state,
                                           std::vector<std::u16string>* databaseErrors = nullptr);

// Saves state as file, atomically: the file is the old or the new content, never torn.
std::optional<std::string> saveHostLogbook(const std::filesystem::path& file, LogbookState& state);

// Whether anything, a dangling link included, stands at the path.
bool somethingAt(const std::filesystem::path& file);

// One entry's line as the file holds it, without its line end: equal lines are equal entries.
std::string entryLineOf(const LogEntry& entry);

}  // namespace odovo::companion
