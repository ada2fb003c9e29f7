/*
 * Writes the findings of a check in the order given, as indented lines or as a JSON object, and
 * cuts the list at the same limit in both. The overloads that take a plain vector wrap it in a
 * CheckedLogbook and call the others. The total comes from count, separate from the findings held,
 * so both can report how many were left out.
 */
#include "report/check_output.h"

#include <algorithm>

#include "host_logbook/shown_text.h"
#include "platform/text/utf8.h"
#include "report/json_report.h"

namespace odovo::report {

namespace {

std::size_t listed(const CheckedLogbook& checked, bool all) {
    return all ? checked.findings.size() : std::min(checked.findings.size(), kMostFindings);
}

}  // namespace

std::string formatCheckText(const std::vector<Finding>& findings, bool all) {
    return formatCheckText(CheckedLogbook{findings, findings.size()}, all);
}

std::string formatCheckJson(const std::vector<Finding>& findings, bool all) {
    return formatCheckJson(CheckedLogbook{findings, findings.size()}, all);
}

std::string formatCheckText(const CheckedLogbook& checked, bool all) {
    const std::vector<Finding>& findings = checked.findings;
    if (checked.count == 0) return "Nothing looks wrong.\n";
    std::string out = std::to_string(checked.count) +
                      (checked.count == 1 ? " finding" : " findings, most serious first") + ":\n";
    const std::size_t shown = listed(checked, all);
    for (std::size_t i = 0; i < shown; ++i) {
        const Finding& f = findings[i];
        // The sentences quote the logbook's own texts, which may hold anything.
        out += "  line " + std::to_string(f.line) + ": " + severityName(f.severity) + ": " +
               host_logbook::escapedControls(f.what) + "\n    likely fix: " + host_logbook::escapedControls(f.fix) +
               "\n";
    }
    // With a count of 2500 and 1000 findings listed, the line says 1500 more; the difference is
    // unsigned, so count must be no less than the number listed.
    if (const std::size_t more = checked.count - shown; more > 0) {
        out += "  ... and " + std::to_string(more) + (more == 1 ? " more finding" : " more findings") +
               "; --all lists every one\n";
    }
    return out;
}

std::string formatCheckJson(const CheckedLogbook& checked, bool all) {
    const std::vector<Finding>& findings = checked.findings;
    // The rule, what and fix texts go through jsonString, which is handed UTF-16; line and
    // severity are written directly.
    const auto text = [](const std::string& utf8) { return jsonString(ce::fromUtf8(utf8)); };
    std::string out = "{\n  \"findings\": [";
    const std::size_t shown = listed(checked, all);
    for (std::size_t i = 0; i < shown; ++i) {
        const Finding& f = findings[i];
        out += (i == 0 ? "\n    " : ",\n    ");
        out += "{\"line\": " + std::to_string(f.line) + ", \"severity\": \"" + severityName(f.severity) +
               "\", \"rule\": " + text(f.rule) + ", \"what\": " + text(f.what) + ", \"fix\": " + text(f.fix) + "}";
    }
    // An empty list closes on the line that opened it, while a filled one puts the bracket on a
    // line of its own.
    out += shown == 0 ? "]," : "\n  ],";
    return out + "\n  \"findingsNotListed\": " + std::to_string(checked.count - shown) + "\n}\n";
}

}  // namespace odovo::report
