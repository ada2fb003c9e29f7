// Readings against dates, and readings met twice.
#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "logbook/day_number.h"
#include "logbook/reading_typos.h"
#include "platform/text/utf8.h"
#include "report/check_rules.h"

namespace odovo::report {

namespace {

std::string lineText(std::int32_t line) { return "line " + std::to_string(line); }

// Every entry's reading and day, sorted by reading: where an entry's date says it belongs.
struct Placed {
    std::uint32_t reading = 0;
    std::uint32_t day = 0;
    std::uint32_t index = 0;
};

std::vector<Placed> placedByReading(const CheckInput& in) {
    std::vector<Placed> placed;
    placed.reserve(in.entries.size());
    for (std::size_t i = 0; i < in.facts.size(); ++i) {
        const EntryFacts& f = in.facts[i];
        if (f.day != kNoDay) placed.push_back({f.reading, f.day, static_cast<std::uint32_t>(i)});
    }
    // By reading, then in file order; the index breaks ties, so no stable sort's buffer.
    sortUnlessSorted(placed, [](const Placed& a, const Placed& b) {
        return a.reading != b.reading ? a.reading < b.reading : a.index < b.index;
    });
    return placed;
}

// Whether an entry of the given day at reading fits among the others by date: the nearest
// entries below and above it by reading, both there, are no later and no earlier than it.
// The entries at skip and also are left out: the one placed, and the other of its pair.
bool fitsAt(const std::vector<Placed>& placed, std::uint32_t reading, std::uint32_t day, std::size_t skip,
            std::size_t also) {
    const auto at = std::lower_bound(placed.begin(), placed.end(), reading,
                                     [](const Placed& p, std::uint32_t r) { return p.reading < r; });
    const Placed* below = nullptr;
    for (auto it = at; it != placed.begin();) {
        --it;
        if (it->index != skip && it->index != also && it->reading < reading) {
            below = &*it;
            break;
        }
    }
    const Placed* above = nullptr;
    for (auto it = at; it != placed.end(); ++it) {
        if (it->index != skip && it->index != also && it->reading > reading) {
            above = &*it;
            break;
        }
    }
    return below != nullptr && above != nullptr && below->day <= day && day <= above->day;
}

// The readings one slip from the entry's that put it where its date belongs, between two
// other entries: those nearest to the reading its date makes from theirs come first.
std::vector<ReadingTypo> readingsThatFit(const std::vector<Placed>& placed, const CheckInput& in, std::size_t index,
                                         std::size_t other) {
    std::vector<ReadingTypo> fitting;
    const auto day = in.facts[index].dayNumber();
    if (!day) return fitting;
    // The entries just before and after it by date bound the reading it would have.
    const Placed* before = nullptr;
    const Placed* after = nullptr;
    for (const Placed& p : placed) {
        if (p.index == index || p.index == other) continue;
        if (p.day <= *day && (before == nullptr || p.day > before->day)) before = &p;
        if (p.day >= *day && (after == nullptr || p.day < after->day)) after = &p;
    }
    if (before == nullptr || after == nullptr || after->reading <= before->reading) return fitting;
    const std::uint32_t span = after->day - before->day;
    const double share = span == 0 ? 0.5 : static_cast<double>(*day - before->day) / span;
    const auto near = static_cast<std::uint32_t>(before->reading + (after->reading - before->reading) * share);
    for (const ReadingTypo& typo :
         readingTyposBetween(unsignedOdometer(*in.entries[index]), before->reading, after->reading, near)) {
        if (fitsAt(placed, typo.meant, *day, index, other)) fitting.push_back(typo);
    }
    return fitting;
}

// A long stretch between two dates holds many readings one slip away; the nearest few.
constexpr std::size_t kMostSuggested = 3;

// Of two entries out of step, the one whose reading a slip explains: one that does not fit
// where its reading puts it (the other left out), with readings that would. Nothing when
// both fit there, which a date typed wrong explains better.
std::string readingFix(const std::vector<Placed>& placed, const CheckInput& in, std::size_t i) {
    const std::size_t suspects[] = {i, i - 1};
    for (const std::size_t index : suspects) {
        const std::size_t other = index == i ? i - 1 : i;
        const auto day = in.facts[index].dayNumber();
        if (!day || fitsAt(placed, in.facts[index].reading, *day, index, other)) continue;
        const std::vector<ReadingTypo> fitting = readingsThatFit(placed, in, index, other);
        if (fitting.empty()) continue;
        const std::size_t shown = std::min(fitting.size(), kMostSuggested);
        std::string fix = "correct the reading" + (index == i ? std::string() : " of " + lineText(in.lines[index])) +
                          (shown == 1 ? " to " : " to one that fits its date: ");
        for (std::size_t k = 0; k < shown; ++k) {
            fix += (k == 0 ? "" : k + 1 == shown ? " or " : ", ") + readingText(fitting[k].meant) + " (" +
                   typoText(fitting[k].how) + ")";
        }
        return fix + ", or ";
    }
    return "";
}

void checkOrder(const CheckInput& in, const std::vector<Placed>& placed, std::size_t i, FindingList& out) {
    const auto day = in.facts[i].dayNumber();
    const auto dayBefore = in.facts[i - 1].dayNumber();
    if (!day || !dayBefore) return;  // the line check tells of a date that is none
    const std::uint32_t reading = in.facts[i].reading;
    const std::uint32_t readingBefore = in.facts[i - 1].reading;
    const LogEntry& before = *in.entries[i - 1];
    const LogEntry& entry = *in.entries[i];
    // The likely fix searches the readings one slip away: only for a finding that is kept.
    if (*day > *dayBefore && reading < readingBefore) {
        out.add(in.lines[i], Severity::Error, "reading-falls", [&] {
            const std::string fix = readingFix(placed, in, i);
            return std::pair{"the reading " + readingText(reading) + " falls below " + readingText(readingBefore) +
                                 " of " + lineText(in.lines[i - 1]) + " while the date rises from " +
                                 dateText(before.date) + " to " + dateText(entry.date),
                             (fix.empty() ? std::string("correct the reading, or ") : fix) +
                                 "move the line to where its reading belongs"};
        });
    } else if (*day < *dayBefore && reading > readingBefore) {
        out.add(in.lines[i], Severity::Error, "date-falls", [&] {
            return std::pair{"the date " + dateText(entry.date) + " falls before " + dateText(before.date) + " of " +
                                 lineText(in.lines[i - 1]) + " while the reading rises from " +
                                 readingText(readingBefore) + " to " + readingText(reading),
                             readingFix(placed, in, i) +
                                 "correct the date, or move the line to where its date belongs"};
        });
    }
}

bool sameEntry(const LogEntry& a, const LogEntry& b) {
    return a.date.wYear == b.date.wYear && a.date.wMonth == b.date.wMonth && a.date.wDay == b.date.wDay &&
           a.price == b.price && a.volume == b.volume;
}

// Every entry that another of its category precedes at its reading, with the first such
// entry, in file order. Found by sorting eight bytes an entry: a map node per entry would
// cost more than the entry, and its time grow faster than the logbook.
std::vector<std::pair<std::uint32_t, std::uint32_t>> laterAtOneReading(const CheckInput& in) {
    struct At {
        std::uint32_t reading;
        std::uint32_t index;
    };
    std::vector<At> order(in.entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = {in.facts[i].reading, static_cast<std::uint32_t>(i)};
    }
    const auto category = [&](std::uint32_t i) { return in.entries[i]->category.view(); };
    sortUnlessSorted(order, [](const At& a, const At& b) {
        return a.reading != b.reading ? a.reading < b.reading : a.index < b.index;
    });
    std::vector<std::pair<std::uint32_t, std::uint32_t>> later;  // (entry, the first before it)
    for (std::size_t begin = 0; begin < order.size();) {
        std::size_t end = begin + 1;
        while (end < order.size() && order[end].reading == order[begin].reading) ++end;
        if (end - begin > 1) {
            // One reading's entries by category, each category's in file order.
            const auto from = order.begin() + static_cast<std::ptrdiff_t>(begin);
            std::sort(from, from + static_cast<std::ptrdiff_t>(end - begin), [&](const At& a, const At& b) {
                const int c = category(a.index).compare(category(b.index));
                return c != 0 ? c < 0 : a.index < b.index;
            });
            for (std::size_t k = begin + 1, first = begin; k < end; ++k) {
                if (category(order[k].index) != category(order[first].index)) {
                    first = k;
                } else {
                    later.emplace_back(order[k].index, order[first].index);
                }
            }
        }
        begin = end;
    }
    std::sort(later.begin(), later.end());
    return later;
}

}  // namespace

void checkReadings(const CheckInput& in, FindingList& out) {
    const std::vector<Placed> placed = placedByReading(in);
    for (std::size_t i = 1; i < in.entries.size(); ++i) checkOrder(in, placed, i, out);

    // An oil change at the very stop of a fill-up is common: only one category counts.
    for (const auto& [i, first] : laterAtOneReading(in)) {
        const LogEntry& entry = *in.entries[i];
        if (sameEntry(entry, *in.entries[first])) {
            out.add(in.lines[i], Severity::Error, "duplicate", [&] {
                return std::pair{"an exact copy of " + lineText(in.lines[first]) + ", whose cost is counted twice",
                                 std::string("delete one of the two lines")};
            });
        } else {
            out.add(in.lines[i], Severity::Error, "same-reading", [&] {
                const std::string category = "\"" + ce::toUtf8(entry.category.view()) + "\"";
                return std::pair{"the same reading " + readingText(unsignedOdometer(entry)) + " as " +
                                     lineText(in.lines[first]) + ", also " + category,
                                 std::string("correct one of the two readings; two entries at one reading leave an "
                                             "interval of no distance")};
            });
        }
    }
}

}  // namespace odovo::report
