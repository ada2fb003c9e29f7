// Two versions of one entry, as a merge against a base keeps them when both copies changed
// that entry differently. The merge takes two lines that agree in three of their five
// fields for one entry corrected; here only pairs that also share the date and the category
// count, since two fill-ups on one day are common while one day's two entries of one
// category that agree in a reading or an amount are almost always one entry twice.
#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "report/check_rules.h"

namespace odovo::report {

namespace {

bool sameDay(const ce::SYSTEMTIME& a, const ce::SYSTEMTIME& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

// The fields besides the date and the category in which two entries differ, by name.
std::vector<const char*> differences(const LogEntry& a, const LogEntry& b) {
    std::vector<const char*> names;
    if (a.odometer != b.odometer) names.push_back("reading");
    if (a.price != b.price) names.push_back("price");
    if (a.volume != b.volume) names.push_back("volume");
    return names;
}

// One of the three fields left equal, and one differing: an exact copy is a duplicate.
bool versionsOfOneEntry(const LogEntry& a, const LogEntry& b) {
    if (!sameDay(a.date, b.date) || a.category.view() != b.category.view()) return false;
    const std::size_t differing = differences(a, b).size();
    return differing >= 1 && differing <= 2;
}

std::string lineText(std::int32_t line) { return "line " + std::to_string(line); }

std::string fixFor(std::int32_t first, std::int32_t second, const std::vector<const char*>& names) {
    std::string fields;
    for (std::size_t k = 0; k < names.size(); ++k) fields += (k == 0 ? "the " : " and the ") + std::string(names[k]);
    return "keep whichever of " + lineText(first) + " and " + lineText(second) + " has " + fields +
           " right, and delete the other";
}

// The rules that a second version of an entry sets off by itself, which the pair's own
// finding replaces on its two lines.
constexpr std::array<const char*, 4> kReplaced = {"reading-falls", "date-falls", "same-reading", "reading-typo"};

}  // namespace

bool KeptConflicts::replaces(const Finding& f) const {
    return pairLines_.count(f.line) != 0 &&
           std::find_if(kReplaced.begin(), kReplaced.end(), [&](const char* rule) { return f.rule == rule; }) !=
               kReplaced.end();
}

KeptConflicts::KeptConflicts(const CheckInput& in) {
    // The entries of each day and category, in file order, by sorting their days and
    // indices, then each day's run by category: a node per entry in a map would cost more
    // than the entry itself, and a sort reaching into the entries a cache miss a step.
    struct Dated {
        std::uint64_t day;
        std::uint32_t index;
    };
    std::vector<Dated> dated(in.facts.size());
    for (std::size_t i = 0; i < dated.size(); ++i) {
        const EntryFacts& f = in.facts[i];
        const std::uint64_t day = std::uint64_t{f.year} << 32 | std::uint64_t{f.month} << 16 | f.dayOfMonth;
        dated[i] = {day, static_cast<std::uint32_t>(i)};
    }
    sortUnlessSorted(dated, [](const Dated& a, const Dated& b) {
        return a.day != b.day ? a.day < b.day : a.index < b.index;
    });
    const auto category = [&](std::uint32_t i) { return in.entries[i]->category.view(); };
    for (std::size_t begin = 0; begin < dated.size();) {
        std::size_t end = begin + 1;
        while (end < dated.size() && dated[end].day == dated[begin].day) ++end;
        if (end - begin > 1) {
            const auto from = dated.begin() + static_cast<std::ptrdiff_t>(begin);
            std::sort(from, from + static_cast<std::ptrdiff_t>(end - begin), [&](const Dated& a, const Dated& b) {
                const int c = category(a.index).compare(category(b.index));
                return c != 0 ? c < 0 : a.index < b.index;
            });
        }
        begin = end;
    }
    std::vector<std::size_t> indices;
    for (std::size_t first = 0; first < dated.size();) {
        std::size_t end = first + 1;
        while (end < dated.size() && dated[end].day == dated[first].day &&
               category(dated[end].index) == category(dated[first].index)) {
            ++end;
        }
        if (end - first < 2) {  // nothing to pair, and no allocation for it
            first = end;
            continue;
        }
        indices.clear();
        for (std::size_t k = first; k < end; ++k) indices.push_back(dated[k].index);
        first = end;
        std::vector<bool> paired(indices.size(), false);
        for (std::size_t a = 0; a < indices.size(); ++a) {
            for (std::size_t b = a + 1; b < indices.size() && !paired[a]; ++b) {
                const std::size_t i = indices[a], j = indices[b];
                if (paired[b] || !versionsOfOneEntry(*in.entries[i], *in.entries[j])) continue;
                paired[a] = paired[b] = true;
                pairLines_.insert(in.lines[i]);
                pairLines_.insert(in.lines[j]);
                found_.push_back({in.lines[j], Severity::Error, "kept-conflict",
                                 "two versions of one entry, as a merge keeps a conflict: delete one",
                                 fixFor(in.lines[i], in.lines[j], differences(*in.entries[i], *in.entries[j]))});
            }
        }
    }
}

}  // namespace odovo::report
