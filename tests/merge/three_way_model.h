// A plain, slow reading of the three-way merge's model (merge/three_way.h), for the tests and
// the fuzz harness to hold mergeThreeWay to, and the case files both read.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "merge/three_way.h"

namespace odovo::merge::model {

// The merged entries as picks and the conflicts, each conflict's lines in ascending order
// and the conflicts sorted, so that two results compare with ==.
struct ModelResult {
    std::vector<Pick> merged;
    std::vector<ThreeWayConflict> conflicts;
    bool operator==(const ModelResult&) const = default;
};

// For a failure's message: "merged o0 b1 t2; conflicts [b0 | o1 | ]".
void PrintTo(const ModelResult& result, std::ostream* out);

ModelResult referenceMerge(const MergeLines& base, const MergeLines& ours, const MergeLines& theirs);

// mergeThreeWay's result in the same form.
ModelResult normalised(ThreeWayResult result);

// The line as the merge sees it: its reading from the digits of its second field, its day
// from the digits of its first.
MergeLine mergeLineOf(std::string_view text);
MergeLines mergeLinesOf(const std::vector<std::string>& texts);

// A case: lines under "=== base", "=== ours", "=== theirs" and "=== merged N", N being the
// conflicts; lines before the first heading belong to the base. A CR at a line's end is
// dropped.
struct CaseFile {
    std::vector<std::string> base, ours, theirs, merged;
    std::size_t conflicts = 0;
};
CaseFile parseCaseFile(std::string_view text);

}  // namespace odovo::merge::model
