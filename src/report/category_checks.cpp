// Categories typed two ways: "gas", "Gas" and "gas_" are three categories to the program,
// and only one of them holds the fill-ups.
#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "platform/text/case_fold.h"
#include "platform/text/utf8.h"
#include "report/check_rules.h"
#include "report/energies.h"

namespace odovo::report {

namespace {

// One distinct category spelling. The name is a view of the text in the first entry that has it,
// so the entries must outlive it.
struct Seen {
    std::u16string_view name;
    std::int32_t entries = 0;
    std::int32_t firstLine = 0;
};

// Equal but for letter case, or for one more character at the end of one of them.
std::optional<std::string> likeness(std::u16string_view a, std::u16string_view b) {
    // Callers pass two different spellings, so equal length and equal folding leave letter case as
    // the one difference.
    if (a.size() == b.size()) {
        if (ce::text::equalFolded(a, b)) return std::string("only in letter case");
        return std::nullopt;
    }
    const std::u16string_view shorter = a.size() < b.size() ? a : b;
    const std::u16string_view longer = a.size() < b.size() ? b : a;
    // Single letters are too short to be told apart from other names.
    if (shorter.size() < 2 || longer.size() != shorter.size() + 1) return std::nullopt;
    // Only the common part is compared: "Gas" and "gas_" match here, and the text then names the
    // trailing "_" and, as "Gas" is not exactly "gas", letter case too.
    if (!ce::text::equalFolded(shorter, longer.substr(0, shorter.size()))) return std::nullopt;
    return "only by the trailing \"" + ce::toUtf8(longer.substr(shorter.size())) + "\"" +
           (shorter == longer.substr(0, shorter.size()) ? "" : " and letter case");
}

std::string quoted(std::u16string_view text) { return "\"" + ce::toUtf8(text) + "\""; }

}  // namespace

// Counts the entries of each exact spelling first, then compares each pair of spellings once and
// reports the one that should give way. The second step grows with the square of the spellings,
// not of the entries.
void checkCategories(const CheckInput& in, FindingList& out) {
    std::vector<Seen> seen;
    std::map<std::u16string_view, std::size_t> index;
    for (std::size_t i = 0; i < in.entries.size(); ++i) {
        const std::u16string_view name = in.entries[i]->category.view();
        // The map holds places in seen, which keeps the order of first appearance. A new name gets
        // the place that the push below fills, and its count starts at 0 because the step after it
        // counts every entry.
        const auto [at, fresh] = index.try_emplace(name, seen.size());
        if (fresh) seen.push_back({name, 0, in.lines[i]});
        ++seen[at->second].entries;
    }
    const std::u16string_view tracked = in.report.state.header.trackedCategory.view();
    for (std::size_t a = 0; a < seen.size(); ++a) {
        for (std::size_t b = a + 1; b < seen.size(); ++b) {
            const std::optional<std::string> how = likeness(seen[a].name, seen[b].name);
            if (!how) continue;
            // The odd one out is the one that is not the fill-ups, or the rarer, or the later.
            const bool aStays = seen[a].name == tracked ||
                                (seen[b].name != tracked && seen[a].entries >= seen[b].entries);
            // With "Wash" in 2 entries, then "wash" in 5, and neither tracked, "wash" is kept and
            // "Wash" is reported at its first line. On equal counts the earlier spelling is kept,
            // since a comes before b in seen.
            const Seen& kept = aStays ? seen[a] : seen[b];
            const Seen& odd = aStays ? seen[b] : seen[a];
            // Only a variant of the tracked category is an error, because its entries are lost as
            // fill-ups; between other categories it is a note.
            const bool fuel = kept.name == tracked;
            out.push_back({odd.firstLine, fuel ? Severity::Error : Severity::Note, "category-variant",
                           "the category " + quoted(odd.name) + " (" + std::to_string(odd.entries) +
                               (odd.entries == 1 ? " entry" : " entries") + ") differs from " + quoted(kept.name) +
                               " " + *how + (fuel ? ", so its entries are no fill-ups" : ""),
                           "rename " + quoted(odd.name) + " to " + quoted(kept.name) + " wherever it stands"});
        }
    }
}

}  // namespace odovo::report

namespace odovo::report {

// Looks at the energies other than the tracked one, for fills without volume and for units that
// differ only in letter case. The tracked category's energy opens the list of units, so energyOf
// must answer for it.
void checkEnergies(const CheckInput& in, FindingList& out) {
    const LogbookHeader& header = in.report.state.header;
    // Each unit as first written, with the energy that wrote it.
    std::vector<Energy> units{*energyOf(header.trackedCategory.view(), header)};
    std::map<std::u16string_view, bool> seen;
    for (std::size_t i = 0; i < in.entries.size(); ++i) {
        const LogEntry& e = *in.entries[i];
        const std::optional<Energy> energy = energyOf(e.category.view(), header);
        if (!energy || energy->tracked) continue;
        // Stands before the check for repeats, so each entry without volume gets its own warning,
        // while units are compared once per category.
        if (e.volume == 0.0f) {
            out.push_back({in.lines[i], Severity::Warning, "energy-without-volume",
                           "the fill of " + quoted(std::u16string_view(energy->category)) + " holds no volume, so its figures take it as none used",
                           "enter the " + ce::toUtf8(energy->unit) + " it took"});
        }
        if (!seen.emplace(e.category.view(), true).second) continue;
        // A unit already written exactly so has had its comparison. After "kWh" and "kwh" in two
        // categories, a third with "kwh" adds no second warning.
        const bool spelledBefore = std::any_of(units.begin(), units.end(),
                                               [&](const Energy& other) { return other.unit == energy->unit; });
        for (const Energy& other : units) {
            if (spelledBefore) break;
            if (other.unit != energy->unit && ce::text::equalFolded(other.unit, energy->unit)) {
                out.push_back({in.lines[i], Severity::Warning, "energy-unit-variant",
                               "the unit of " + quoted(std::u16string_view(energy->category)) + " differs from that of " +
                                   quoted(std::u16string_view(other.category)) + " only in letter case, so they add up apart",
                               "write the unit " + quoted(std::u16string_view(other.unit)) + " in both"});
                // One warning is enough: it names the earliest category whose unit matches, the
                // tracked one first.
                break;
            }
        }
        // Added after the loop, as growing the vector inside it would invalidate the reference to
        // other.
        units.push_back(*energy);
    }
}

}  // namespace odovo::report
