// odovo-report --check: what looks wrong in a logbook, each with its line, what is odd and
// the likely fix, most serious first. Nothing is changed; the load reads the file as ever.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/time/time.h"
#include "report/report.h"

namespace odovo::report {

enum class Severity {
    Error,    // a figure is wrong because of it
    Warning,  // probably a mistake
    Note,     // worth a look
};

struct Finding {
    std::int32_t line = 0;  // 0 when not known
    Severity severity = Severity::Note;
    std::string rule;  // a short name, the same in every language: "reading-falls"
    std::string what;  // UTF-8, one sentence
    std::string fix;
};

// The `most` most serious findings, most serious first, then in the order of the file; one
// line's findings in rule order. count is all of them.
struct CheckedLogbook {
    std::vector<Finding> findings;
    std::size_t count = 0;
};

// Needs a computed report. today decides what lies in the future.
CheckedLogbook checkLogbook(const Report& report, const ce::SYSTEMTIME& today, std::size_t most);
// Every finding.
std::vector<Finding> checkLogbook(const Report& report, const ce::SYSTEMTIME& today);

const char* severityName(Severity severity);

}  // namespace odovo::report
