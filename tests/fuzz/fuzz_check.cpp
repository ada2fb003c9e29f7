// odovo-report --check: any logbook gives findings, each on a line the file has (or 0),
// printed as text a terminal only shows, and as JSON that lists every one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "report/check_output.h"
#include "report/logbook_check.h"
#include "report_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace odovo;
    const auto report = fuzz::loadFuzzed(fuzz::writeLogbook("check.txt", data, size));
    if (!report) return 0;
    const auto findings = report::checkLogbook(*report, report->today);
    std::int32_t lastLine = 0;
    for (const std::int32_t line : report->entryLines) lastLine = line;
    for (const report::Finding& f : findings) {
        if (f.line < 0 || f.line > lastLine + 1)
            fuzz::fault("check", "a finding on a line the file does not have");
        if (f.what.empty() || f.fix.empty() || f.rule.empty()) fuzz::fault("check", "a finding without its texts");
    }
    fuzz::requireShownSafely("check text", report::formatCheckText(findings, false));
    fuzz::requireShownSafely("check text, all", report::formatCheckText(findings, true));
    const std::string json = report::formatCheckJson(findings);
    std::size_t listed = 0;
    for (std::size_t at = json.find("{\"line\": "); at != std::string::npos; at = json.find("{\"line\": ", at + 1)) {
        ++listed;
    }
    if (listed != findings.size()) fuzz::fault("check json", "not every finding listed");
    return 0;
}
