// Readings against dates, and readings met twice.
#include <map>
#include <tuple>

#include "logbook/day_number.h"
#include "platform/text/utf8.h"
#include "report/check_rules.h"

namespace odovo::report {

namespace {

std::string lineText(std::int32_t line) { return "line " + std::to_string(line); }

void checkOrder(const CheckInput& in, std::size_t i, std::vector<Finding>& out) {
    const LogEntry& before = *in.entries[i - 1];
    const LogEntry& entry = *in.entries[i];
    const auto day = dayNumber(entry.date);
    const auto dayBefore = dayNumber(before.date);
    if (!day || !dayBefore) return;  // the line check tells of a date that is none
    const std::uint32_t reading = unsignedOdometer(entry);
    const std::uint32_t readingBefore = unsignedOdometer(before);
    if (*day > *dayBefore && reading < readingBefore) {
        out.push_back({in.lines[i], Severity::Error, "reading-falls",
                       "the reading " + readingText(reading) + " falls below " + readingText(readingBefore) +
                           " of " + lineText(in.lines[i - 1]) + " while the date rises from " +
                           dateText(before.date) + " to " + dateText(entry.date),
                       "correct the reading, or move the line to where its reading belongs"});
    } else if (*day < *dayBefore && reading > readingBefore) {
        out.push_back({in.lines[i], Severity::Error, "date-falls",
                       "the date " + dateText(entry.date) + " falls before " + dateText(before.date) + " of " +
                           lineText(in.lines[i - 1]) + " while the reading rises from " +
                           readingText(readingBefore) + " to " + readingText(reading),
                       "correct the date, or move the line to where its date belongs"});
    }
}

bool sameEntry(const LogEntry& a, const LogEntry& b) {
    return a.date.wYear == b.date.wYear && a.date.wMonth == b.date.wMonth && a.date.wDay == b.date.wDay &&
           a.price == b.price && a.volume == b.volume;
}

}  // namespace

void checkReadings(const CheckInput& in, std::vector<Finding>& out) {
    for (std::size_t i = 1; i < in.entries.size(); ++i) checkOrder(in, i, out);

    // An oil change at the very stop of a fill-up is common: only one category counts.
    std::map<std::pair<std::u16string_view, std::uint32_t>, std::size_t> seen;
    for (std::size_t i = 0; i < in.entries.size(); ++i) {
        const LogEntry& entry = *in.entries[i];
        const auto [at, fresh] = seen.try_emplace({entry.category.view(), unsignedOdometer(entry)}, i);
        if (fresh) continue;
        const std::size_t first = at->second;
        const std::string category = "\"" + ce::toUtf8(entry.category.view()) + "\"";
        if (sameEntry(entry, *in.entries[first])) {
            out.push_back({in.lines[i], Severity::Error, "duplicate",
                           "an exact copy of " + lineText(in.lines[first]) + ", whose cost is counted twice",
                           "delete one of the two lines"});
        } else {
            out.push_back({in.lines[i], Severity::Error, "same-reading",
                           "the same reading " + readingText(unsignedOdometer(entry)) + " as " +
                               lineText(in.lines[first]) + ", also " + category,
                           "correct one of the two readings; two entries at one reading leave an interval of "
                           "no distance"});
        }
    }
}

}  // namespace odovo::report
