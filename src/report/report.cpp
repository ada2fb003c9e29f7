/*
 * Builds a report in two steps: loadReport reads the logbook into the report's state and gathers
 * the messages and line warnings, then computeReport derives the figures from that state. The
 * second step works only on the Report it is given, so it needs a loaded one. It also reads
 * report.today, which loading does not set, so the caller fills it in between.
 */
#include "report/report.h"

#include "host_logbook/host_logbook.h"
#include "logbook/entry_line_numbers.h"
#include "report/category_figures.h"
#include "statistics/statistics.h"
#include "statistics/tracked_intervals.h"

namespace odovo::report {

std::unique_ptr<Report> loadReport(const std::filesystem::path& logbookFile, EntryLines entryLines) {
    auto report = std::make_unique<Report>();
    // A logbook of broken readings must not make the report hold a text per entry.
    const auto keep = [&report = *report](std::u16string_view text) {
        // 1250 messages leave 1000 texts and a count of 250.
        if (report.databaseErrors.size() < kMostDatabaseErrors) {
            report.databaseErrors.emplace_back(text);
        } else {
            ++report.databaseErrorsNotListed;
        }
    };
    LineCheck check;
    EntryLineNumbers numbers(&check);
    // The warnings are read from check in both cases. The line numbers are collected only when
    // numbers itself is handed to the load.
    LogbookLineObserver* lines = entryLines == EntryLines::Keep ? static_cast<LogbookLineObserver*>(&numbers) : &check;
    host_logbook::loadHostLogbook(logbookFile, report->state, keep, lines);
    report->warnings = check.warnings();
    report->entryLines = numbers.take();
    return report;
}

void computeReport(Report& report) {
    LogbookState& state = report.state;
    // Comes first because the tables and the prediction read report.statistics.
    computeStatistics(state, report.statistics, report.statisticsText);
    // Without a tracked interval both tables stay empty optionals, which tells a reader of the
    // report that there is none to print.
    if (hasTrackedInterval(state.logbook.tail)) {
        report.costsTable.emplace();
        formatCostsTable(report.statistics, state.logbook, state.header, *report.costsTable);
        report.economyTable.emplace();
        formatEconomyTable(report.statistics, state.header, *report.economyTable);
    }
    report.prediction = predictNextFill(state.logbook, report.statistics);
    CategoryFigures figures = categoryFigures(state.logbook, state.header, report.today);
    report.categories = std::move(figures.costs);
    report.reminders = std::move(figures.reminders);
}

}  // namespace odovo::report
