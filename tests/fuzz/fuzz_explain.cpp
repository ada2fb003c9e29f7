// odovo-report --explain: any logbook is explained whole, and each of its lines alone:
// every entry's line has an explanation, the header and the lines past the end none, and
// each text is one a terminal only shows.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "report/explain_text.h"
#include "report/explanation.h"
#include "report_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace odovo;
    const auto report = fuzz::loadFuzzed(fuzz::writeLogbook("explain.txt", data, size));
    if (!report) return 0;
    const report::Explanation explanation = report::explainReport(*report);
    fuzz::requireShownSafely("explain", report::formatExplanation(*report, explanation));
    const std::set<std::int32_t> entryLines(report->entryLines.begin(), report->entryLines.end());
    const std::int32_t last = entryLines.empty() ? 1 : *entryLines.rbegin();
    for (std::int32_t line = 1; line <= last + 1; ++line) {
        const auto text = report::formatLineExplanation(*report, report::explainReport(*report, {line}), line);
        if (text.has_value() != entryLines.contains(line)) {
            fuzz::fault("explain line", text ? "an explanation of a line without an entry" : "an entry's line unexplained");
        }
        if (text) fuzz::requireShownSafely("explain line", *text);
    }
    return 0;
}
