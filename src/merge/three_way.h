// Two copies of a logbook merged against the copy both started from. Each side's changes
// are its hunks against the base: an entry is known by its line and by where it stands
// among the base's lines, not by its line number. A change of one side is taken; the same
// change on both sides is taken once; different changes of the same base lines, and
// different entries added at one place with the same reading and date, are conflicts:
// both versions are kept, ordered by reading as an insert orders them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace odovo::merge {

// One entry as the merge sees it: its line identifies it, its reading orders it, and its
// reading and day together tell two additions at one place apart.
struct MergeLine {
    std::string_view text;
    std::uint32_t reading = 0;
    std::int32_t day = 0;
};
using MergeLines = std::vector<MergeLine>;

enum class Side { Base, Ours, Theirs };

struct Pick {
    Side side = Side::Base;
    std::size_t index = 0;
    bool operator==(const Pick&) const = default;
};

// The lines of each copy that one conflict concerns, as indices into that copy.
struct ThreeWayConflict {
    std::vector<std::size_t> base;
    std::vector<std::size_t> ours;
    std::vector<std::size_t> theirs;
};

struct ThreeWayResult {
    std::vector<Pick> merged;  // the merged logbook's entries, in file order
    std::vector<ThreeWayConflict> conflicts;
};

ThreeWayResult mergeThreeWay(const MergeLines& base, const MergeLines& ours, const MergeLines& theirs);

}  // namespace odovo::merge
