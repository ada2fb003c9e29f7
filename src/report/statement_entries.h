// Every entry of the statement's logbook as one table, written row by row as it is made,
// so that a logbook of a million entries is never held as a page.
#pragma once

#include "report/output.h"
#include "report/report.h"

namespace odovo::report {

// Line, date, reading, amount, volume and category, and for a fill-up whose interval
// counts, its consumption. Needs a computed report with its entry lines.
void writeEntriesTable(const Report& report, Output& out);

}  // namespace odovo::report
