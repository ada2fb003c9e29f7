// Two copies of one logbook that changed apart, made one: every entry of either copy,
// identical entries once, ordered by reading as an insert orders them.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace odovo::merge {

class MergeRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the merge to output atomically and returns what came from which copy. Refuses,
// writing nothing, when the headers differ or output names an existing third file.
std::string runMerge(const std::filesystem::path& logbook, const std::filesystem::path& other,
                     const std::filesystem::path& output);

}  // namespace odovo::merge
