// Intervals far from the usual one: a missed fill-up, or a reading typed wrong.
#include <optional>
#include <set>
#include <string>

#include "logbook/day_number.h"
#include "logbook/reading_typos.h"
#include "platform/text/utf8.h"
#include "report/check_rules.h"
#include "report/median.h"

namespace odovo::report {

namespace {

// Fewer intervals tell nothing of what is usual.
constexpr std::size_t kFewestIntervals = 3;
constexpr std::uint32_t kFarLonger = 3;  // times the median

// An interval whose reading does not fall.
bool sane(std::uint32_t distance) { return distance > 0 && distance < 0x80000000u; }

struct Usual {
    std::uint32_t median = 0;
    bool known() const { return median > 0; }
    bool holds(std::uint32_t distance) const {
        return sane(distance) && distance <= median * std::uint64_t{kFarLonger} &&
               distance * std::uint64_t{kFarLonger} >= median;
    }
};

Usual usualOf(const Intervals& intervals) {
    std::vector<std::uint32_t> distances;
    for (const IntervalRow& row : intervals.rows) {
        if (row.start != nullptr && sane(row.distance)) distances.push_back(row.distance);
    }
    return Usual{distances.size() >= kFewestIntervals ? medianOf(distances) : 0};
}

std::uint32_t gap(std::uint32_t a, std::uint32_t b) { return a > b ? a - b : b - a; }

struct Typo {
    std::uint32_t meant;
    const char* how;
};

// Whether the entry's date lies between its neighbours' in the logbook. One that does not
// is out of place by its date, which the date-order check tells with readings that fit
// there; a reading that made its intervals usual where it stands would be a guess against it.
bool inPlaceByDate(const LogEntry& entry, const LogEntry& start, const LogEntry* next) {
    const auto day = dayNumber(entry.date);
    const auto startDay = dayNumber(start.date);
    if (!day || !startDay) return true;
    if (*day < *startDay) return false;
    if (next == nullptr) return true;
    const auto nextDay = dayNumber(next->date);
    return !nextDay || *day <= *nextDay;
}

// The reading of row i as it was probably meant: one that makes the intervals on both
// sides usual, the nearest to usual of them; nothing when its intervals are usual already.
std::optional<Typo> typoAt(const Intervals& intervals, std::size_t i, const Usual& usual) {
    const IntervalRow& row = intervals.rows[i];
    const IntervalRow* next = i + 1 < intervals.rows.size() ? &intervals.rows[i + 1] : nullptr;
    if (usual.holds(row.distance) && (next == nullptr || usual.holds(next->distance))) return std::nullopt;
    if (!inPlaceByDate(*row.entry, *row.start, next ? next->entry : nullptr)) return std::nullopt;
    const std::uint32_t from = unsignedOdometer(*row.start);
    std::optional<Typo> best;
    std::uint64_t bestGap = 0;
    for (const auto& [meant, kind] : readingTypos(unsignedOdometer(*row.entry))) {
        // A digit too many makes a short interval of almost any reading that follows a
        // mistyped one; only the date order, which knows where an entry belongs, offers it.
        if (kind != TypoKind::Swapped && kind != TypoKind::Dropped) continue;
        const char* how = typoText(kind);
        const std::uint32_t before = meant - from;
        const std::uint32_t after = next ? unsignedOdometer(*next->entry) - meant : usual.median;
        if (!usual.holds(before) || !usual.holds(after)) continue;
        const std::uint64_t off = std::uint64_t{gap(before, usual.median)} + gap(after, usual.median);
        if (!best || off < bestGap) {
            best = Typo{meant, how};
            bestGap = off;
        }
    }
    return best;
}

std::string lineText(std::int32_t line) { return "line " + std::to_string(line); }

}  // namespace

void checkIntervals(const CheckInput& in, FindingList& out) {
    const Usual usual = usualOf(in.intervals);
    if (!usual.known()) return;
    const std::string unit = " " + ce::toUtf8(in.report.state.header.distanceUnit.view());
    const std::string median = "the median is " + std::to_string(usual.median) + unit;
    const std::vector<IntervalRow>& rows = in.intervals.rows;
    std::set<std::size_t> explained;  // rows whose odd interval a mistyped reading explains
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::optional<Typo> typo = typoAt(in.intervals, i, usual);
        if (!typo) continue;
        explained.insert(i);
        explained.insert(i + 1);
        const std::uint32_t before = typo->meant - unsignedOdometer(*rows[i].start);
        const std::string intervals =
            i + 1 < rows.size()
                ? "the intervals " + std::to_string(before) + " and " +
                      std::to_string(unsignedOdometer(*rows[i + 1].entry) - typo->meant) + unit
                : "the interval " + std::to_string(before) + unit;
        out.push_back({rows[i].line, Severity::Warning, "reading-typo",
                       "the reading " + readingText(unsignedOdometer(*rows[i].entry)) + " may have " + typo->how +
                           ": " + readingText(typo->meant) + " would make " + intervals + ", as usual (" +
                           median + ")",
                       "correct the reading to " + readingText(typo->meant)});
    }
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const IntervalRow& row = rows[i];
        if (explained.count(i) != 0 || !sane(row.distance) || row.distance <= usual.median * std::uint64_t{kFarLonger}) {
            continue;
        }
        out.push_back({row.line, Severity::Warning, "long-interval",
                       "the interval from " + lineText(row.startLine) + " is " + std::to_string(row.distance) + unit +
                           ", more than three times the usual (" + median + ")",
                       "a fill-up between " + lineText(row.startLine) + " and " + lineText(row.line) +
                           " may be missing: add it, or correct a reading"});
    }
}

}  // namespace odovo::report
