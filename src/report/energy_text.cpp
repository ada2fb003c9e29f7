// Index: number texts, the report's section in cells and as text, the explanation.
#include "report/energy_text.h"

#include <cmath>
#include <cstdio>

#include "host_logbook/shown_text.h"
#include "platform/text/utf8.h"
#include "report/columns.h"
#include "report/energy_split_explain.h"
#include "report/explanation.h"

namespace odovo::report {

namespace {

std::string shown(std::u16string_view text) { return host_logbook::shownText(ce::toUtf8(text)); }
std::string quotedName(std::u16string_view text) { return host_logbook::quotedText(ce::toUtf8(text)); }

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}
// A figure that could not be worked out shows as "-", so it cannot be mistaken for a measured 0.
std::string fixed(const std::optional<double>& value, int decimals) { return value ? fixed(*value, decimals) : "-"; }
// Enough digits to redo the sums by hand.
std::string full(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}
// Line numbers start at 1; 0 or less means the entry has no line to point to.
std::string lineText(std::int32_t line) { return line > 0 ? "line " + std::to_string(line) : "an entry"; }

// The header's distance unit and currency, converted once and used in most sentences below. The
// section passes in the caller's way of showing text; the explanation uses the one-argument form,
// which is fixed to shownText.
struct Units {
    std::string distance, currency;
    Units(const LogbookHeader& h, ShownText as)
        : distance(as(ce::toUtf8(h.distanceUnit.view()))), currency(as(ce::toUtf8(h.currency.view()))) {}
    explicit Units(const LogbookHeader& h) : Units(h, host_logbook::shownText) {}
};

// ---- The report's section ------------------------------------------------------------------

// The names and units of the section, made safe by the caller's as.
struct Shown {
    ShownText as;
    std::string operator()(std::u16string_view text) const { return as(ce::toUtf8(text)); }
};

// Builds tab-separated cells with the heading as the first row; each row must put out the same
// eight cells, which is why a missing figure becomes "-" and is not skipped.
LedTable useTable(const EnergyFigures& f, const Units& u, Shown as) {
    std::string table = "ENERGY\tUNIT\tFILLS\t" + u.distance + "\tPER 100" + u.distance + "\t" + u.distance +
                        " PER UNIT\t" + u.currency + "/" + u.distance + "\tSHARE";
    for (const EnergyReport& r : f.energies) {
        const EnergyUse& use = r.use;
        table += "\n" + as(r.energy.category) + "\t" + as(r.energy.unit) + "\t" + std::to_string(use.fills) +
                 "\t" + (use.volumePer100 ? std::to_string(use.distance) : "-") + "\t" + fixed(use.volumePer100, 2) +
                 "\t" + fixed(use.distancePerUnit, 1) + "\t" + fixed(use.costPerDistance, 3) + "\t" +
                 (use.share ? fixed(*use.share * 100, 1) + "%" : "-");
    }
    return {"Energies, per distance of all driving, from each one's first fill to its last:", table};
}

// These figures run over the counted intervals between an energy's own fills, so their distance
// can differ from the one in useTable for the same energy.
LedTable fillsTable(const EnergyFigures& f, const Units& u, Shown as) {
    std::string table = "ENERGY\tCOUNTED\t" + u.distance + "\tPER 100" + u.distance + "\t" + u.currency + "/" +
                        u.distance + "\tTHRESHOLD";
    for (const EnergyReport& r : f.energies) {
        const EnergyFills& fills = r.fills;
        // The count and the distance are plain numbers and are printed even when nothing was
        // counted; the consumption and the cost are then the cells that show "-".
        table += "\n" + as(r.energy.category) + "\t" + std::to_string(fills.counted) + "\t" +
                 std::to_string(fills.distance) + "\t" + fixed(fills.consumption, 2) + "\t" +
                 fixed(fills.costPerDistance, 3) + "\t" + fixed(fills.intervals.threshold.threshold, 2);
    }
    return {"Energies between their own fills (the distances include driving on the other energies):", table};
}

// Appends to the caller's list and does not return one, because there may be no sentence at all.
void addUnitSentences(const EnergyFigures& f, const Units& u, Shown as, std::vector<std::string>& out) {
    for (const UnitSum& sum : f.units) {
        if (!sum.shared()) continue;
        std::string names;
        // The sum holds positions in f.energies, not names, so that list must keep the order it
        // had when the sums were made.
        for (std::size_t i : sum.energies) names += (names.empty() ? "" : " + ") + as(f.energies[i].energy.category);
        out.push_back("all " + as(sum.unit) + " together (" + names + "): " + fixed(sum.volumePer100, 2) + " " +
                      as(sum.unit) + "/100" + u.distance + ", " + fixed(sum.costPerDistance, 3) + " " + u.currency +
                      "/" + u.distance);
    }
}

// Costs here are spread over all driving, whatever energy it was done on, so they can be added up.
// A cost of 0.085 per distance unit is also given as 8.50 per 100.
std::string combinedSentence(const EnergyFigures& f, const Units& u, Shown as) {
    std::string out = "all energies together: " + fixed(f.costPerDistance, 3) + " " + u.currency + "/" + u.distance;
    if (f.costPerDistance) out += ", " + fixed(*f.costPerDistance * 100, 2) + " " + u.currency + " per 100" + u.distance;
    std::string perUnit;
    // Each part starts with its own comma, so the clause can follow "of all driving" directly.
    // Units without a cost are passed over, and if none is left the clause is dropped.
    for (const UnitSum& sum : f.units) {
        if (!sum.costPerDistance) continue;
        perUnit += ", " + fixed(*sum.costPerDistance * 100, 2) + " " + u.currency + " on " + as(sum.unit);
    }
    if (!perUnit.empty()) out += "; per 100" + u.distance + " of all driving" + perUnit;
    return out;
}

// Each energy's cost over the distance the split gives it, where it gives one.
void addOnEachSentence(const EnergyFigures& f, const Units& u, Shown as, std::vector<std::string>& out) {
    // Without a split there is no other energy to compare with, so no sentence is added. A split
    // that declined as a whole still adds one, to say so.
    if (!f.split) return;
    const std::string lead = "per 100" + u.distance + " driven on each energy, from the split: ";
    if (f.split->declined != SplitDecline::None) {
        out.push_back(lead + "cannot tell the energies apart");
        return;
    }
    std::string each;
    for (const EnergyEstimate& e : f.split->energies) {
        // The cost decides the wording for each energy by itself: one that declines reads "cannot
        // tell on" its name while the others keep their figures.
        const std::optional<EnergyEstimate::Cost> cost = e.costOnIt();
        each += (each.empty() ? "" : ", ") +
                (cost ? fixed(cost->per100, 2) + " " + u.currency + " on " : std::string("cannot tell on ")) +
                quotedName(e.energy.category);
    }
    // Joint costs follow the single ones after a semicolon. They cover several energies of one
    // unit and are missing as soon as the split cannot tell one of them.
    for (const UnitCost& unit : sharedUnitCosts(*f.split)) {
        std::string names;
        for (const std::size_t k : unit.energies) {
            names += (names.empty() ? "" : " + ") + as(f.split->energies[k].energy.category);
        }
        each += "; " + (unit.per100 ? fixed(*unit.per100, 2) + " " + u.currency + " on " : std::string("cannot tell on ")) +
                "all " + as(unit.unit) + " together (" + names + ")";
    }
    out.push_back(lead + each);
}

// The scale is applied to the ratio and both ends alike, so the order of low and high stays. A
// ratio of 0.065 with scale 100 and two decimals reads "6.50"; the cost per distance unit uses
// scale 1.
std::string rangeText(const std::optional<RatioRange>& range, double scale, int decimals) {
    if (!range) return "-";
    return fixed(range->ratio * scale, decimals) + " (" + fixed(range->low * scale, decimals) + " to " +
           fixed(range->high * scale, decimals) + ")";
}

std::string trackedSentence(const Report& report, const EnergyFigures& f, const Units& u, Shown as) {
    const LogbookHeader& h = report.state.header;
    std::string out = "how sure the " + quotedName(h.trackedCategory.view()) + " averages are, 95 % range from " +
                      std::to_string(f.trackedIntervals) + (f.trackedIntervals == 1 ? " interval" : " intervals");
    // The consumption alone decides whether the sentence ends here. The cost's range is tested
    // again in rangeText and would show as "-" if it were missing.
    if (!f.consumption) return out + ": needs two counted intervals";
    return out + ": " + rangeText(f.consumption, 100, 2) + " " + as(h.volumeUnit.view()) + "/100" + u.distance +
           ", " + rangeText(f.trackedCost, 1, 3) + " " + u.currency + "/" + u.distance;
}

}  // namespace

std::string ledTableText(const LedTable& table) {
    std::string out = table.lead + "\n";
    // A table without cells is just its lead, as for a split that cannot tell the energies apart.
    // Going on would print an indented blank line below it.
    if (table.cells.empty()) return out;
    const std::u16string aligned = alignColumns(ce::fromUtf8(table.cells));
    // Runs while at is within or equal to the length, so that the last line, which has no newline
    // after it, is taken as well. min clamps npos to the length, and end + 1 then ends the loop.
    for (std::size_t at = 0; at <= aligned.size();) {
        const std::size_t end = std::min(aligned.find(u'\n', at), aligned.size());
        out += "  " + ce::toUtf8(std::u16string_view(aligned).substr(at, end - at)) + "\n";
        at = end + 1;
    }
    return out;
}

// The sentences are pushed in the order they are read: joint units, all energies, cost on each
// from the split, then how sure the tracked averages are. The first and third kind may add
// nothing, so a sentence has no fixed position in the list.
EnergiesCells energiesCells(const Report& report, const EnergyFigures& figures, ShownText as) {
    const Units u(report.state.header, as);
    const Shown names{as};
    EnergiesCells cells{useTable(figures, u, names), fillsTable(figures, u, names), {}};
    addUnitSentences(figures, u, names, cells.sentences);
    cells.sentences.push_back(combinedSentence(figures, u, names));
    addOnEachSentence(figures, u, names, cells.sentences);
    cells.sentences.push_back(trackedSentence(report, figures, u, names));
    return cells;
}

// The leading newline sets the section off from what precedes it. Both tables come before the
// sentences, which are indented as the table rows are.
std::string energiesSection(const Report& report, const EnergyFigures& figures) {
    const EnergiesCells cells = energiesCells(report, figures, host_logbook::shownText);
    std::string out = "\n" + ledTableText(cells.use) + ledTableText(cells.fills);
    for (const std::string& sentence : cells.sentences) out += "  " + sentence + "\n";
    return out;
}

// ---- The explanation ------------------------------------------------------------------------

namespace {

std::string useWorking(const EnergyReport& r, const Units& u) {
    const EnergyUse& use = r.use;
    const std::string unit = shown(r.energy.unit);
    // Must come first: use.first and use.last are followed below for their odometer readings, and
    // an energy without fills has neither.
    if (use.fills == 0) return "      no fill\n";
    const std::string stretch = "from " + lineText(use.firstLine) + " (" + std::to_string(use.first->odometer) +
                                ") to " + lineText(use.lastLine) + " (" + std::to_string(use.last->odometer) + ")";
    // No volume per 100 means no distance to divide by. The stretch is still named, so the reader
    // can look up the two readings.
    if (!use.volumePer100) return "      no distance " + stretch + ": no figure per distance\n";
    // The first fill replaced fuel used before the stretch began, so its volume and price are left
    // out. For fills at 1000, 1300 and 1800 the distance is 800; if the last two bought 20 and 44,
    // that is 64 × 100 / 800 = 8 per 100.
    std::string out = "      distance " + stretch + " = " + std::to_string(use.distance) + " " + u.distance +
                      "; volume and price of the " + std::to_string(use.fills - 1) + " fills after " +
                      lineText(use.firstLine) + " = " + full(use.volume) + " " + unit + ", " + full(use.price) + " " +
                      u.currency + "\n";
    // The cost is read on the strength of the volumePer100 test above, so the two figures must be
    // set together.
    out += "      per 100" + u.distance + ": " + full(use.volume) + " × 100 / " + std::to_string(use.distance) + " = " +
           full(*use.volumePer100) + "; " + u.currency + "/" + u.distance + ": " + full(use.price) + " / " +
           std::to_string(use.distance) + " = " + full(*use.costPerDistance) + "\n";
    // Tested by itself because it divides by the volume and not by the distance, so it can be
    // missing while the figures above exist.
    if (use.distancePerUnit) {
        out += "      " + u.distance + " per " + unit + ": " + std::to_string(use.distance) + " / " + full(use.volume) +
               " = " + full(*use.distancePerUnit) + "\n";
    }
    return out;
}

// The lines of the counted intervals: the first and the last few of a long list.
std::string countedLines(const EnergyFills& fills) {
    // Taken from the count kept with the sums, not from the rows, so it must equal the number of
    // rows marked Counted; otherwise the tail would start at the wrong place.
    const std::size_t count = static_cast<std::size_t>(fills.counted);
    const bool elided = count > TermKeeping::kHead + TermKeeping::kTail;
    std::string lines;
    std::size_t i = 0;
    for (const IntervalRow& row : fills.intervals.rows) {
        if (row.verdict != IntervalVerdict::Counted) continue;
        // i numbers the counted rows alone, since the others are skipped before it goes up. A long
        // list reaches the second branch for each row between head and tail, and the test for
        // kHead puts the dots in once.
        if (!elided || i < TermKeeping::kHead || i >= count - TermKeeping::kTail) {
            lines += (lines.empty() ? "" : ", ") + lineText(row.line);
        } else if (i == TermKeeping::kHead) {
            lines += ", …";
        }
        ++i;
    }
    return lines;
}

std::string fillsWorking(const EnergyReport& r, const Units& u) {
    const EnergyFills& fills = r.fills;
    // Also guards costPerDistance, which is read below without a test of its own; the two must be
    // present or missing together.
    if (!fills.consumption) return "      between its own fills: no interval counts\n";
    return "      between its own fills, the " + std::to_string(fills.counted) + " counted intervals (" +
           countedLines(fills) + "): " + full(fills.volume) + " × 100 / " + std::to_string(fills.distance) + " = " +
           full(*fills.consumption) + " per 100" + u.distance + "; " + full(fills.price) + " / " +
           std::to_string(fills.distance) + " = " + full(*fills.costPerDistance) + " " + u.currency + "/" +
           u.distance + "\n";
}

// Missing terms are passed over, so 5, none and 2 with the sum 7 read "5 + 2 = 7". If there is any
// term, the sum must be set, as it is read without a test.
std::string sumWorking(const std::vector<std::optional<double>>& terms, const std::optional<double>& sum) {
    std::string out;
    for (const auto& t : terms) {
        if (t) out += (out.empty() ? "" : " + ") + full(*t);
    }
    return out.empty() ? "nothing to add up" : out + " = " + full(*sum);
}

std::string rangeWorking(const char* what, const std::optional<RatioRange>& r, std::int32_t n) {
    // With fewer than two intervals n - 1 would be 0 or less and the formula below would divide by
    // it. The caller must pass the n that the range was made from.
    if (!r) return std::string("      ") + what + ": needs two counted intervals\n";
    // Prints the standard error of a ratio of two sums, with "top" the volume or the price. For n
    // = 5, squared deviations adding up to 80 and a total distance of 1000, it is √(5/4 × 80) /
    // 1000 = 0.01. The t quantile is looked up again here for n - 1, and fits the printed range if
    // that was made with the same one.
    return std::string("      ") + what + ": ratio of the sums " + full(r->ratio) + "; standard error √(" +
           std::to_string(n) + "/" + std::to_string(n - 1) + " × Σ(top − ratio × distance)²) / Σ distance = " +
           full(r->standardError) + "; ± t(" + std::to_string(n - 1) + ") " + full(studentT975(n - 1)) + " × " +
           full(r->standardError) + " gives " + full(r->low) + " to " + full(r->high) + "\n";
}

}  // namespace

void writeEnergiesExplanation(const Report& report, const EnergyFigures& f, IntervalTable table, Output& output) {
    const Units u(report.state.header);
    std::string out = "\nEnergies:\n";
    for (const EnergyReport& r : f.energies) {
        out += "\n  " + quotedName(r.energy.category) + " in " + shown(r.energy.unit) +
               (r.energy.tracked ? ", the tracked fuel, its intervals as above\n" : "\n");
        // table writes straight to output, so the text gathered so far has to go out first and be
        // cleared; otherwise the intervals would appear above their heading, or the text twice.
        // The tracked fuel is passed over because its intervals have already been shown.
        if (!r.energy.tracked && !r.fills.intervals.rows.empty()) {
            output.write(out);
            out.clear();
            table(report, r.fills.intervals, output);
        }
        out += useWorking(r, u);
        out += fillsWorking(r, u);
    }
    out += "\n  The sums:\n";
    for (const UnitSum& sum : f.units) {
        if (!sum.shared()) continue;
        // The terms are collected from the same positions the sum was made from, so the printed
        // addition shows what went into it.
        std::vector<std::optional<double>> volumes, costs;
        for (std::size_t i : sum.energies) {
            volumes.push_back(f.energies[i].use.volumePer100);
            costs.push_back(f.energies[i].use.costPerDistance);
        }
        out += "      all " + shown(sum.unit) + " per 100" + u.distance + ": " + sumWorking(volumes, sum.volumePer100) +
               "; " + u.currency + "/" + u.distance + ": " + sumWorking(costs, sum.costPerDistance) + "\n";
    }
    std::vector<std::optional<double>> costs;
    for (const EnergyReport& r : f.energies) costs.push_back(r.use.costPerDistance);
    out += "      all energies " + u.currency + "/" + u.distance + ": " + sumWorking(costs, f.costPerDistance) + "\n";
    // Both ranges rest on the same tracked intervals and so share one n; the consumption is per
    // single distance unit here, not per 100 as in the section.
    out += rangeWorking("the tracked consumption per distance", f.consumption, f.trackedIntervals);
    out += rangeWorking("the tracked cost per distance", f.trackedCost, f.trackedIntervals);
    if (f.split) out += splitExplanation(report, *f.split);
    output.write(out);
}

namespace {

// How an energy's fill enters its figures per distance of all driving.
std::string useLine(const EnergyReport& r, const LogEntry& entry, const Units& u) {
    const EnergyUse& use = r.use;
    std::string out = "  " + quotedName(r.energy.category) + " per distance of all driving: ";
    // Compared by address, so entry must be the logbook's own node. The first fill is singled out
    // because it marks where the stretch starts but adds no volume or price.
    if (&entry == use.first) {
        return out + "the first fill, its reading starts the stretch; what it bought was used before it, so its "
                     "volume and price enter no figure per distance\n";
    }
    out += "its " + full(entry.volume) + " " + shown(r.energy.unit) + " and " + full(entry.price) + " " +
           u.currency + " are among the " + std::to_string(use.fills - 1) + " fills after " + lineText(use.firstLine);
    // The last fill does both: its volume and price count, and its reading closes the distance.
    if (&entry == use.last) out += "; its reading ends the stretch";
    // Returns before the optional figures are read; without a distance they are not set.
    if (!use.volumePer100) return out + "; no distance, no figure per distance\n";
    return out + ": " + full(use.volume) + " × 100 / " + std::to_string(use.distance) + " = " +
           full(*use.volumePer100) + " per 100" + u.distance + "; " + full(use.price) + " / " +
           std::to_string(use.distance) + " = " + full(*use.costPerDistance) + " " + u.currency + "/" + u.distance +
           "\n";
}

// Finds the interval that belongs to this entry and has the caller's table show it, then says
// whether it enters the sums. The verdict comes after the table, so the reader sees the interval's
// figures first.
std::string ownFillsLine(const Report& report, const EnergyReport& r, const LogEntry& entry, const Units& u,
                         RowTable table) {
    const EnergyFills& fills = r.fills;
    std::string out = "  " + quotedName(r.energy.category) + " between its own fills:\n";
    for (const IntervalRow& row : fills.intervals.rows) {
        if (row.entry != &entry) continue;
        out += table(report, row, fills.intervals.threshold);
        // The second test guards the figures read below. A row that was not counted is shown all
        // the same, with the sentence that it enters no figure.
        if (row.verdict != IntervalVerdict::Counted || !fills.consumption) {
            return out + "      its interval does not count, so it enters no figure between its own fills\n";
        }
        return out + "      its interval is one of the " + std::to_string(fills.counted) + " counted: " +
               full(fills.volume) + " × 100 / " + std::to_string(fills.distance) + " = " + full(*fills.consumption) +
               " per 100" + u.distance + "; " + full(fills.price) + " / " + std::to_string(fills.distance) + " = " +
               full(*fills.costPerDistance) + " " + u.currency + "/" + u.distance + "\n";
    }
    return out;
}

}  // namespace

// Gathers what one entry contributes: its part in the figures over all driving, in those between
// its own fills, and in the split. The tracked fuel skips the middle part.
std::string energiesLineExplanation(const Report& report, const EnergyFigures& f, const LogEntry& entry,
                                    RowTable table) {
    const Units u(report.state.header);
    const EnergyReport* own = nullptr;
    for (const EnergyReport& r : f.energies) {
        if (r.energy.category == entry.category.view()) own = &r;
    }
    // An entry whose category is no energy enters none of these figures, so the caller gets an
    // empty text without the heading.
    if (own == nullptr) return "";
    std::string out = "\nThe energy figures it enters:\n";
    out += useLine(*own, entry, u);
    // The tracked fuel's own intervals are the ones above.
    if (!own->energy.tracked) out += ownFillsLine(report, *own, entry, u, table);
    // Comes last and is left out when the logbook has no split; where its fill goes is then worked
    // out from the entry itself.
    if (f.split) out += splitLineExplanation(report, *f.split, entry);
    return out;
}

}  // namespace odovo::report
