/*
 * Checks diffLines against hunks written out by hand, by rebuilding random texts from the hunks,
 * and against a slower matcher kept here. A hunk holds two half-open ranges counted from zero,
 * first of the older text and then of the newer; the lines between hunks are equal in both. Texts
 * are vectors of string views, so the strings behind them must outlive each comparison. The
 * generators have fixed seeds, so a failing round comes up again on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "logbook/line_diff.h"

namespace odovo {
namespace {

using Lines = std::vector<std::string_view>;

struct DiffCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Lines older, newer;
    std::vector<DiffHunk> hunks;
};

class LineDiff : public ::testing::TestWithParam<DiffCase> {};

TEST_P(LineDiff, FindsTheHunks) { EXPECT_EQ(diffLines(GetParam().older, GetParam().newer), GetParam().hunks); }

INSTANTIATE_TEST_SUITE_P(
    Cases, LineDiff,
    ::testing::Values(DiffCase{"Same", {"a", "b"}, {"a", "b"}, {}},
                      DiffCase{"BothEmpty", {}, {}, {}},
                      DiffCase{"Inserted", {"a", "c"}, {"a", "b", "c"}, {{1, 1, 1, 2}}},
                      DiffCase{"Deleted", {"a", "b", "c"}, {"a", "c"}, {{1, 2, 1, 1}}},
                      DiffCase{"Changed", {"a", "b", "c"}, {"a", "B", "c"}, {{1, 2, 1, 2}}},
                      DiffCase{"AllNew", {}, {"a", "b"}, {{0, 0, 0, 2}}},
                      // A line moved: the longer run stays, the moved line is removed and added.
                      DiffCase{"Moved", {"a", "b", "c", "d"}, {"b", "c", "d", "a"}, {{0, 1, 0, 0}, {4, 4, 3, 4}}},
                      DiffCase{"AroundAUniqueLine", {"x", "x", "y", "x"}, {"x", "y", "x", "x"},
                               {{1, 2, 1, 1}, {3, 3, 2, 3}}},
                      // No line is unique: matched exactly, not taken as replaced.
                      DiffCase{"Repeated", {"x", "y", "x", "y"}, {"y", "x", "y", "x"}, {{0, 1, 0, 0}, {4, 4, 3, 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Random texts over few letters, so that most lines repeat: the hunks applied to the older
// text give the newer one, and what lies between them is equal.
TEST(LineDiffProperties, HunksTurnTheOlderIntoTheNewer) {
    static const std::string kLetters[] = {"a", "b", "c", "d", "e"};
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        // Up to 14 lines; odd rounds draw from all five letters, even rounds only from a and b,
        // where unique lines are rare.
        auto text = [&] {
            Lines lines(std::uniform_int_distribution<std::size_t>(0, 14)(random));
            for (auto& line : lines) line = kLetters[std::uniform_int_distribution<int>(0, round % 2 ? 4 : 1)(random)];
            return lines;
        };
        const Lines older = text(), newer = text();
        Lines rebuilt;
        std::size_t o = 0;
        for (const DiffHunk& h : diffLines(older, newer)) {
            // Hunks must come in order without overlap; this also keeps the subtractions and
            // iterators below in range.
            ASSERT_TRUE(h.oldBegin >= o && h.oldEnd >= h.oldBegin && h.newEnd >= h.newBegin);
            ASSERT_TRUE(h.oldEnd > h.oldBegin || h.newEnd > h.newBegin);
            // What is rebuilt so far is as long as the part of newer already covered, so both
            // differences give the length of the equal stretch. For the hunk {1, 1, 1, 2} of the
            // case Inserted both are 1 - 0.
            ASSERT_EQ(h.oldBegin - o, h.newBegin - rebuilt.size()) << "unequal stretch before a hunk";
            // The stretch is copied from older, so a line wrongly taken as equal shows up in the
            // final comparison.
            rebuilt.insert(rebuilt.end(), older.begin() + static_cast<std::ptrdiff_t>(o),
                           older.begin() + static_cast<std::ptrdiff_t>(h.oldBegin));
            rebuilt.insert(rebuilt.end(), newer.begin() + static_cast<std::ptrdiff_t>(h.newBegin),
                           newer.begin() + static_cast<std::ptrdiff_t>(h.newEnd));
            o = h.oldEnd;
        }
        rebuilt.insert(rebuilt.end(), older.begin() + static_cast<std::ptrdiff_t>(o), older.end());
        ASSERT_EQ(rebuilt, newer) << "round " << round;
    }
}

// The matching written plainly, counting in an ordered map: common ends, lines unique in
// both stretches as anchors along their longest increasing run, an exact table when none.
class ReferenceMatch {
public:
    // Keeps references to both texts, which must outlive this object.
    ReferenceMatch(const Lines& a, const Lines& b) : a_(a), b_(b) { match(0, a.size(), 0, b.size()); }

    // Each gap before a match becomes a hunk, and so does what follows the last one; this needs
    // matches_ ascending on both sides. In the case Moved the matches (1, 0), (2, 1), (3, 2) give
    // {0, 1, 0, 0}, then {4, 4, 3, 4} from the end.
    std::vector<DiffHunk> hunks() const {
        std::vector<DiffHunk> out;
        std::size_t i = 0, j = 0;
        for (const auto& [mi, mj] : matches_) {
            if (mi > i || mj > j) out.push_back({i, mi, j, mj});
            i = mi + 1;
            j = mj + 1;
        }
        if (a_.size() > i || b_.size() > j) out.push_back({i, a_.size(), j, b_.size()});
        return out;
    }

private:
    using Match = std::pair<std::size_t, std::size_t>;

    // Matches the half-open stretches [a0, a1) and [b0, b1), appending to matches_ in ascending
    // order.
    void match(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) {
        while (a0 < a1 && b0 < b1 && a_[a0] == b_[b0]) matches_.emplace_back(a0++, b0++);
        // Found from the back, so held aside until the middle is matched and then appended in
        // reverse.
        std::vector<Match> tail;
        while (a0 < a1 && b0 < b1 && a_[a1 - 1] == b_[b1 - 1]) tail.emplace_back(--a1, --b1);
        if (a0 < a1 && b0 < b1) {
            // Counted anew for each stretch: a line that repeats in the whole text may be unique
            // between two anchors.
            std::map<std::string_view, std::vector<std::size_t>> inA, inB;
            for (std::size_t i = a0; i < a1; ++i) inA[a_[i]].push_back(i);
            for (std::size_t j = b0; j < b1; ++j) inB[b_[j]].push_back(j);
            std::vector<Match> pairs;
            for (const auto& [line, at] : inA) {
                const auto other = inB.find(line);
                if (at.size() == 1 && other != inB.end() && other->second.size() == 1) {
                    pairs.emplace_back(at[0], other->second[0]);
                }
            }
            // The map yields pairs by line text; the increasing run needs them by position in the
            // older text.
            std::sort(pairs.begin(), pairs.end());
            const std::vector<Match> anchors = longestIncreasing(pairs);
            if (anchors.empty()) {
                exact(a0, a1, b0, b1);
            } else {
                // The stretch before each anchor is matched before the anchor is added, which
                // keeps matches_ in order; the starts then step past the anchor.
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

    // Quadratic; among runs of equal length the one of the latest pairs wins, as patience
    // sorting keeps the latest pair at the top of each pile.
    static std::vector<Match> longestIncreasing(const std::vector<Match>& pairs) {
        // length[k] is the longest run ending at pair k, and before[k] the pair ahead of it in
        // that run, -1 at its start.
        std::vector<std::size_t> length(pairs.size(), 1);
        std::vector<std::ptrdiff_t> before(pairs.size(), -1);
        std::ptrdiff_t best = -1;
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            for (std::size_t p = 0; p < k; ++p) {
                if (pairs[p].second < pairs[k].second && length[p] + 1 >= length[k]) {
                    length[k] = length[p] + 1;
                    before[k] = static_cast<std::ptrdiff_t>(p);
                }
            }
            // The >= lets a later pair win a tie. In AroundAUniqueLine, once the common ends are
            // off, x gives (1, 2) and y gives (2, 1), each a run of one; y is kept.
            if (best < 0 || length[k] >= length[static_cast<std::size_t>(best)]) best = static_cast<std::ptrdiff_t>(k);
        }
        std::vector<Match> run;
        for (std::ptrdiff_t k = best; k >= 0; k = before[static_cast<std::size_t>(k)]) {
            run.push_back(pairs[static_cast<std::size_t>(k)]);
        }
        std::reverse(run.begin(), run.end());
        return run;
    }

    void exact(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) {
        const std::size_t n = a1 - a0, m = b1 - b0;
        // at[i][j] is the most lines that can be matched from i and j to the ends; the extra row
        // and column stay 0. Filling backwards means the cells it reads are ready.
        std::vector<std::vector<std::size_t>> at(n + 1, std::vector<std::size_t>(m + 1, 0));
        for (std::size_t i = n; i-- > 0;) {
            for (std::size_t j = m; j-- > 0;) {
                at[i][j] = a_[a0 + i] == b_[b0 + j] ? at[i + 1][j + 1] + 1 : std::max(at[i + 1][j], at[i][j + 1]);
            }
        }
        // On a tie the older line is skipped first, so a removal comes before an addition. In
        // Repeated, at[1][0] and at[0][1] are both 3, so the first x is removed and the last x
        // added, rather than y added first.
        for (std::size_t i = 0, j = 0; i < n && j < m;) {
            if (a_[a0 + i] == b_[b0 + j]) {
                matches_.emplace_back(a0 + i++, b0 + j++);
            } else if (at[i + 1][j] >= at[i][j + 1]) {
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

// Logbook-like texts, mostly unique lines with a few repeated ones, edited at random
// (removed, added, changed and moved lines): the same hunks as the plain matching.
TEST(LineDiffProperties, MatchesThePlainMatching) {
    // Filled before any view is taken, as growing the vector could move the strings.
    std::vector<std::string> pool;
    for (int k = 0; k < 400; ++k) pool.push_back("line " + std::to_string(k));
    std::mt19937 random(11);
    // Gives 0 to below - 1; below must not be 0, since the subtraction would wrap around.
    const auto pick = [&](std::size_t below) { return std::uniform_int_distribution<std::size_t>(0, below - 1)(random); };
    for (int round = 0; round < 400; ++round) {
        Lines older;
        const std::size_t size = pick(120);
        // Every other round repeats a few lines now and then.
        for (std::size_t i = 0; i < size; ++i) older.push_back(pool[round % 2 && pick(5) == 0 ? pick(4) : 4 + pick(396)]);
        Lines newer = older;
        for (std::size_t edits = pick(8); edits-- > 0;) {
            const std::size_t at = newer.empty() ? 0 : pick(newer.size());
            switch (pick(4)) {
            case 0: if (!newer.empty()) newer.erase(newer.begin() + static_cast<std::ptrdiff_t>(at)); break;
            case 1: newer.insert(newer.begin() + static_cast<std::ptrdiff_t>(at), pool[pick(400)]); break;
            case 2: if (!newer.empty()) newer[at] = pool[pick(400)]; break;
            default:
                if (!newer.empty()) {
                    const std::string_view moved = newer[at];
                    newer.erase(newer.begin() + static_cast<std::ptrdiff_t>(at));
                    // The + 1 allows a place at the end, and keeps the bound above 0 when the only
                    // line was just taken out.
                    newer.insert(newer.begin() + static_cast<std::ptrdiff_t>(pick(newer.size() + 1)), moved);
                }
            }
        }
        // Compares the hunks themselves, so ties between equally long matchings must also be
        // settled alike.
        ASSERT_EQ(diffLines(older, newer), ReferenceMatch(older, newer).hunks()) << "round " << round;
    }
}

}  // namespace
}  // namespace odovo
