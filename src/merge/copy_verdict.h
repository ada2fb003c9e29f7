// What --conflicts decides for one conflict copy before anything is written, the same in a
// dry run and with --apply: refused (another header, or no entries), already merged (the
// logbook holds all it has to give), or to be merged.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "merge/conflict_copies.h"

namespace odovo::merge {

struct CopyVerdict {
    enum class Kind { Merge, AlreadyMerged, Refused };
    Kind kind = Kind::Merge;
    std::string reason;       // why it is refused
    std::string differences;  // how the copy differs from the logbook, entry by entry
};

// Reads the copy, its logbook as it stands now and the last common state when there is
// one. Throws host_logbook::Refusal when one of them cannot be read.
CopyVerdict judgeCopy(const ConflictCopy& copy, const std::optional<std::filesystem::path>& base);

}  // namespace odovo::merge
