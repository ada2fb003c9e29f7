#include "merge/three_way.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <map>
#include <string_view>

#include "merge/line_queues.h"

namespace odovo::merge {

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kFieldCount = 5;

// A line's date, reading, price, volume and category; a short line has fewer.
struct Fields {
    std::array<std::string_view, kFieldCount> parts;
    std::size_t count = 0;
};

Fields fieldsOf(std::string_view text) {
    Fields fields;
    while (fields.count + 1 < kFieldCount) {
        const std::size_t comma = text.find(',');
        if (comma == std::string_view::npos) break;
        fields.parts[fields.count++] = text.substr(0, comma);
        text.remove_prefix(comma + 1);
    }
    fields.parts[fields.count++] = text;
    return fields;
}

// The fields in which two lines agree, one bit each.
unsigned agreement(const Fields& a, const Fields& b) {
    unsigned same = 0;
    for (std::size_t k = 0; k < std::min(a.count, b.count); ++k) same |= a.parts[k] == b.parts[k] ? 1u << k : 0u;
    return same;
}

// Two lines that agree in enough fields agree in one of these threes at least: the lines of
// a side are looked up by each three, so that a side that changed every entry costs no
// comparison of each base entry with each of its lines.
constexpr std::array<unsigned, 10> kThrees = {0b00111, 0b01011, 0b01101, 0b01110, 0b10011,
                                              0b10101, 0b10110, 0b11001, 0b11010, 0b11100};
static_assert(kCorrectionAgreement == 3);

using ThreeKey = std::array<std::string_view, 3>;

bool keyOf(const Fields& fields, unsigned three, ThreeKey& key) {
    std::size_t n = 0;
    for (std::size_t k = 0; k < kFieldCount; ++k) {
        if ((three & (1u << k)) == 0) continue;
        if (k >= fields.count) return false;
        key[n++] = fields.parts[k];
    }
    return true;
}

// The first of the threes that two lines agree in: a pair is counted under that one only.
std::size_t firstThree(unsigned same) {
    for (std::size_t t = 0; t < kThrees.size(); ++t) {
        if ((same & kThrees[t]) == kThrees[t]) return t;
    }
    return kThrees.size();
}

// One side against the base: for each base entry the side's line that is it (kNone when
// deleted) and whether that line is unchanged; for each side line the base entry it is.
struct SideMatch {
    std::vector<std::size_t> lineOfBase;
    std::vector<bool> keptOfBase;
    std::vector<std::size_t> baseOfLine;
    bool isNew(std::size_t line) const { return baseOfLine[line] == kNone || !keptOfBase[baseOfLine[line]]; }
};

std::vector<std::string_view> textsOf(const MergeLines& lines) {
    std::vector<std::string_view> texts;
    texts.reserve(lines.size());
    for (const MergeLine& line : lines) texts.push_back(line.text);
    return texts;
}

void matchKept(const MergeLines& base, const MergeLines& side, SideMatch& match) {
    const std::vector<std::string_view> baseTexts = textsOf(base);
    LineQueues waiting(baseTexts, {});  // base entries by line, the first first
    waiting.takeEach(
        side.size(), [&](std::size_t s) { return side[s].text; }, [](std::size_t) { return true; },
        [&](std::size_t s, std::uint32_t found) {
            if (found == LineQueues::kNone) return;
            const std::size_t b = found;
            match.lineOfBase[b] = s;
            match.keptOfBase[b] = true;
            match.baseOfLine[s] = b;
        });
}

// A base entry and a side line agreeing in enough fields to be that entry corrected.
struct Candidate {
    int same;
    std::size_t b, s;
};

// The free lines by each three of their fields, as indices into lines.
using LinesByThree = std::array<std::map<ThreeKey, std::vector<std::size_t>>, kThrees.size()>;

LinesByThree linesByThree(const std::vector<Fields>& lines) {
    LinesByThree index;
    ThreeKey key;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t t = 0; t < kThrees.size(); ++t) {
            if (keyOf(lines[i], kThrees[t], key)) index[t][key].push_back(i);
        }
    }
    return index;
}

std::vector<Candidate> candidatesOf(const MergeLines& base, const MergeLines& side,
                                    const std::vector<std::size_t>& freeBase, const std::vector<std::size_t>& freeLines) {
    std::vector<Fields> lineFields;
    lineFields.reserve(freeLines.size());
    for (std::size_t s : freeLines) lineFields.push_back(fieldsOf(side[s].text));
    const LinesByThree index = linesByThree(lineFields);
    std::vector<Candidate> candidates;
    ThreeKey key;
    for (std::size_t b : freeBase) {
        const Fields fields = fieldsOf(base[b].text);
        for (std::size_t t = 0; t < kThrees.size(); ++t) {
            const auto found = keyOf(fields, kThrees[t], key) ? index[t].find(key) : index[t].end();
            if (found == index[t].end()) continue;
            for (std::size_t i : found->second) {
                const unsigned same = agreement(fields, lineFields[i]);
                if (firstThree(same) == t) candidates.push_back({std::popcount(same), b, freeLines[i]});
            }
        }
    }
    return candidates;
}

void matchCorrections(const MergeLines& base, const MergeLines& side, SideMatch& match) {
    std::vector<std::size_t> freeBase, freeLines;
    for (std::size_t b = 0; b < base.size(); ++b) {
        if (match.lineOfBase[b] == kNone) freeBase.push_back(b);
    }
    for (std::size_t s = 0; s < side.size(); ++s) {
        if (match.baseOfLine[s] == kNone) freeLines.push_back(s);
    }
    if (freeBase.empty() || freeLines.empty()) return;
    std::vector<Candidate> candidates = candidatesOf(base, side, freeBase, freeLines);
    // Most agreeing first, then the earliest base entry, then the earliest line.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
        if (x.same != y.same) return x.same > y.same;
        return x.b != y.b ? x.b < y.b : x.s < y.s;
    });
    for (const Candidate& c : candidates) {
        if (match.lineOfBase[c.b] != kNone || match.baseOfLine[c.s] != kNone) continue;
        match.lineOfBase[c.b] = c.s;
        match.baseOfLine[c.s] = c.b;
    }
}

SideMatch matchSide(const MergeLines& base, const MergeLines& side) {
    SideMatch match{std::vector<std::size_t>(base.size(), kNone), std::vector<bool>(base.size(), false),
                    std::vector<std::size_t>(side.size(), kNone)};
    matchKept(base, side, match);
    matchCorrections(base, side, match);
    return match;
}

class Merger {
public:
    Merger(const MergeLines& base, const MergeLines& ours, const MergeLines& theirs)
        : base_(base), ours_(ours), theirs_(theirs), oursMatch_(matchSide(base, ours)),
          theirsMatch_(matchSide(base, theirs)), theirsPaired_(theirs.size(), false),
          oursPaired_(ours.size(), false) {}

    ThreeWayResult run() {
        pairNewLines();
        order();
        nameBaseConflicts();
        nameAdditionConflicts();
        std::stable_sort(result_.conflicts.begin(), result_.conflicts.end(),
                         [&](const ThreeWayConflict& x, const ThreeWayConflict& y) {
                             return firstReading(x) < firstReading(y);
                         });
        return std::move(result_);
    }

private:
    const MergeLines& linesOf(Side side) const {
        return side == Side::Base ? base_ : side == Side::Ours ? ours_ : theirs_;
    }
    std::uint32_t readingOf(const Pick& pick) const { return linesOf(pick.side)[pick.index].reading; }

    void pairNewLines() {
        std::vector<bool> isNew(ours_.size());
        for (std::size_t s = 0; s < ours_.size(); ++s) isNew[s] = oursMatch_.isNew(s);
        const std::vector<std::string_view> oursTexts = textsOf(ours_);
        LineQueues unpaired(oursTexts, isNew);  // ours' new lines, the first first
        unpaired.takeEach(
            theirs_.size(), [&](std::size_t t) { return theirs_[t].text; },
            [&](std::size_t t) { return theirsMatch_.isNew(t); },
            [&](std::size_t t, std::uint32_t found) {
                if (found == LineQueues::kNone) return;
                oursPaired_[found] = true;
                theirsPaired_[t] = true;
            });
    }

    // The entries kept on both sides, then each new line inserted as the logbook inserts:
    // sorted stably by reading, each goes in front of the first kept entry from which on
    // every reading is greater than its own (Logbook::insertAllByOdometer).
    void order() {
        std::vector<Pick> kept, inserted;
        for (std::size_t b = 0; b < base_.size(); ++b) {
            if (oursMatch_.keptOfBase[b] && theirsMatch_.keptOfBase[b]) kept.push_back({Side::Base, b});
        }
        for (std::size_t s = 0; s < ours_.size(); ++s) {
            if (oursMatch_.isNew(s)) inserted.push_back({Side::Ours, s});
        }
        for (std::size_t t = 0; t < theirs_.size(); ++t) {
            if (theirsMatch_.isNew(t) && !theirsPaired_[t]) inserted.push_back({Side::Theirs, t});
        }
        std::stable_sort(inserted.begin(), inserted.end(),
                         [&](const Pick& x, const Pick& y) { return readingOf(x) < readingOf(y); });
        std::vector<std::uint32_t> leastToEnd(kept.size());
        std::uint32_t least = std::numeric_limits<std::uint32_t>::max();
        for (std::size_t i = kept.size(); i-- > 0;) leastToEnd[i] = least = std::min(least, readingOf(kept[i]));
        std::vector<Pick>& merged = result_.merged;
        merged.reserve(kept.size() + inserted.size());
        auto next = inserted.begin();
        for (std::size_t i = 0; i < kept.size(); ++i) {
            for (; next != inserted.end() && readingOf(*next) < leastToEnd[i]; ++next) merged.push_back(*next);
            merged.push_back(kept[i]);
        }
        merged.insert(merged.end(), next, inserted.end());
    }

    void nameBaseConflicts() {
        for (std::size_t b = 0; b < base_.size(); ++b) {
            if (oursMatch_.keptOfBase[b] || theirsMatch_.keptOfBase[b]) continue;
            const std::size_t o = oursMatch_.lineOfBase[b], t = theirsMatch_.lineOfBase[b];
            if (o == kNone && t == kNone) continue;
            if (o != kNone && t != kNone && ours_[o].text == theirs_[t].text) continue;
            ThreeWayConflict conflict{{b}, {}, {}};
            if (o != kNone) conflict.ours.push_back(o);
            if (t != kNone) conflict.theirs.push_back(t);
            result_.conflicts.push_back(std::move(conflict));
        }
    }

    bool isLoneAddition(const SideMatch& match, const std::vector<bool>& paired, std::size_t line) const {
        return match.baseOfLine[line] == kNone && !paired[line];
    }

    // One conflict for each reading and day at which both sides added entries of their own.
    void nameAdditionConflicts() {
        std::map<std::pair<std::uint32_t, std::int32_t>, ThreeWayConflict> at;
        for (std::size_t s = 0; s < ours_.size(); ++s) {
            if (isLoneAddition(oursMatch_, oursPaired_, s)) at[{ours_[s].reading, ours_[s].day}].ours.push_back(s);
        }
        for (std::size_t t = 0; t < theirs_.size(); ++t) {
            if (!isLoneAddition(theirsMatch_, theirsPaired_, t)) continue;
            const auto found = at.find({theirs_[t].reading, theirs_[t].day});
            if (found != at.end()) found->second.theirs.push_back(t);
        }
        for (auto& [place, conflict] : at) {
            if (!conflict.theirs.empty()) result_.conflicts.push_back(std::move(conflict));
        }
    }

    std::uint32_t firstReading(const ThreeWayConflict& c) const {
        return c.ours.empty() ? theirs_[c.theirs.front()].reading : ours_[c.ours.front()].reading;
    }

    const MergeLines& base_;
    const MergeLines& ours_;
    const MergeLines& theirs_;
    const SideMatch oursMatch_;
    const SideMatch theirsMatch_;
    std::vector<bool> theirsPaired_;
    std::vector<bool> oursPaired_;
    ThreeWayResult result_;
};

}  // namespace

ThreeWayResult mergeThreeWay(const MergeLines& base, const MergeLines& ours, const MergeLines& theirs) {
    return Merger(base, ours, theirs).run();
}

}  // namespace odovo::merge
