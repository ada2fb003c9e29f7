#include "logbook/line_diff.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

namespace odovo {

namespace {

using Lines = std::vector<std::string_view>;
using Match = std::pair<std::size_t, std::size_t>;  // (older index, newer index)

// A stretch without unique lines is matched exactly up to this many cells; a larger one
// (many repeated lines on both sides) is taken as replaced, which loses no line.
constexpr std::size_t kMostExactCells = 4'000'000;

class Matcher {
public:
    Matcher(const Lines& older, const Lines& newer) : a_(older), b_(newer) {}

    std::vector<Match> run() {
        match(0, a_.size(), 0, b_.size());
        return std::move(matches_);
    }

private:
    void match(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) {
        while (a0 < a1 && b0 < b1 && a_[a0] == b_[b0]) matches_.emplace_back(a0++, b0++);
        std::vector<Match> tail;
        while (a0 < a1 && b0 < b1 && a_[a1 - 1] == b_[b1 - 1]) tail.emplace_back(--a1, --b1);
        if (a0 < a1 && b0 < b1) {
            const std::vector<Match> anchors = uniqueAnchors(a0, a1, b0, b1);
            if (anchors.empty()) {
                exact(a0, a1, b0, b1);
            } else {
                for (const Match& anchor : anchors) {
                    match(a0, anchor.first, b0, anchor.second);
                    matches_.push_back(anchor);
                    a0 = anchor.first + 1;
                    b0 = anchor.second + 1;
                }
                match(a0, a1, b0, b1);
            }
        }
        matches_.insert(matches_.end(), tail.rbegin(), tail.rend());
    }

    // Lines found exactly once in each stretch, paired, then the longest run of pairs
    // increasing in both versions (patience sorting). The lines are counted in one flat
    // table of open addressing: a stretch may be the whole of a large logbook, and a node
    // per line would cost an allocation, a free and a cache miss each.
    std::vector<Match> uniqueAnchors(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) const {
        struct Slot {
            std::size_t hash = 0;
            std::uint32_t olderAt = 0;  // the older line's index, which also names the text
            std::uint32_t newerAt = 0;
            std::uint8_t inOlder = 0;   // 0 for a free slot; counts stop at 2, "more than once"
            std::uint8_t inNewer = 0;
        };
        std::size_t capacity = 16;
        while (capacity < 2 * (a1 - a0)) capacity *= 2;
        std::vector<Slot> table(capacity);
        const std::size_t mask = capacity - 1;
        const std::hash<std::string_view> hashOf;
        // The slot holding the line, or the free one where it would go.
        const auto slotOf = [&](std::string_view line, std::size_t hash) -> Slot& {
            for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
                Slot& slot = table[at];
                if (slot.inOlder == 0 || (slot.hash == hash && a_[slot.olderAt] == line)) return slot;
            }
        };
        for (std::size_t i = a0; i < a1; ++i) {
            const std::size_t hash = hashOf(a_[i]);
            Slot& slot = slotOf(a_[i], hash);
            if (slot.inOlder == 0) {
                slot.hash = hash;
                slot.olderAt = static_cast<std::uint32_t>(i);
            }
            if (slot.inOlder < 2) ++slot.inOlder;
        }
        for (std::size_t j = b0; j < b1; ++j) {
            Slot& slot = slotOf(b_[j], hashOf(b_[j]));
            if (slot.inOlder == 0) continue;
            if (slot.inNewer < 2) ++slot.inNewer;
            slot.newerAt = static_cast<std::uint32_t>(j);
        }
        std::vector<Match> pairs;
        for (const Slot& slot : table) {
            if (slot.inOlder == 1 && slot.inNewer == 1) pairs.emplace_back(slot.olderAt, slot.newerAt);
        }
        std::sort(pairs.begin(), pairs.end());
        return longestIncreasing(pairs);
    }

    static std::vector<Match> longestIncreasing(const std::vector<Match>& pairs) {
        std::vector<std::size_t> pileTops;             // index into pairs of each pile's top
        std::vector<std::ptrdiff_t> before(pairs.size(), -1);
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            auto pile = std::lower_bound(pileTops.begin(), pileTops.end(), pairs[k].second,
                                         [&](std::size_t top, std::size_t value) { return pairs[top].second < value; });
            if (pile != pileTops.begin()) before[k] = static_cast<std::ptrdiff_t>(*(pile - 1));
            if (pile == pileTops.end()) {
                pileTops.push_back(k);
            } else {
                *pile = k;
            }
        }
        std::vector<Match> run;
        for (std::ptrdiff_t k = pileTops.empty() ? -1 : static_cast<std::ptrdiff_t>(pileTops.back()); k >= 0;
             k = before[static_cast<std::size_t>(k)]) {
            run.push_back(pairs[static_cast<std::size_t>(k)]);
        }
        std::reverse(run.begin(), run.end());
        return run;
    }

    // The longest common subsequence by table, for a small stretch of repeated lines.
    void exact(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) {
        const std::size_t n = a1 - a0, m = b1 - b0;
        if (n * m > kMostExactCells) return;
        std::vector<std::uint32_t> length((n + 1) * (m + 1), 0);
        auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return length[i * (m + 1) + j]; };
        for (std::size_t i = n; i-- > 0;) {
            for (std::size_t j = m; j-- > 0;) {
                at(i, j) = a_[a0 + i] == b_[b0 + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
            }
        }
        for (std::size_t i = 0, j = 0; i < n && j < m;) {
            if (a_[a0 + i] == b_[b0 + j]) {
                matches_.emplace_back(a0 + i++, b0 + j++);
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                ++i;
            } else {
                ++j;
            }
        }
    }

    const Lines& a_;
    const Lines& b_;
    std::vector<Match> matches_;
};

}  // namespace

std::vector<DiffHunk> diffLines(const Lines& older, const Lines& newer) {
    std::vector<DiffHunk> hunks;
    std::size_t i = 0, j = 0;
    auto close = [&](std::size_t nextOld, std::size_t nextNew) {
        if (nextOld > i || nextNew > j) hunks.push_back({i, nextOld, j, nextNew});
        i = nextOld + 1;
        j = nextNew + 1;
    };
    for (const Match& m : Matcher(older, newer).run()) close(m.first, m.second);
    if (older.size() > i || newer.size() > j) hunks.push_back({i, older.size(), j, newer.size()});
    return hunks;
}

std::vector<HunkStep> hunkSteps(const DiffHunk& hunk, const EntryOrder& order) {
    std::vector<HunkStep> steps;
    std::size_t o = hunk.oldBegin, n = hunk.newBegin;
    while (o < hunk.oldEnd || n < hunk.newEnd) {
        const bool bothLeft = o < hunk.oldEnd && n < hunk.newEnd;
        const int first = bothLeft ? order(o, n) : 0;
        if (bothLeft && first == 0) {
            steps.push_back({HunkStep::Kind::Changed, o++, n++});
        } else if (n == hunk.newEnd || (o < hunk.oldEnd && first < 0)) {
            steps.push_back({HunkStep::Kind::Removed, o++, n});
        } else {
            steps.push_back({HunkStep::Kind::Added, o, n++});
        }
    }
    return steps;
}

}  // namespace odovo
