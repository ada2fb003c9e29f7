#include "report/logbook_check.h"

#include <algorithm>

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

std::vector<Finding> checkLogbook(const Report& report, const ce::SYSTEMTIME& today) {
    CheckInput in{report, {}, {}, intervalsOf(report), today};
    std::size_t n = 0;
    for (const LogEntry* e = report.state.logbook.head; e != nullptr; e = e->next, ++n) {
        in.entries.push_back(e);
        in.lines.push_back(lineOfEntry(report, n));
    }
    std::vector<Finding> findings;
    checkReadings(in, findings);
    checkIntervals(in, findings);
    checkValues(in, findings);
    checkCategories(in, findings);
    checkKeptConflicts(in, findings);
    checkEnergies(in, findings);
    // Most serious first, then in the order of the file; one line's findings in rule order.
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return a.severity != b.severity ? a.severity < b.severity : a.line < b.line;
    });
    return findings;
}

}  // namespace odovo::report
