/*
 * Works out a three-way merge by plain exhaustive search, as a reference result in the same terms
 * of picks and conflicts. referenceMerge first settles with fatesOf what each side did to every
 * base entry, then pairs equal new lines of the two sides, places the picks by reading and
 * collects the conflicts, and normalised puts those in a fixed order. The searches compare every
 * line with every other, and the one for corrections starts again after each match, so this suits
 * small inputs. The rest turns text into merge lines and reads the case files.
 */
#include "three_way_model.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace odovo::merge::model {

namespace {

// Splits at the first four commas only, so a fifth field keeps any further commas: "a,b,c,d,e,f"
// ends in "e,f". There is at least one field, empty for an empty text, and mergeLineOf relies on
// that.
std::vector<std::string> fieldsOf(std::string_view text) {
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == ',' && fields.size() < 5) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Counts the fields that are equal at the same position, 0 to 5.
// "2024/01/10,012300,9.00,0.00,wash" and the same line with 12.00 agree in 4.
int agreement(std::string_view a, std::string_view b) {
    const std::vector<std::string> x = fieldsOf(a), y = fieldsOf(b);
    int same = 0;
    for (std::size_t k = 0; k < x.size() && k < y.size(); ++k) same += x[k] == y[k];
    return same;
}

// For each base entry the side's line that is it (-1: deleted) and whether unchanged.
struct Fates {
    // Each is the other's inverse: lineOf goes from base entry to side line, baseOf from side line
    // to base entry, where -1 means the side added the line. Both must be set together.
    std::vector<int> lineOf, baseOf;
    // True only for a match of equal text; a corrected entry has a line but is not kept.
    std::vector<bool> kept;
};

// Equal lines are matched first, so that an unchanged entry is never used up as the correction of
// another. Repeats match one to one: of two equal base entries and one equal side line, the second
// base entry stays open for the next step.
Fates fatesOf(const MergeLines& base, const MergeLines& side) {
    Fates f{std::vector<int>(base.size(), -1), std::vector<int>(side.size(), -1), std::vector<bool>(base.size())};
    for (std::size_t s = 0; s < side.size(); ++s) {
        for (std::size_t b = 0; b < base.size(); ++b) {
            if (f.lineOf[b] == -1 && base[b].text == side[s].text) {
                f.lineOf[b] = int(s), f.baseOf[s] = int(b), f.kept[b] = true;
                break;
            }
        }
    }
    // Each round matches the open pair that agrees best. Only a greater count replaces the best so
    // far, so ties go to the earliest base entry, then the earliest line. Starting one below
    // kCorrectionAgreement lets a pair with exactly that many equal fields count. Every round
    // closes one pair, so the loop ends.
    for (;;) {
        int best = kCorrectionAgreement - 1, bestB = -1, bestS = -1;
        for (std::size_t b = 0; b < base.size(); ++b) {
            for (std::size_t s = 0; s < side.size(); ++s) {
                if (f.lineOf[b] != -1 || f.baseOf[s] != -1) continue;
                const int same = agreement(base[b].text, side[s].text);
                if (same > best) best = same, bestB = int(b), bestS = int(s);
            }
        }
        if (bestB == -1) return f;
        f.lineOf[bestB] = bestS, f.baseOf[bestS] = bestB;
    }
}

// True for an added line and for a corrected one. The test for -1 must come first, as it guards
// the index into kept.
bool isNew(const Fates& f, std::size_t line) { return f.baseOf[line] == -1 || !f.kept[f.baseOf[line]]; }

}  // namespace

ModelResult referenceMerge(const MergeLines& base, const MergeLines& ours, const MergeLines& theirs) {
    const Fates a = fatesOf(base, ours), b = fatesOf(base, theirs);
    std::vector<bool> aPaired(ours.size()), bPaired(theirs.size());
    // Pairs new lines of equal text one to one, so what both sides brought is taken once. If
    // theirs has such a line twice and ours once, one of theirs stays unpaired and is added as
    // well.
    for (std::size_t t = 0; t < theirs.size(); ++t) {
        for (std::size_t s = 0; s < ours.size() && isNew(b, t); ++s) {
            if (isNew(a, s) && !aPaired[s] && ours[s].text == theirs[t].text) {
                aPaired[s] = bPaired[t] = true;
                break;
            }
        }
    }
    ModelResult result;
    auto reading = [&](const Pick& p) {
        return (p.side == Side::Base ? base : p.side == Side::Ours ? ours : theirs)[p.index].reading;
    };
    // Walks back from the end past greater readings, so a pick lands after those of an equal
    // reading. With 12000 and 12650 in place, 12300 goes between them.
    auto insert = [&](Pick p) {
        std::size_t at = result.merged.size();
        while (at > 0 && reading(result.merged[at - 1]) > reading(p)) --at;
        result.merged.insert(result.merged.begin() + static_cast<std::ptrdiff_t>(at), p);
    };
    // Only entries that both sides kept come from the base. One that a side deleted drops out
    // here, and one that a side corrected comes back below as that side's new line.
    for (std::size_t i = 0; i < base.size(); ++i) {
        if (a.kept[i] && b.kept[i]) result.merged.push_back({Side::Base, i});
    }
    // Ours goes in before theirs, which puts our version first where both have the same reading.
    for (std::size_t s = 0; s < ours.size(); ++s) {
        if (isNew(a, s)) insert({Side::Ours, s});
    }
    for (std::size_t t = 0; t < theirs.size(); ++t) {
        if (isNew(b, t) && !bPaired[t]) insert({Side::Theirs, t});
    }
    // A base entry is in conflict when neither side kept it, unless both deleted it or both
    // corrected it to the same text. A deletion against a correction leaves the deleting side's
    // list empty.
    for (std::size_t i = 0; i < base.size(); ++i) {
        const int o = a.lineOf[i], t = b.lineOf[i];
        if (a.kept[i] || b.kept[i] || (o == -1 && t == -1)) continue;
        if (o != -1 && t != -1 && ours[std::size_t(o)].text == theirs[std::size_t(t)].text) continue;
        ThreeWayConflict c{{i}, {}, {}};
        if (o != -1) c.ours.push_back(std::size_t(o));
        if (t != -1) c.theirs.push_back(std::size_t(t));
        result.conflicts.push_back(c);
    }
    auto lone = [](const Fates& f, const std::vector<bool>& paired, std::size_t line) {
        return f.baseOf[line] == -1 && !paired[line];
    };
    for (std::size_t s = 0; s < ours.size(); ++s) {
        ThreeWayConflict c;
        for (std::size_t s2 = 0; s2 < ours.size(); ++s2) {
            if (lone(a, aPaired, s2) && ours[s2].reading == ours[s].reading && ours[s2].day == ours[s].day) {
                c.ours.push_back(s2);
            }
        }
        for (std::size_t t = 0; t < theirs.size(); ++t) {
            if (lone(b, bPaired, t) && ours[s].reading == theirs[t].reading && ours[s].day == theirs[t].day) {
                c.theirs.push_back(t);
            }
        }
        // Once for each place: at its first addition of ours.
        if (lone(a, aPaired, s) && c.ours.front() == s && !c.theirs.empty()) result.conflicts.push_back(c);
    }
    return normalised({result.merged, result.conflicts});
}

// gtest calls this to show a result when a comparison fails, for instance "merged b0 o1; conflicts
// [b1 | o1 | ]". The letter is picked by the number of the side, so Side has to count Base, Ours,
// Theirs from 0.
void PrintTo(const ModelResult& result, std::ostream* out) {
    const char* sides = "bot";
    *out << "merged";
    for (const Pick& p : result.merged) *out << ' ' << sides[int(p.side)] << p.index;
    *out << "; conflicts";
    for (const ThreeWayConflict& c : result.conflicts) {
        *out << " [";
        for (const auto* lines : {&c.base, &c.ours, &c.theirs}) {
            for (std::size_t i : *lines) *out << sides[lines == &c.base ? 0 : lines == &c.ours ? 1 : 2] << i << ' ';
            if (lines != &c.theirs) *out << "| ";
        }
        *out << ']';
    }
}

// Gives the conflicts one fixed order, so results that found the same ones in another order
// compare alike. The lines inside each conflict are sorted first because the sort key is made of
// them. The order of the merged picks is part of the result and stays.
ModelResult normalised(ThreeWayResult result) {
    auto key = [](const ThreeWayConflict& c) { return std::tie(c.base, c.ours, c.theirs); };
    for (ThreeWayConflict& c : result.conflicts) {
        for (auto* lines : {&c.base, &c.ours, &c.theirs}) std::sort(lines->begin(), lines->end());
    }
    std::sort(result.conflicts.begin(), result.conflicts.end(),
              [&](const ThreeWayConflict& x, const ThreeWayConflict& y) { return key(x) < key(y); });
    return {std::move(result.merged), std::move(result.conflicts)};
}

namespace {

// Skips whatever is no digit: "2024/01/10" gives 20240110, "012300" gives 12300, and a text
// without digits 0.
std::uint32_t digitsOf(std::string_view field) {
    std::uint32_t value = 0;
    for (char c : field) {
        if (c >= '0' && c <= '9') value = value * 10 + std::uint32_t(c - '0');
    }
    return value;
}

}  // namespace

// The date read as one number keeps the order of dates written year first. A line with a single
// field gets reading 0.
MergeLine mergeLineOf(std::string_view text) {
    const std::vector<std::string> fields = fieldsOf(text);
    return {text, fields.size() > 1 ? digitsOf(fields[1]) : 0, static_cast<std::int32_t>(digitsOf(fields[0]))};
}

// Keeps the order, so an index into the result is also the index into texts.
MergeLines mergeLinesOf(const std::vector<std::string>& texts) {
    MergeLines lines;
    for (const std::string& text : texts) lines.push_back(mergeLineOf(text));
    return lines;
}

// A line starting with "=== " switches the section; what comes before the first such line goes to
// base, and a name not known here leaves the section as it was. Empty lines are kept as lines of
// their section.
CaseFile parseCaseFile(std::string_view text) {
    CaseFile file;
    std::vector<std::string>* section = &file.base;
    while (!text.empty()) {
        // Without a newline find returns npos, which the minimum turns into the rest of the text,
        // so a last line without a line end is read too.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.rfind("=== ", 0) != 0) {
            section->emplace_back(line);
            continue;
        }
        const std::string_view name = line.substr(4);
        if (name == "base") section = &file.base;
        if (name == "ours") section = &file.ours;
        if (name == "theirs") section = &file.theirs;
        if (name.rfind("merged", 0) == 0) {
            section = &file.merged;
            // The heading may carry the number of conflicts: "merged 2" gives 2 and a bare
            // "merged" 0.
            file.conflicts = digitsOf(name);
        }
    }
    return file;
}

}  // namespace odovo::merge::model
