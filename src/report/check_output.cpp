#include "report/check_output.h"

#include "platform/text/utf8.h"
#include "report/json_report.h"

namespace odovo::report {

std::string formatCheckText(const std::vector<Finding>& findings) {
    if (findings.empty()) return "Nothing looks wrong.\n";
    std::string out = std::to_string(findings.size()) +
                      (findings.size() == 1 ? " finding" : " findings, most serious first") + ":\n";
    for (const Finding& f : findings) {
        out += "  line " + std::to_string(f.line) + ": " + severityName(f.severity) + ": " + f.what +
               "\n    likely fix: " + f.fix + "\n";
    }
    return out;
}

std::string formatCheckJson(const std::vector<Finding>& findings) {
    const auto text = [](const std::string& utf8) { return jsonString(ce::fromUtf8(utf8)); };
    std::string out = "{\n  \"findings\": [";
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const Finding& f = findings[i];
        out += (i == 0 ? "\n    " : ",\n    ");
        out += "{\"line\": " + std::to_string(f.line) + ", \"severity\": \"" + severityName(f.severity) +
               "\", \"rule\": " + text(f.rule) + ", \"what\": " + text(f.what) + ", \"fix\": " + text(f.fix) + "}";
    }
    out += findings.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

}  // namespace odovo::report
