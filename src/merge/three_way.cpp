#include "merge/three_way.h"

#include <algorithm>
#include <map>
#include <string>

#include "logbook/line_diff.h"

namespace odovo::merge {

namespace {

// One side's hunk against the base, narrowed so that an edit touches as few base lines as
// it can: one corrected entry, one deleted entry, or a run of added entries (hunkSteps,
// with an entry known by its reading or its date). Two sides then meet only where they
// touched the same entry, or added entries at the same place.
struct Edit {
    Side side = Side::Ours;
    std::size_t oldBegin = 0, oldEnd = 0, newBegin = 0, newEnd = 0;
    bool inserts() const { return oldBegin == oldEnd; }
};

std::vector<std::string_view> textsOf(const MergeLines& lines) {
    std::vector<std::string_view> texts;
    texts.reserve(lines.size());
    for (const MergeLine& line : lines) texts.push_back(line.text);
    return texts;
}

void addInsertion(Side side, std::size_t at, std::size_t line, std::vector<Edit>& edits) {
    if (!edits.empty() && edits.back().side == side && edits.back().inserts() && edits.back().oldBegin == at &&
        edits.back().newEnd == line) {
        ++edits.back().newEnd;
        return;
    }
    edits.push_back({side, at, at, line, line + 1});
}

void addEdits(Side side, const MergeLines& base, const MergeLines& copy, std::vector<Edit>& edits) {
    const EntryOrder order = [&](std::size_t o, std::size_t n) {
        if (base[o].reading == copy[n].reading || base[o].day == copy[n].day) return 0;
        return base[o].reading < copy[n].reading ? -1 : 1;
    };
    for (const DiffHunk& hunk : diffLines(textsOf(base), textsOf(copy))) {
        for (const HunkStep& step : hunkSteps(hunk, order)) {
            const std::size_t o = step.oldIndex, n = step.newIndex;
            switch (step.kind) {
            case HunkStep::Kind::Changed: edits.push_back({side, o, o + 1, n, n + 1}); break;
            case HunkStep::Kind::Removed: edits.push_back({side, o, o + 1, n, n}); break;
            case HunkStep::Kind::Added: addInsertion(side, o, n, edits); break;
            }
        }
    }
}

// A group of edits whose base lines meet: they are resolved together.
struct Group {
    std::size_t oldBegin = 0, oldEnd = 0;
    std::vector<Edit> edits;
    bool has(Side side) const {
        return std::any_of(edits.begin(), edits.end(), [&](const Edit& e) { return e.side == side; });
    }
};

bool joins(const Group& group, const Edit& edit) {
    if (edit.oldBegin < group.oldEnd) return true;
    // Two additions at one place meet; an addition beside a changed line does not.
    return edit.inserts() && group.oldBegin == group.oldEnd && edit.oldBegin == group.oldBegin;
}

std::vector<Group> groupsOf(std::vector<Edit> edits) {
    // By base position; at one position additions come before changes, ours before theirs.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        if (a.oldBegin != b.oldBegin) return a.oldBegin < b.oldBegin;
        return a.oldEnd < b.oldEnd;
    });
    std::vector<Group> groups;
    for (const Edit& edit : edits) {
        if (groups.empty() || !joins(groups.back(), edit)) groups.push_back({edit.oldBegin, edit.oldEnd, {}});
        Group& group = groups.back();
        group.oldEnd = std::max(group.oldEnd, edit.oldEnd);
        group.edits.push_back(edit);
    }
    return groups;
}

class Merger {
public:
    Merger(const MergeLines& base, const MergeLines& ours, const MergeLines& theirs)
        : base_(base), ours_(ours), theirs_(theirs) {}

    ThreeWayResult run() {
        std::vector<Edit> edits;
        addEdits(Side::Ours, base_, ours_, edits);
        addEdits(Side::Theirs, base_, theirs_, edits);
        std::size_t next = 0;  // the first base line not yet placed
        for (const Group& group : groupsOf(std::move(edits))) {
            for (; next < group.oldBegin; ++next) result_.merged.push_back({Side::Base, next});
            resolve(group);
            next = group.oldEnd;
        }
        for (; next < base_.size(); ++next) result_.merged.push_back({Side::Base, next});
        return std::move(result_);
    }

private:
    const MergeLines& linesOf(Side side) const {
        return side == Side::Base ? base_ : side == Side::Ours ? ours_ : theirs_;
    }
    std::string_view textOf(const Pick& pick) const { return linesOf(pick.side)[pick.index].text; }

    // The group's base lines as one side left them.
    std::vector<Pick> versionOf(const Group& group, Side side) const {
        std::vector<Pick> version;
        std::size_t next = group.oldBegin;
        for (const Edit& e : group.edits) {
            if (e.side != side) continue;
            for (; next < e.oldBegin; ++next) version.push_back({Side::Base, next});
            for (std::size_t n = e.newBegin; n < e.newEnd; ++n) version.push_back({side, n});
            next = e.oldEnd;
        }
        for (; next < group.oldEnd; ++next) version.push_back({Side::Base, next});
        return version;
    }

    bool sameText(const std::vector<Pick>& a, const std::vector<Pick>& b) const {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [&](const Pick& x, const Pick& y) { return textOf(x) == textOf(y); });
    }

    void resolve(const Group& group) {
        const std::vector<Pick> ours = versionOf(group, Side::Ours);
        if (!group.has(Side::Theirs) || !group.has(Side::Ours)) {
            const std::vector<Pick> only = group.has(Side::Ours) ? ours : versionOf(group, Side::Theirs);
            result_.merged.insert(result_.merged.end(), only.begin(), only.end());
            return;
        }
        const std::vector<Pick> theirs = versionOf(group, Side::Theirs);
        if (sameText(ours, theirs)) {
            result_.merged.insert(result_.merged.end(), ours.begin(), ours.end());
            return;
        }
        keepBoth(group, ours, theirs);
    }

    std::uint32_t readingOf(const Pick& pick) const { return linesOf(pick.side)[pick.index].reading; }
    std::int32_t dayOf(const Pick& pick) const { return linesOf(pick.side)[pick.index].day; }

    // Both versions, a line they share once, merged by reading with ours first among
    // equal readings: the order that inserting ours, then theirs, would give.
    void keepBoth(const Group& group, const std::vector<Pick>& ours, const std::vector<Pick>& theirs) {
        const std::vector<Pick> theirsOnly = withoutShared(theirs, ours);
        const std::vector<Pick> oursOnly = withoutShared(ours, theirs);
        std::size_t o = 0, t = 0;
        while (o < ours.size() || t < theirsOnly.size()) {
            const bool takeOurs = t == theirsOnly.size() ||
                                  (o < ours.size() && readingOf(ours[o]) <= readingOf(theirsOnly[t]));
            result_.merged.push_back(takeOurs ? ours[o++] : theirsOnly[t++]);
        }
        if (group.oldBegin == group.oldEnd) {
            nameSameReadingAdditions(oursOnly, theirsOnly);
        } else {
            nameConflict(group, oursOnly, theirsOnly);
        }
    }

    // The lines of one version that the other does not hold, a line held twice matched twice.
    std::vector<Pick> withoutShared(const std::vector<Pick>& lines, const std::vector<Pick>& other) const {
        std::map<std::string_view, int> inOther;
        for (const Pick& p : other) ++inOther[textOf(p)];
        std::vector<Pick> rest;
        for (const Pick& p : lines) {
            auto found = inOther.find(textOf(p));
            if (found != inOther.end() && found->second > 0) {
                --found->second;
            } else {
                rest.push_back(p);
            }
        }
        return rest;
    }

    // Additions at one place clash only where both sides added an entry of one reading
    // and one day that differ: two fill-ups at different readings are both simply kept.
    void nameSameReadingAdditions(const std::vector<Pick>& ours, const std::vector<Pick>& theirs) {
        for (const Pick& o : ours) {
            ThreeWayConflict conflict;
            for (const Pick& t : theirs) {
                if (readingOf(o) == readingOf(t) && dayOf(o) == dayOf(t)) conflict.theirs.push_back(t.index);
            }
            if (conflict.theirs.empty()) continue;
            conflict.ours.push_back(o.index);
            result_.conflicts.push_back(std::move(conflict));
        }
    }

    void nameConflict(const Group& group, const std::vector<Pick>& ours, const std::vector<Pick>& theirs) {
        ThreeWayConflict conflict;
        for (std::size_t b = group.oldBegin; b < group.oldEnd; ++b) conflict.base.push_back(b);
        for (const Pick& p : ours) {
            if (p.side == Side::Ours) conflict.ours.push_back(p.index);
        }
        for (const Pick& p : theirs) {
            if (p.side == Side::Theirs) conflict.theirs.push_back(p.index);
        }
        result_.conflicts.push_back(std::move(conflict));
    }

    const MergeLines& base_;
    const MergeLines& ours_;
    const MergeLines& theirs_;
    ThreeWayResult result_;
};

}  // namespace

ThreeWayResult mergeThreeWay(const MergeLines& base, const MergeLines& ours, const MergeLines& theirs) {
    return Merger(base, ours, theirs).run();
}

}  // namespace odovo::merge
