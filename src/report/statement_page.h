// The statement: one self-contained HTML5 page of what the car cost, made to be printed.
// No script and nothing fetched: the styles, the device's views and the charts are in it.
#pragma once

#include <string>
#include <vector>

#include "platform/time/time.h"
#include "report/logbook_check.h"
#include "report/output.h"
#include "report/periods.h"
#include "report/report.h"
#include "report/statement_provenance.h"
#include "report/statement_views.h"

namespace odovo::report {

struct Statement {
    const Report& report;  // computed over the entries of the range, with their lines
    const Periods& periods;
    PeriodLength length = PeriodLength::Year;
    const CheckedLogbook& check;
    const std::vector<DeviceView>& views;
    const Provenance& provenance;
    ce::SYSTEMTIME made;     // the date the footer gives
    std::string chartsHtml;  // the charts of the periods, markup; nothing for none
};

// Writes the page piece by piece: the entries go out a buffer at a time.
void writeStatement(const Statement& statement, Output& out);

}  // namespace odovo::report
