/*
 * Runs the check rules over a computed report and gathers what they find. The linked entries are
 * first laid out as parallel vectors of pointers, lines and facts, where one index means the same
 * entry in each. The checks read these through a shared input and add to one list limited to the
 * most serious findings. Small helpers turn readings, dates and severities into text.
 */
#include "report/logbook_check.h"

#include <limits>

#include "logbook/day_number.h"
#include "platform/text/format.h"
#include "platform/text/utf8.h"
#include "report/check_rules.h"

namespace odovo::report {

std::string readingText(std::uint32_t reading) {
    ce::FixedText<32> text;
    ce::swprintf(text, u"%06d", static_cast<std::int32_t>(reading));
    return ce::toUtf8(text.view());
}

std::string dateText(const ce::SYSTEMTIME& date) {
    ce::FixedText<32> text;
    ce::swprintf(text, u"%04d/%02d/%02d", date.wYear, date.wMonth, date.wDay);
    return ce::toUtf8(text.view());
}

const char* severityName(Severity severity) {
    switch (severity) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Note: return "note";
    }
    return "note";
}

CheckedLogbook checkLogbook(const Report& report, const ce::SYSTEMTIME& today, std::size_t most) {
    CheckInput in{report, {}, {}, {}, intervalsOf(report), today};
    const auto entries = static_cast<std::size_t>(report.state.logbook.count);
    in.entries.reserve(entries);
    in.lines.reserve(entries);
    in.facts.reserve(entries);
    DayNumbers days;
    std::size_t n = 0;
    for (const LogEntry* e = report.state.logbook.head; e != nullptr; e = e->next, ++n) {
        in.entries.push_back(e);
        in.lines.push_back(lineOfEntry(report, n));
        // A date without a day number gets kNoDay, so the initial 0 is not taken for a day.
        std::uint32_t day = 0;
        in.facts.push_back({unsignedOdometer(*e), days.dayOf(e->date, day) ? day : kNoDay, e->date.wYear,
                            e->date.wMonth, e->date.wDay});
    }
    FindingList findings(most);
    const KeptConflicts conflicts(in);
    // The filter covers the four checks that follow. It must end before the conflicts' own
    // findings are added, or it could drop those too.
    findings.dropWhile([&](const Finding& f) { return conflicts.replaces(f); });
    checkReadings(in, findings);
    checkIntervals(in, findings);
    checkValues(in, findings);
    checkCategories(in, findings);
    findings.dropWhile(nullptr);
    for (const Finding& f : conflicts.found()) findings.push_back(f);
    checkEnergies(in, findings);
    // Read before take() empties the list.
    const std::size_t count = findings.count();
    return {findings.take(), count};
}

std::vector<Finding> checkLogbook(const Report& report, const ce::SYSTEMTIME& today) {
    return checkLogbook(report, today, std::numeric_limits<std::size_t>::max()).findings;
}

}  // namespace odovo::report
