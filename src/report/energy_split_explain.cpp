// Index: the words, the intervals' table, the fit's working, one line.
#include "report/energy_split_explain.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "host_logbook/shown_text.h"
#include "platform/text/utf8.h"
#include "report/columns.h"
#include "report/energy_split_output.h"
#include "report/explanation.h"
#include "report/intervals.h"

namespace odovo::report {

namespace {

std::string shown(std::u16string_view text) { return host_logbook::shownText(ce::toUtf8(text)); }
std::string quotedName(std::u16string_view text) { return host_logbook::quotedText(ce::toUtf8(text)); }

// Enough digits to redo the sums by hand.
std::string full(double value) {
    // Six significant digits with trailing zeros dropped: 0.1 prints as "0.1" and 1234567 as
    // "1.23457e+06". A double needs about 13 characters in this form, well within the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// The singular is for exactly 1; 0 takes the plural, as in "0 intervals".
std::string plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

using Lines = std::unordered_map<const LogEntry*, std::int32_t>;

// The lines of the entries asked for, in one walk of the list.
Lines linesOf(const Report& report, std::vector<const LogEntry*> entries) {
    Lines lines;
    // The end of one interval is often the start of the next, and emplace ignores the repeat. The
    // 0 stands for "no line found yet", which lineText words as "an entry".
    for (const LogEntry* e : entries) lines.emplace(e, 0);
    std::size_t n = 0;
    // n counts along with the list because lineOfEntry takes an entry's position, not its address.
    // The lookup itself is by address, so the entries asked for must be the logbook's own nodes; a
    // copy would keep its 0.
    for (const LogEntry* e = report.state.logbook.head; e != nullptr; e = e->next, ++n) {
        if (auto found = lines.find(e); found != lines.end()) found->second = lineOfEntry(report, n);
    }
    return lines;
}

std::string lineText(const Lines& lines, const LogEntry* entry) {
    const auto found = lines.find(entry);
    return found != lines.end() && found->second > 0 ? "line " + std::to_string(found->second) : "an entry";
}

struct Units {
    std::string distance, currency;
    explicit Units(const LogbookHeader& h) : distance(shown(h.distanceUnit.view())), currency(shown(h.currency.view())) {}
};

// ---- The intervals ---------------------------------------------------------------------

// The rows shown: all of a short list, the first and the last few of a long one.
std::vector<std::size_t> shownRows(std::size_t count) {
    std::vector<std::size_t> rows;
    // Elision starts when at least one row would go: with kHead + kTail + 1 intervals exactly one
    // is left out. Testing elided first also keeps count - kTail from wrapping below zero on a
    // short list.
    const bool elided = count > TermKeeping::kHead + TermKeeping::kTail;
    for (std::size_t i = 0; i < count; ++i) {
        if (!elided || i < TermKeeping::kHead || i >= count - TermKeeping::kTail) rows.push_back(i);
    }
    return rows;
}

// Builds a tab-separated table first, so that alignColumns can set the widths over all rows at
// once, and indents the aligned lines afterwards. The category headings and each interval's
// volumes must be in the same order, that of split.energies.
std::string intervalsTable(const Report& report, const EnergySplit& split, const Units& u) {
    const std::vector<std::size_t> rows = shownRows(split.used.size());
    std::vector<const LogEntry*> ends;
    // Both ends of each shown row are gathered before linesOf is called, so the logbook is walked
    // once and not once per row.
    for (const std::size_t i : rows) {
        ends.push_back(split.used[i].start);
        ends.push_back(split.used[i].end);
    }
    const Lines lines = linesOf(report, ends);
    std::string table = "FROM\tTO\t" + u.distance;
    for (const EnergyEstimate& e : split.energies) table += "\t" + shown(e.energy.category);
    std::size_t previous = 0;
    for (const std::size_t i : rows) {
        // A jump in the row numbers marks the gap: after row 2 comes row 17, so 17 - 2 - 1 = 14
        // intervals are not shown. The i > 0 test is needed because for the first row previous is
        // also 0, and the unsigned subtraction would wrap.
        if (i > 0 && i != previous + 1) {
            table += "\n…\t" + plural(i - previous - 1, "interval", "intervals") + " not shown";
        }
        const SplitInterval& interval = split.used[i];
        table += "\n" + lineText(lines, interval.start) + "\t" + lineText(lines, interval.end) + "\t" +
                 std::to_string(interval.distance);
        for (const double v : interval.volumes) table += "\t" + full(v);
        previous = i;
    }
    std::string out;
    const std::u16string aligned = alignColumns(ce::fromUtf8(table));
    // The last line has no newline after it, so find gives npos and min turns that into the text's
    // length; end + 1 then passes the size and stops the loop. For "ab\ncd" at goes 0, 3, 6.
    for (std::size_t at = 0; at <= aligned.size();) {
        const std::size_t end = std::min(aligned.find(u'\n', at), aligned.size());
        out += "    " + ce::toUtf8(std::u16string_view(aligned).substr(at, end - at)) + "\n";
        at = end + 1;
    }
    return out;
}

// ---- The fit ------------------------------------------------------------------------------

std::string estimateWorking(const EnergyEstimate& e, const EnergySplit& split, double total, const Units& u) {
    const std::string name = "      " + quotedName(e.energy.category) + ": ";
    const std::string unit = shown(e.energy.unit);
    // These two have no range to work out, so the line ends with the reason. RangeTooWide goes on
    // below, because its range is the very thing that shows why it declines.
    if (e.declined == EnergyDecline::NoVolume || e.declined == EnergyDecline::NoDistance) {
        const char* why = e.declined == EnergyDecline::NoVolume
                              ? " (no column of the fit)"
                              : " (held at 0: any distance on it would leave a larger residual)";
        return name + energyDeclineText(e.declined) + why + "\n";
    }
    // The range is the coefficient ± t × standard error, with the standard error the root of
    // variance × inverseNormal. With variance 4 and element 0.0025 the error is √0.01 = 0.1; with
    // t = 2 a coefficient of 5 gets 4.8 to 5.2.
    std::string out = name + full(e.distancePerUnit) + " " + u.distance + " per " + unit + "; standard error √(" +
                      full(split.variance) + " × " + full(e.inverseNormal) + ", its element of (AᵀA)⁻¹) = " +
                      full(e.standardError) + "; ± t(" + std::to_string(split.degreesOfFreedom) + ") " +
                      full(split.t) + " × " + full(e.standardError) + " gives " + full(e.low) + " to " + full(e.high);
    // Must return before the consumption is worked out: the low end is at or below 0 here, and 100
    // / low would be infinite or negative.
    if (e.declined == EnergyDecline::RangeTooWide) return out + ": " + energyDeclineText(e.declined) + "\n";
    // Taking 100 / x turns the range round, so high gives the lower consumption. A coefficient of
    // 5 with a range of 4 to 6.25 is 20 per 100, from 16 to 25.
    out += "; per 100" + u.distance + ": 100 / " + full(e.distancePerUnit) + " = " +
           full(consumptionOf(e.distancePerUnit)) + " " + unit + " (" + full(consumptionOf(e.high)) + " to " +
           full(consumptionOf(e.low)) + ")\n";
    out += "        driven on it: " + full(e.distancePerUnit) + " × " + full(e.volume) + " = " + full(e.distance) +
           " " + u.distance + ", " + full(e.share * 100) + " % of " + full(total) + " " + u.distance;
    if (const std::optional<EnergyEstimate::Cost> cost = e.costOnIt()) {
        out += "; " + u.currency + " per 100" + u.distance + " on it: " + full(e.price) + " × 100 / " +
               full(e.distance) + " = " + full(cost->per100) + " (" + full(cost->low) + " to " + full(cost->high) +
               " over its range)";
    }
    return out + "\n";
}

// Needs a split whose fit was made; splitExplanation sends a declined one to declineWorking
// instead.
std::string fitWorking(const EnergySplit& split, const Units& u) {
    std::string terms;
    for (const EnergyEstimate& e : split.energies) {
        // An energy without volume had no column, so it is no term of the equation. One held at 0
        // stays in, since its column was part of the fit.
        if (e.declined == EnergyDecline::NoVolume) continue;
        terms += (terms.empty() ? "" : " + ") + shown(e.energy.category) + " × " + u.distance + " per " +
                 shown(e.energy.unit);
    }
    std::string out = "    fitted by non-negative least squares, " + u.distance + " = " + terms + ":\n";
    out += "      residual sum of squares " + full(split.residualSquares) + " over " + std::to_string(split.intervals) +
           " intervals less " +
           plural(split.intervals - static_cast<std::size_t>(split.degreesOfFreedom), "free coefficient",
                  "free coefficients") +
           " = " + std::to_string(split.degreesOfFreedom) + " degrees of freedom: variance " +
           full(split.variance) + "\n";
    // The total has to be complete before the first energy's line, as each line gives its share of
    // it. No energy is skipped, whether or not it declines.
    double total = 0.0;
    for (const EnergyEstimate& e : split.energies) total += e.distance;
    for (const EnergyEstimate& e : split.energies) out += estimateWorking(e, split, total, u);
    // The shared cost is the ratio of the sums, not the mean of the single costs. Prices 30 and 20
    // over distances 400 and 600 give 50 × 100 / 1000 = 5, while the mean of 7.5 and 3.33 would be
    // 5.42.
    for (const UnitCost& unit : sharedUnitCosts(split)) {
        std::string names, prices, distances;
        for (const std::size_t k : unit.energies) {
            const EnergyEstimate& e = split.energies[k];
            names += (names.empty() ? "" : " + ") + shown(e.energy.category);
            prices += (prices.empty() ? "" : " + ") + full(e.price);
            distances += (distances.empty() ? "" : " + ") + full(e.distance);
        }
        out += "      all " + shown(unit.unit) + " together (" + names + "): ";
        out += unit.per100 ? u.currency + " per 100" + u.distance + " on them: (" + prices + ") × 100 / (" + distances +
                                 ") = " + full(*unit.per100) + "\n"
                           : "cannot tell: the split cannot tell one of them\n";
    }
    return out;
}

std::string declineWorking(const EnergySplit& split) {
    switch (split.declined) {
    case SplitDecline::TooFewIntervals:
        return "    cannot tell the energies apart: the fit needs " + std::to_string(split.neededIntervals) +
               " intervals, two more than the energies bought in them, and has " + std::to_string(split.intervals) +
               "\n";
    case SplitDecline::FixedProportion:
        return "    cannot tell the energies apart: their volumes are in fixed proportion (each column scaled to "
               "length 1, one lies within 0.001 of a combination of the others), so any split fits them alike\n";
    // A split that did not decline has no reason to give and falls through to the empty string.
    case SplitDecline::None: break;
    }
    return "";
}

}  // namespace

std::string splitExplanation(const Report& report, const EnergySplit& split) {
    const Units u(report.state.header);
    std::string out = "\n  The split of the distance between the energies, over the intervals between fill-ups of " +
                      quotedName(report.state.header.trackedCategory.view()) + ":\n";
    out += "    a fill of another energy puts back what was used since its tank's last fill (for energies in "
           "watt-hours, the battery's last charge): its volume and price go to the intervals that stretch "
           "overlaps, by distance\n";
    out += "    " + plural(split.intervals, "interval", "intervals") + " used, " + std::to_string(split.leftOut) +
           " left out (doubtful, no distance forward, nothing bought, or a volume below 0)\n";
    // The table is printed for a declined split too, so the reader can see the volumes behind the
    // reason; with no interval used there would be just a heading, so it is left out.
    if (!split.used.empty()) out += intervalsTable(report, split, u);
    if (split.declined != SplitDecline::None) return out + declineWorking(split);
    return out + fitWorking(split, u);
}

// Works out the intervals again with this entry traced, since the finished split does not keep
// where single fills went. It then ties each share to a row of split.used, which numbers its
// intervals differently.
std::string splitLineExplanation(const Report& report, const EnergySplit& split, const LogEntry& entry) {
    const Units u(report.state.header);
    std::vector<SplitEnergy> energies;
    // Taken from the split, not from the logbook again, so the volumes keep the order the fit
    // used.
    for (const EnergyEstimate& e : split.energies) energies.push_back(e.energy);
    std::vector<FillShare> shares;
    const std::vector<SplitInterval> all =
        splitIntervals(report.state.logbook, report.state.header, energies, &entry, &shares);
    // Sorted by interval so that the lines follow the order of the intervals, with the one still
    // open last.
    std::sort(shares.begin(), shares.end(), [](const FillShare& a, const FillShare& b) { return a.interval < b.interval; });
    std::vector<const LogEntry*> ends;
    for (const FillShare& s : shares) {
        // An index past the end means the interval after the last fill-up, which has no closing
        // entry to look up.
        if (s.interval >= all.size()) continue;
        ends.push_back(all[s.interval].start);
        ends.push_back(all[s.interval].end);
    }
    const Lines lines = linesOf(report, ends);
    std::string out = "  the split";
    if (shares.empty()) return out + ": it goes to no interval between two fill-ups of the tracked fuel\n";
    out += ":\n";
    for (const FillShare& s : shares) {
        if (s.interval >= all.size()) {
            out += "      " + full(s.part * 100) + " % of it to the interval still open after the last fill-up, "
                   "which the fit does not take\n";
            continue;
        }
        const SplitInterval& interval = all[s.interval];
        // The share's index counts all intervals, while the fit's rows count those used, so the
        // row is found by its closing fill-up. If one earlier interval was left out, index 5 is
        // found at used[4] and printed as row 5. Reaching used.size() means the fit left this
        // interval out.
        std::size_t row = 0;
        while (row < split.used.size() && split.used[row].end != interval.end) ++row;
        out += "      " + full(s.part * 100) + " % of it to the interval from " + lineText(lines, interval.start) +
               " to " + lineText(lines, interval.end) + ", " + std::to_string(interval.distance) + " " + u.distance +
               (row < split.used.size() ? ", row " + std::to_string(row + 1) + " of the fit's " +
                                              std::to_string(split.used.size())
                                        : std::string(", which the fit leaves out")) +
               "\n";
    }
    // The category must match exactly as written. With a declined split the coefficients are no
    // figures to show, so one sentence takes the place of the working.
    for (const EnergyEstimate& e : split.energies) {
        if (e.energy.category != entry.category.view()) continue;
        if (split.declined != SplitDecline::None) {
            out += "      so it enters the fit, which cannot tell the energies apart\n";
        } else {
            double total = 0.0;
            for (const EnergyEstimate& other : split.energies) total += other.distance;
            out += "    and so the figures of the fit:\n" + estimateWorking(e, split, total, u);
        }
    }
    return out;
}

}  // namespace odovo::report
