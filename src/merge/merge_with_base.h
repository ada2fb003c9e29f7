// Two copies of a logbook merged against the copy both started from (see three_way.h),
// read and written as the program reads and writes: the merged file is written atomically,
// conflicts and all, and never over a file that is not one of the three inputs.
#pragma once

#include <filesystem>
#include <string>

#include "merge/merge_inputs.h"

namespace odovo::merge {

struct BaseMergeOutcome {
    std::string summary;    // what was written, for standard output
    std::string conflicts;  // each conflict with the lines of both sides; empty when none
    std::size_t conflictCount = 0;
};

// Throws host_logbook::Refusal, writing nothing, when a file cannot be read, the three headers
// differ, or output names an existing file that is none of the inputs. With a label (the
// logbook's path where git merges temporary copies of it), conflicts and the summary name
// the label, and the two copies "ours" and "theirs", instead of the files.
BaseMergeOutcome runBaseMerge(const std::filesystem::path& base, const std::filesystem::path& logbook,
                              const std::filesystem::path& other, const std::filesystem::path& output,
                              const std::string& label = {});

}  // namespace odovo::merge
