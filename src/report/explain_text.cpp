// Index: the rows' table, the threshold, the folds written out, the whole logbook, one line.
#include "report/explain_text.h"

#include <array>
#include <charconv>
#include <span>
#include <cmath>

#include "host_logbook/shown_text.h"
#include "platform/text/format.h"
#include "platform/text/utf8.h"
#include "report/columns.h"
#include "report/energy_text.h"
#include "report/float_text.h"
#include "report/row_buffer.h"

namespace odovo::report {

namespace {

// Words a report's figures and their making as plain text, for the whole logbook or for one entry.
// The whole form prints the intervals as an aligned table, then the counting threshold, then each
// figure over its working. The one-line form finds the entry, gathers as bits the ways it can feed
// a figure, and prints the figures whose fedBy shares one of those bits. Both go through the same
// row, threshold and figure helpers, and both pass a row-laying callback to the energy section
// when the logbook names another energy.
std::string utf8(std::u16string_view text) { return ce::toUtf8(text); }

// The logbook's own texts, shown safely: a unit standing alone, a category in quotes.
std::string shown(std::u16string_view text) { return host_logbook::shownText(ce::toUtf8(text)); }
std::string quoted(std::u16string_view text) { return host_logbook::quotedText(ce::toUtf8(text)); }

std::string exactText(float value) { return exactFloat(value); }

// Padded with zeros to six digits, so 4210 reads 004210. A longer reading is printed whole.
std::string reading(const LogEntry& e) {
    ce::FixedText<32> text;
    ce::swprintf(text, u"%06d", e.odometer);
    return utf8(text.view());
}

std::string dateText(const LogEntry& e) {
    ce::FixedText<32> text;
    ce::swprintf(text, u"%04d/%02d/%02d", e.date.wYear, e.date.wMonth, e.date.wDay);
    return utf8(text.view());
}

std::string lineText(std::int32_t line) { return "line " + std::to_string(line); }

// ---- The rows ----------------------------------------------------------------------------

std::string verdictText(const IntervalRow& row, const CountingThreshold& threshold) {
    // These texts begin the COUNTS cell and notesOf continues the same sentence with "; ...", so
    // none of them ends in a full stop.
    switch (row.verdict) {
    case IntervalVerdict::Counted: return "yes";
    case IntervalVerdict::FirstFillUp: return "no: the first fill-up, which starts the first interval";
    case IntervalVerdict::Undefined: return "no: no volume over no distance has no consumption";
    case IntervalVerdict::NoDistance: return "no: no distance, so an infinite consumption, which is not averaged";
    case IntervalVerdict::DatesContradict:
        return "no: beside two fill-ups whose dates contradict their readings, one of which is wrong";
    case IntervalVerdict::BelowThreshold:
        // Both numbers are given exactly: rounded ones could look equal and make the verdict seem
        // wrong.
        return "no: " + exactText(row.consumption) + " is not above the threshold " +
               exactText(threshold.threshold);
    }
    return {};
}

std::string notesOf(const IntervalRow& row) {
    std::string notes;
    if (row.start != nullptr && row.distance == 0) {
        // The distance is unsigned, so its upper half stands for a reading that went down:
        // 4294967286 is 10 short of 2^32, a fall of 10. A distance of 0 is caught first.
        notes += "; the same reading as " + lineText(row.startLine);
    } else if (row.start != nullptr && row.distance >= 0x80000000u) {
        notes += "; the reading falls below " + lineText(row.startLine) + "'s: the distance wraps around";
    }
    if (row.crossedCount > 0) {
        notes += row.crossedCount == 1 ? "; across " + lineText(row.firstCrossedLine) + ", another category,"
                                       : "; across " + std::to_string(row.crossedCount) +
                                             " entries of other categories (" + lineText(row.firstCrossedLine) +
                                             " first),";
        notes += " which does not break it";
    }
    return notes;
}

// rowCells and headingCells must fill these cells in the same order. A list that is too short
// still compiles and leaves the last cells empty, so a new column has to be added in both.
constexpr std::size_t kColumns = 10;
using Cells = std::array<std::string, kColumns>;

Cells rowCells(const IntervalRow& row, const CountingThreshold& threshold) {
    // The first fill-up has no interval behind it. This flag keeps row.start from being
    // dereferenced when null, and puts "-" in the four cells that need a start.
    const bool first = row.start == nullptr;
    return {
        std::to_string(row.line),
        dateText(*row.entry),
        first ? "-" : reading(*row.start),
        reading(*row.entry),
        first ? "-" : std::to_string(row.distance),
        exactText(row.entry->volume),
        exactText(row.entry->price),
        first ? "-" : exactText(row.consumption),
        first ? "-" : exactText(row.costPerDistance),
        verdictText(row, threshold) + notesOf(row),
    };
}

Cells headingCells(const Report& report) {
    const LogbookHeader& h = report.state.header;
    return {"LINE", "DATE", "FROM", "TO", "DISTANCE", "VOLUME", "PRICE", "CONSUMPTION",
            shown(h.currency.view()) + "/" + shown(h.distanceUnit.view()), "COUNTS"};
}

// The rows go out one by one, measured in a first pass: a table of a million rows is
// never held as text.
void writeRows(const Report& report, std::span<const IntervalRow> rows, const CountingThreshold& threshold,
               Output& out) {
    const Cells heading = headingCells(report);
    ColumnWidths widths;
    widths.measure(heading);
    // Each row's cells are built here for their widths and again below for output. rowCells must
    // give the same text both times, or the columns no longer fit.
    for (const IntervalRow& row : rows) widths.measure(rowCells(row, threshold));
    RowBuffer buffer(out);
    std::string line;
    const auto put = [&](const Cells& cells) {
        // Assigning the indent also drops the row before it, so one string serves the whole table.
        line = "  ";
        widths.append(line, cells);
        buffer << line << '\n';
        buffer.endRow();
    };
    put(heading);
    for (const IntervalRow& row : rows) put(rowCells(row, threshold));
}

// The same table held as one string, for the few rows of a one-line explanation. Widths are
// measured over these rows alone, and the headings are repeated with each call.
std::string rowsTable(const Report& report, std::span<const IntervalRow> rows, const CountingThreshold& threshold) {
    StringOutput out;
    writeRows(report, rows, threshold, out);
    return out.text();
}

std::string thresholdText(const Report& report, const CountingThreshold& t) {
    const LogbookHeader& h = report.state.header;
    const std::string unit = shown(h.volumeUnit.view()) + "/100" + shown(h.distanceUnit.view());
    // "Half of" is only wording: threshold and peak are both printed as stored. If the rule that
    // derives one from the other changes, this sentence and the one in writeEnergyRows must change
    // with it.
    std::string out = "Counting threshold: " + exactText(t.threshold) + " " + unit + ", half of " +
                      exactText(t.peak) + ", the largest consumption the load met";
    if (t.peakLine > 0) {
        out += " (the interval ending at " + lineText(t.peakLine) + ")";
    } else {
        out += " (none: fewer than two fill-ups)";
    }
    return out + ".\nAn interval counts when its consumption is above it.\n";
}

// An energy's own intervals, and its threshold in its own unit.
void writeEnergyRows(const Report& report, const Intervals& intervals, Output& out) {
    // The threshold belongs to these intervals and not to those of the tracked category, so a
    // row's verdict and the closing sentence speak of the same number.
    const CountingThreshold& t = intervals.threshold;
    writeRows(report, intervals.rows, t, out);
    out.write("  Counting threshold: " + exactText(t.threshold) + ", half of " + exactText(t.peak) +
              (t.peakLine > 0 ? ", the largest consumption of its own intervals (" + lineText(t.peakLine) + ")\n"
                              : ", none: fewer than two fills\n"));
}

// Has the shape of RowTable, as writeEnergyRows has that of IntervalTable, so the energy section
// can lay out rows without knowing the columns. The span views the caller's row in place.
std::string energyRow(const Report& report, const IntervalRow& row, const CountingThreshold& threshold) {
    return rowsTable(report, std::span(&row, 1), threshold);
}

// ---- Folds written out ----------------------------------------------------------------

const char* joiner(Figure::Fold fold) { return fold == Figure::Fold::Sum ? " + " : ", "; }

std::string termText(const Term& t) { return t.value + " (" + lineText(t.line) + ")"; }

// The explanation kept the first and the last few terms of a long fold.
std::string foldWorking(const Figure& f) {
    // With no terms the working is left out, and the shown value stands alone after the reason.
    if (f.termCount == 0) {
        return (f.fold == Figure::Fold::Sum ? "nothing to add up: " : "no interval counts: ") + f.shown;
    }
    // Counts the terms that entered, not those kept. Above this limit f.terms holds the head and
    // the tail, with the gap between them at index kHead.
    const bool elided = f.termCount > TermKeeping::kHead + TermKeeping::kTail;
    std::string terms;
    for (std::size_t i = 0; i < f.terms.size(); ++i) {
        // The gap gets its own joiner, and the next term adds another. With a head of 2 and a tail
        // of 1, say, a sum reads "a + b + … + z".
        if (elided && i == TermKeeping::kHead) terms += joiner(f.fold) + std::string("…");
        terms += (i == 0 ? "" : joiner(f.fold)) + termText(f.terms[i]);
    }
    if (elided) terms += " (" + std::to_string(f.termCount) + " terms)";
    switch (f.fold) {
    case Figure::Fold::Sum: return f.working + ": " + terms;
    case Figure::Fold::Smallest: return "the smallest " + f.working + ": " + terms;
    case Figure::Fold::Largest: return "the largest " + f.working + ": " + terms;
    case Figure::Fold::None: break;
    }
    return f.working;
}

std::string figureLine(const Figure& f) {
    // A figure without a fold must not reach foldWorking: its termCount of 0 would be taken for an
    // empty fold and its working lost.
    const std::string working = f.fold == Figure::Fold::None ? f.working : foldWorking(f);
    return "  " + f.place + ": " + f.shown + "\n      = " + working + "\n";
}

// How one line's term enters a fold: the running result before and after it.
std::string foldStep(const Figure& f, std::int32_t line) {
    for (std::size_t i = 0; i < f.terms.size(); ++i) {
        if (f.terms[i].line != line) continue;
        // firstKept is the place in the whole fold of the first kept term, so a total of 0 means
        // that nothing came before. Otherwise the term before it in the list holds the result so
        // far, which is true only when the explanation kept this line's terms: Folds::add then
        // stores the predecessor next to it.
        const std::string before =
            f.firstKept + i == 0 ? (f.fold == Figure::Fold::Sum ? "0" : "none yet") : f.terms[i - 1].after;
        // A sum whose first term is 42.5 reads "0 before it + 42.5 = 42.5"; a minimum reads "6.1
        // against 6.4 before it: 6.1".
        std::string step = f.fold == Figure::Fold::Sum
                               ? before + " before it + " + f.terms[i].value + " = " + f.terms[i].after
                               : f.terms[i].value + " against " + before + " before it: " + f.terms[i].after;
        return step + "; after all " + std::to_string(f.termCount) + " terms " + f.shown;
    }
    return f.working;
}

}  // namespace

void writeExplanation(const Report& report, const Explanation& x, Output& output) {
    const Intervals& intervals = x.intervals;
    std::string out = "Intervals of " + quoted(report.state.header.trackedCategory.view()) + ": ";
    if (intervals.rows.empty()) {
        out += "none, the logbook holds no fill-up\n";
    } else {
        const std::size_t rows = intervals.rows.size();
        out += std::to_string(rows) + (rows == 1 ? " fill-up\n" : " fill-ups\n");
        // The text so far has to go out before the rows, which are written straight to the output;
        // clearing it keeps the heading from being printed twice.
        output.write(out);
        out.clear();
        writeRows(report, intervals.rows, intervals.threshold, output);
    }
    out += "\n" + thresholdText(report, intervals.threshold);
    out += "\nHow each figure is made:\n";
    for (const Figure& f : x.figures) out += figureLine(f);
    output.write(out);
    if (!namesAnotherEnergy(report)) return;  // no energy figures to make
    const EnergyFigures energies = energyFiguresOf(report);
    writeEnergiesExplanation(report, energies, writeEnergyRows, output);
}

std::string formatExplanation(const Report& report, const Explanation& explanation) {
    StringOutput out;
    writeExplanation(report, explanation, out);
    return out.text();
}

std::optional<std::string> formatLineExplanation(const Report& report, const Explanation& x, std::int32_t line) {
    const Logbook& logbook = report.state.logbook;
    std::size_t n = 0;
    const LogEntry* entry = logbook.head;
    // The list carries no line numbers, so n counts along with the entry and lineOfEntry turns
    // that position into a line.
    for (; entry != nullptr && lineOfEntry(report, n) != line; entry = entry->next) ++n;
    if (entry == nullptr) return std::nullopt;

    // The bits grow with what the entry turns out to be, and are matched against each figure's
    // fedBy below. A counted last fill-up at the end of the logbook has all five.
    unsigned kinds = kEveryEntry;
    if (entry == logbook.head || entry == logbook.tail) kinds |= kEnds;
    std::string out;
    const IntervalRow* own = nullptr;
    for (const IntervalRow& row : x.intervals.rows) {
        // Matched by address, so the explanation must come from this same report's logbook.
        if (row.entry == entry) own = &row;
    }
    if (own == nullptr) {
        out = "Line " + std::to_string(line) + " is an entry of " + quoted(entry->category.view()) +
              ", not a fill-up of " + quoted(report.state.header.trackedCategory.view()) +
              ": it ends no interval, and it breaks none.\n";
    } else {
        kinds |= kFillUps;
        if (own->verdict == IntervalVerdict::Counted) kinds |= kCounted;
        if (own == &x.intervals.rows.back()) kinds |= kLastFillUp;
        out = own->start == nullptr ? "Line " + std::to_string(line) + " is the first fill-up.\n"
                                    : "Line " + std::to_string(line) + " ends the interval from " +
                                          lineText(own->startLine) + ".\n";
        out += rowsTable(report, std::span(own, 1), x.intervals.threshold);
        // The rows lie next to each other, so own + 1 is the next fill-up. The last row has none,
        // and the check keeps the access inside the rows.
        if (own != &x.intervals.rows.back()) {
            out += "Its reading starts the interval that ends at " + lineText((own + 1)->line) + ".\n";
        }
        out += "\n" + thresholdText(report, x.intervals.threshold);
    }
    out += "\nThe figures it enters:\n";
    for (const Figure& f : x.figures) {
        if ((f.fedBy & kinds) == 0) continue;
        // Being the first or last entry gives no term in a fold, so the kEnds bit is masked out. A
        // figure reached only through it shows its general working.
        const bool folded = f.fold != Figure::Fold::None && (f.fedBy & kinds & ~kEnds) != 0;
        out += "  " + f.place + ": " + f.shown + "\n      = " + (folded ? foldStep(f, line) : f.working) + "\n";
    }
    if (namesAnotherEnergy(report)) {
        out += energiesLineExplanation(report, energyFiguresOf(report), *entry, energyRow);
    }
    return out;
}

}  // namespace odovo::report
