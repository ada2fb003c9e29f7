// The command line of odovo-report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/time/time.h"

namespace odovo::report {

struct ReportOptions {
    enum class Form { Text, Json, Csv } form = Form::Text;
    enum class Mode { Report, Explain, Check } mode = Mode::Report;
    std::optional<std::int32_t> line;     // --explain LINE
    std::optional<ce::SYSTEMTIME> today;  // --today; the host's date when not given
    std::string file;
    // --by: one row per calendar year or month instead of the report
    enum class By { None, Year, Month } by = By::None;
    std::optional<ce::SYSTEMTIME> from;  // --from, --to: only the entries of those days
    std::optional<ce::SYSTEMTIME> to;
    bool all = false;  // --all: --check lists every finding
    bool html = false;   // --html: the statement, a page written to output
    std::string output;  // --output with --html
    bool help = false;
};

// Throws host_logbook::Refusal for options that cannot be used.
ReportOptions parseReportOptions(int argc, const char* const* argv);

// "YYYY/MM/DD" or "YYYY-MM-DD" of a real day; nothing otherwise.
std::optional<ce::SYSTEMTIME> parseDate(std::string_view text);

}  // namespace odovo::report
