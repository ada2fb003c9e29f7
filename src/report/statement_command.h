// odovo-report --html: the statement of a logbook, written to the file --output names.
#pragma once

#include "report/report.h"
#include "report/report_options.h"

namespace odovo::report {

// The report loaded with its entry lines and today set. The periods are those of the
// whole list cut to the range, the rest that of the entries in it. Throws
// host_logbook::Refusal when the page cannot be made or written; then no page is left.
void runStatement(Report& report, const ReportOptions& options);

}  // namespace odovo::report
