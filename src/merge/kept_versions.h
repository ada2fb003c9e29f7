// The last state a conflict copy and its logbook shared, where the sync tool keeps old
// versions: Syncthing's versioning moves each replaced file into .stversions beside it,
// as "Odovo~20240301-101500.txt".
#pragma once

#include <filesystem>
#include <optional>

#include "merge/conflict_copies.h"

namespace odovo::merge {

// The newest kept version of the logbook from no later than the copy was made; nothing
// when the tool keeps none, or the copy's name does not say when it was made.
std::optional<std::filesystem::path> lastCommonState(const ConflictCopy& copy);

}  // namespace odovo::merge
