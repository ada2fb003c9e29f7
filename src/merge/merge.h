// Two copies of one logbook that changed apart, made one: every entry of either copy,
// identical entries once, ordered by reading as an insert orders them.
#pragma once

#include <filesystem>
#include <string>

#include "merge/merge_inputs.h"

namespace odovo::merge {

// Writes the merge to output atomically and returns what came from which copy. Throws
// host_logbook::Refusal, writing nothing, when the headers differ or output names an
// existing third file.
std::string runMerge(const std::filesystem::path& logbook, const std::filesystem::path& other,
                     const std::filesystem::path& output);

}  // namespace odovo::merge
