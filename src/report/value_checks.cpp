// Volumes, prices and dates that no fill-up has.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "statistics/shown_figure.h"
#include "logbook/day_number.h"
#include "report/check_rules.h"

namespace odovo::report {

namespace {

constexpr float kTankFactor = 2.0f;  // times the largest earlier fill-up
constexpr int kDecade = 10;          // years before the first fill-up's

std::string lineText(std::int32_t line) { return "line " + std::to_string(line); }

std::string number(float value) {
    char text[64];
    // The largest float has 39 digits before the point, so sign, point and decimals fit the 64
    // bytes.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(shownFigure(value, 2)));
    return text;
}

// One pass in row order, carrying the largest volume so far and its line. Each row is compared
// before it is taken in, so it is measured against earlier rows alone. The checks are independent:
// a row with neither price nor volume gets both errors.
void checkFillUps(const CheckInput& in, FindingList& out) {
    float largest = 0.0f;
    std::int32_t largestLine = 0;
    for (const IntervalRow& row : in.intervals.rows) {
        const LogEntry& e = *row.entry;
        if (largestLine > 0 && e.volume > largest * kTankFactor) {
            out.push_back({row.line, Severity::Warning, "volume-too-large",
                           "the volume " + number(e.volume) + " is more than twice the largest earlier fill-up, " +
                               number(largest) + " of " + lineText(largestLine) + ": no tank holds it",
                           "a decimal point may be missing, or the price and the volume swapped"});
        }
        if (e.price == 0.0f) {
            out.add(row.line, Severity::Error, "zero-price", [] {
                return std::pair{std::string("a fill-up with a price of 0"),
                                 std::string("enter the amount paid; the costs miss it")};
            });
        }
        if (e.volume == 0.0f) {
            out.add(row.line, Severity::Error, "zero-volume", [] {
                return std::pair{std::string("a fill-up with a volume of 0"),
                                 std::string("enter the volume bought; its interval cannot count without it")};
            });
        }
        if (largestLine == 0 || e.volume > largest) {
            largest = e.volume;
            largestLine = row.line;
        }
    }
}

// entries, facts and lines are parallel: one index must mean the same entry in all three. If today
// is no valid date, the check for future dates is skipped and the other still runs.
void checkDates(const CheckInput& in, FindingList& out) {
    const std::optional<std::uint32_t> today = dayNumber(in.today);
    // Without a fill-up there is no year to measure from, and null switches off the check for
    // dates long before.
    const LogEntry* first = in.intervals.rows.empty() ? nullptr : in.intervals.rows.front().entry;
    for (std::size_t i = 0; i < in.entries.size(); ++i) {
        const std::optional<std::uint32_t> day = in.facts[i].dayNumber();
        if (!day) continue;  // the line check tells of a date that is none
        const LogEntry& e = *in.entries[i];
        if (today && *day > *today) {
            out.add(in.lines[i], Severity::Warning, "future-date", [&] {
                return std::pair{"the date " + dateText(e.date) + " lies in the future (today is " +
                                     dateText(in.today) + ")",
                                 std::string("correct the date")};
            });
        } else if (first != nullptr && in.facts[i].year + kDecade < first->date.wYear) {
            // Years alone are compared. With the first fill-up in 2015, 2004 is reported, as 2004
            // + 10 < 2015, and 2005 is not.
            out.add(in.lines[i], Severity::Warning, "date-long-before", [&] {
                return std::pair{"the date " + dateText(e.date) +
                                     " lies more than ten years before the first fill-up's year, " +
                                     std::to_string(first->date.wYear),
                                 std::string("correct the year")};
            });
        }
    }
}

}  // namespace

// Findings are appended check by check, so those on dates follow those on fill-ups whatever their
// lines.
void checkValues(const CheckInput& in, FindingList& out) {
    checkFillUps(in, out);
    checkDates(in, out);
}

}  // namespace odovo::report
