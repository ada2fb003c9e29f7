// Which lines two versions of a text share, in order, and what changed between them: the
// hunks that turn the older into the newer. Logbook lines are nearly all unique (a date
// and a reading), so lines found once in each version anchor the match; the stretches
// between anchors are matched exactly when small.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace odovo {

// older[oldBegin, oldEnd) became newer[newBegin, newEnd); one of the two may be empty.
struct DiffHunk {
    std::size_t oldBegin = 0;
    std::size_t oldEnd = 0;
    std::size_t newBegin = 0;
    std::size_t newEnd = 0;
    bool operator==(const DiffHunk&) const = default;
};

// The hunks in order; the lines between two hunks, and before the first and after the
// last, are equal in both versions. No hunk is empty on both sides.
std::vector<DiffHunk> diffLines(const std::vector<std::string_view>& older,
                                const std::vector<std::string_view>& newer);

}  // namespace odovo
