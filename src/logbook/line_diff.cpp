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
    // per line would cost an allocation, a free and a cache miss each. A slot is eight
    // bytes, the table of a large stretch lies outside the cache all the same, so each
    // line's slot is fetched some lines ahead; the pairs come out in older order unsorted.
    std::vector<Match> uniqueAnchors(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) const {
        constexpr std::uint32_t kFree = UINT32_MAX;
        constexpr std::uint32_t kTwiceInOlder = 1, kInNewer = 2, kCounts = kTwiceInOlder | kInNewer;
        struct Slot {
            std::uint32_t olderAt = kFree;  // the older line's index, which also names the text
            std::uint32_t mark = 0;         // the hash's top 30 bits, then the counts' two bits
        };
        std::size_t capacity = 16;
        while (capacity < 2 * (a1 - a0)) capacity *= 2;
        std::vector<Slot> table(capacity);
        const std::size_t mask = capacity - 1;
        const auto tagOf = [](std::size_t hash) { return static_cast<std::uint32_t>(hash >> 32) & ~kCounts; };
        // The slot holding the line, or the free one where it would go.
        const auto slotOf = [&](std::string_view line, std::size_t hash) -> Slot& {
            const std::uint32_t tag = tagOf(hash);
            for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
                Slot& slot = table[at];
                if (slot.olderAt == kFree || ((slot.mark & ~kCounts) == tag && a_[slot.olderAt] == line)) return slot;
            }
        };
        forEachAhead(a_, a0, a1, mask, table.data(), [&](std::size_t i, std::size_t hash) {
            Slot& slot = slotOf(a_[i], hash);
            if (slot.olderAt == kFree) {
                slot.olderAt = static_cast<std::uint32_t>(i);
                slot.mark = tagOf(hash);
            } else {
                slot.mark |= kTwiceInOlder;
            }
        });
        // The newer line of each older line found once in each stretch, by the older line.
        std::vector<std::uint32_t> newerOf(a1 - a0, kFree);
        forEachAhead(b_, b0, b1, mask, table.data(), [&](std::size_t j, std::size_t hash) {
            Slot& slot = slotOf(b_[j], hash);
            if (slot.olderAt == kFree || (slot.mark & kTwiceInOlder) != 0) return;
            const bool again = (slot.mark & kInNewer) != 0;
            slot.mark |= kInNewer;
            newerOf[slot.olderAt - a0] = again ? kFree : static_cast<std::uint32_t>(j);
        });
        std::vector<Match> pairs;
        for (std::size_t i = a0; i < a1; ++i) {
            if (newerOf[i - a0] != kFree) pairs.emplace_back(i, newerOf[i - a0]);
        }
        return longestIncreasing(pairs);
    }

    // found(i, hash) for each line i of lines[begin, end) in order, each line hashed once and
    // its first slot of the table fetched kAhead lines before it is wanted.
    template <typename Slot, typename Found>
    static void forEachAhead(const Lines& lines, std::size_t begin, std::size_t end, std::size_t mask,
                             const Slot* table, const Found& found) {
        constexpr std::size_t kAhead = 16;
        const std::hash<std::string_view> hashOf;
        std::size_t hashes[kAhead] = {};
        const auto fetch = [&](std::size_t i) {
            if (i >= end) return;
            hashes[i % kAhead] = hashOf(lines[i]);
            __builtin_prefetch(&table[hashes[i % kAhead] & mask]);
        };
        for (std::size_t i = begin; i < begin + kAhead; ++i) fetch(i);
        for (std::size_t i = begin; i < end; ++i) {
            const std::size_t hash = hashes[i % kAhead];
            fetch(i + kAhead);
            found(i, hash);
        }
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
