// Which lines two versions of a text share, in order, and what changed between them: the
// hunks that turn the older into the newer. Logbook lines are nearly all unique (a date
// and a reading), so lines found once in each version anchor the match; the stretches
// between anchors are matched exactly when small.
#pragma once

#include <cstddef>
#include <functional>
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

// One line of a hunk as a change of entries: an older line and a newer line that are one
// entry corrected, an older line removed, or a newer line added.
struct HunkStep {
    enum class Kind { Changed, Removed, Added };
    Kind kind = Kind::Changed;
    std::size_t oldIndex = 0;  // Removed and Changed: the older line; Added: where it goes
    std::size_t newIndex = 0;  // Added and Changed: the newer line
};

// Which of two lines comes first, by what identifies an entry: negative when the older
// line does, positive when the newer does, 0 when both are one entry (one reading or one
// date, say: a correction rarely changes both).
using EntryOrder = std::function<int(std::size_t oldIndex, std::size_t newIndex)>;

// The hunk's lines in order as steps. Lines of one entry are a correction; the rest are
// removals and additions, the earlier entry first.
std::vector<HunkStep> hunkSteps(const DiffHunk& hunk, const EntryOrder& order);

}  // namespace odovo
