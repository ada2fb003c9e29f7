// Two copies of a logbook merged against the copy both started from, held to one model.
//
// Each side is first matched to the base on its own:
//  - kept: a line of the side identical to a base entry's line is that entry, kept; among
//    equal lines the n-th of the side is the n-th of the base.
//  - corrected: of the base entries and side lines left over, pairs whose fields (the line's
//    date, reading, price, volume and category: its first four comma-separated parts and
//    the rest) agree in at least kCorrectionAgreement places are candidates. They are
//    taken one at a time: the candidate agreeing in most fields, among equals the earliest
//    base entry, then the earliest line of the side; each entry and line is taken once.
//    The line is that entry, corrected.
//  - deleted: a base entry left over after that; an added entry: a side line left over.
// A side's lines that are not kept, corrections and additions alike, are its new lines. A
// new line of ours and one of theirs with the same text are one entry (the n-th of ours
// with that text pairs with the n-th of theirs).
//
// The merged logbook holds the base entries kept on both sides, every new line of ours and
// the new lines of theirs without a pair in ours. A base entry that one side deleted and the
// other corrected, or that the two corrected to different lines, is a conflict: the
// correction or both stay for the person to choose. So are additions without a pair, of
// ours and of theirs, at one reading and date: one conflict for each such reading and date.
// A base entry kept on one side takes the other side's deletion or correction.
//
// Order: the base entries kept on both sides in base order, then the new lines inserted one
// at a time as the logbook inserts (after the last entry, counted from the end, whose
// reading is not greater): ours in their order, then theirs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace odovo::merge {

// One entry as the merge sees it: its line identifies it and names its fields, its reading
// orders it, and its reading and day together tell two additions at one place apart.
struct MergeLine {
    std::string_view text;
    std::uint32_t reading = 0;
    std::int32_t day = 0;
};
using MergeLines = std::vector<MergeLine>;

// How many of a line's five fields must agree with a base entry's for a correction of it:
// two of them still change, a price with its volume, a reading with its date.
inline constexpr int kCorrectionAgreement = 3;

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
    bool operator==(const ThreeWayConflict&) const = default;
};

struct ThreeWayResult {
    std::vector<Pick> merged;  // the merged logbook's entries, in file order
    std::vector<ThreeWayConflict> conflicts;  // by the reading of their first line
};

ThreeWayResult mergeThreeWay(const MergeLines& base, const MergeLines& ours, const MergeLines& theirs);

}  // namespace odovo::merge
