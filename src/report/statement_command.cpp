/*
 * Runs the whole making of the page, from opening the output to putting it in place, with the
 * computing steps between them in an order that matters.
 */
#include "report/statement_command.h"

#include "report/check_output.h"
#include "report/date_range.h"
#include "report/logbook_check.h"
#include "report/period_charts.h"
#include "report/periods.h"
#include "report/statement_file.h"
#include "report/statement_page.h"
#include "report/statement_provenance.h"
#include "report/statement_views.h"

namespace odovo::report {

void runStatement(Report& report, const ReportOptions& options) {
    // Made first, so that a path that cannot be written is refused before any work.
    PageFile page(options.output, options.file);
    const Provenance provenance = provenanceOf(options.file);
    const PeriodLength length = options.by == ReportOptions::By::Month ? PeriodLength::Month : PeriodLength::Year;
    const DateRange range = dateRangeOf(options.from, options.to);
    // Comes before restrictReport, which narrows the report to the range: the periods have to see
    // the whole logbook.
    const Periods periods = periodsOf(report.state.logbook, report.state.header, length, range);
    restrictReport(report, range);
    computeReport(report);
    const CheckedLogbook checked = checkLogbook(report, report.today, kMostFindings);
    const std::vector<DeviceView> views = deviceViews(report);
    writeStatement({report, periods, length, checked, views, provenance, report.today,
                    periodChartsHtml(report, periods, length)},
                   page);
    // An exception before this point leaves the page uncommitted, and the destructor of page then
    // removes the temporary file.
    page.commit();
}

}  // namespace odovo::report
