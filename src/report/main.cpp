// odovo-report: prints what the program would show for a logbook file, how each figure is
// made, and what looks wrong in it.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "host_logbook/refusal.h"
#include "host_logbook/shown_text.h"
#include "report/check_output.h"
#include "report/csv_report.h"
#include "report/date_range.h"
#include "report/diff_command.h"
#include "report/explain_text.h"
#include "report/json_report.h"
#include "report/logbook_check.h"
#include "report/period_output.h"
#include "report/periods.h"
#include "report/plot_command.h"
#include "report/report.h"
#include "report/report_options.h"
#include "report/statement_command.h"
#include "report/text_report.h"
#include "app_resources/message_texts.h"
#include "version/version.h"

namespace {

// The usage text, around the list of --plot's views.
constexpr char kUsageHead[] =
    "Usage: odovo-report [--json | --csv] [--today DATE] [--from DATE] [--to DATE] LOGBOOK\n"
    "       odovo-report --by year|month [--json | --csv] [--from DATE] [--to DATE] LOGBOOK\n"
    "       odovo-report --explain [LINE] [--from DATE] [--to DATE] LOGBOOK\n"
    "       odovo-report --check [--all] [--json] [--today DATE] [--from DATE] [--to DATE] LOGBOOK\n"
    "       odovo-report --html [--by year|month] [--from DATE] [--to DATE] [--today DATE]\n"
    "                    --output FILE.html LOGBOOK\n"
    "       odovo-report --diff OLD NEW\n"
    "       odovo-report LOGBOOK --plot VIEW --output FILE.png|FILE.svg [--scale N] [--end LINE]\n"
    "\n"
    "Reads an Odovo logbook file exactly as the program does and prints its units, the\n"
    "messages the load would show, the statistics, the costs and economy tables, the\n"
    "prediction of the next fill-up and the reminders read from the other costs. The logbook\n"
    "is only read, never created or changed.\n"
    "\n"
    "  --json          print one JSON object instead of text\n"
    "  --csv           print one CSV row per entry (RFC 4180, UTF-8), with what is computed for it\n"
    "  --explain       print each interval of the fill-ups, whether it counts and why, and how\n"
    "                  every figure is made from them, with the numbers put in\n"
    "  --explain LINE  the same for the entry on line LINE of the file, and every figure it enters\n"
    "  --check         list what looks wrong, each with its line and the likely fix, most serious\n"
    "                  first\n"
    "  --all           with --check, list every finding; without it the first 1000 and how\n"
    "                  many more\n"
    "  --today DATE    take DATE (2025/03/02) as today, for the reminders and the check\n"
    "  --by PERIOD     print one row per calendar year or month (PERIOD: year or month): the\n"
    "                  distance, each energy's volume and consumption, the money per category,\n"
    "                  the costs per distance and per day and the fill-ups; then each\n"
    "                  category's total, largest first\n"
    "  --from DATE     only the entries from DATE on; an interval that crosses it is shared by\n"
    "                  days in --by, and the other reports are those of the entries left\n"
    "  --to DATE       only the entries up to DATE\n"
    "  --html          write the statement, one page to print or keep: the logbook's units\n"
    "                  and period, the report's figures, the periods (by year unless --by\n"
    "                  month), the device's seven views, what --check finds, every entry,\n"
    "                  and the file's size and SHA-256; needs --output FILE.html\n"
    "  --diff          print what changed from OLD to NEW: the entries added, removed and\n"
    "                  corrected, each with its line in both files, and how the figures moved.\n"
    "                  Also takes the seven arguments git gives a diff command\n"
    "                  (diff.<driver>.command).\n"
    "  --plot VIEW     draw a view of the graph area as the device shows it, one of:\n";
// Printed right after the list from plotViewsHelp(), so it starts on a fresh line. The exit
// statuses it promises are made in main: 1 comes from the check's count, 2 from the refusals.
constexpr char kUsageTail[] =
    "  --output FILE   the picture to write, PNG or SVG by its name; with --html, the page\n"
    "  --scale N       each device pixel as N x N pixels, 1 to 16 (default 1)\n"
    "  --end LINE      the intervals end at the entry on the file's line LINE, as the\n"
    "                  slider picks it (default: the newest entry)\n"
    "  --help          print this help\n"
    "  --version       print the version\n"
    "\n"
    "Exit status: 0 on success; 1 when --check lists anything; 2 when the arguments are wrong,\n"
    "the file cannot be read or --explain's line holds no entry.\n";

// Takes only year, month and day from the local clock. The time of day and the weekday stay as a
// new SYSTEMTIME has them, so they carry nothing of the moment the program was started.
ce::SYSTEMTIME hostToday() {
    ce::SYSTEMTIME now;
    ce::GetLocalTime(&now);
    ce::SYSTEMTIME today;
    today.wYear = now.wYear;
    today.wMonth = now.wMonth;
    today.wDay = now.wDay;
    return today;
}

// Flushes the report; a failed write is refused, whatever the status would have been.
int finished(odovo::report::FileOutput& out, int status) {
    // Output still in the stream's buffer can fail as late as this flush, so this has to come
    // before the status is given back.
    if (!out.finish()) {
        // An error of 0 means that no errno was kept for the failure; its system message would
        // read like a success, so a plain text stands in.
        throw odovo::host_logbook::Refusal("cannot write the report: " +
                      (out.error() != 0 ? std::generic_category().message(out.error()) : std::string("write failed")));
    }
    return status;
}

// The loaded report lives until the process ends: freeing a long list entry by entry only
// delays the exit, and the system takes the memory back at once. Held here, it is still
// reachable, so that a leak check does not count it. The report only reads, so it holds no
// writer lock that its end would have to give back.
odovo::report::Report* keptReport = nullptr;

}  // namespace

// The try covers the whole body, so a Refusal thrown at any depth ends in the one catch below. The
// order is: --diff, then the picture's options sifted out, then the rest parsed, then one branch
// for --plot, --html, --by or the report, explanation and check. The first three branches return
// before the list is restricted and computed here.
int main(int argc, char** argv) try {
    using odovo::host_logbook::Refusal;
    using odovo::report::ReportOptions;
    // Recognised only as the first argument; whatever follows is handed on untouched. For
    // "odovo-report --diff OLD NEW" argc is 4, so the command gets 2 arguments. This path returns
    // early and so has to register the string table itself.
    if (argc >= 2 && std::strcmp(argv[1], "--diff") == 0) {
        odovo::registerStringTable();
        return odovo::report::runDiffCommand(argc - 2, argv + 2);
    }
    // The picture's options belong to the paint, which only this program links.
    // With --html, --output names the page instead.
    std::optional<odovo::report::PlotRequest> plot;
    // The program name stays in front, so that the parser sees the same layout as argv.
    std::vector<char*> rest{argv[0]};
    // Looked for before the loop, because --output may stand before --html and its meaning depends
    // on it.
    const bool html = std::any_of(argv + 1, argv + argc, [](const char* arg) { return std::strcmp(arg, "--html") == 0; });
    for (int i = 1; i < argc; ++i) {
        // Ends the run as soon as the scan reaches it, before the other arguments are parsed or a
        // file is opened.
        if (std::strcmp(argv[i], "--version") == 0) return odovo::printVersion("odovo-report");
        if (html && std::strcmp(argv[i], "--output") == 0) {
            rest.push_back(argv[i]);
            // The name moves along with its option, so that a page name that looks like an option
            // is not read as one. When --output is the last argument it goes on alone, and the
            // parser has to deal with the absent name.
            if (i + 1 < argc) rest.push_back(argv[++i]);
            continue;
        }
        // An argument taken here does not reach parseReportOptions; plot holds a value only if the
        // picture was asked for.
        if (odovo::report::readPlotOption(argc, argv, i, plot)) continue;
        rest.push_back(argv[i]);
    }
    const ReportOptions options = odovo::report::parseReportOptions(static_cast<int>(rest.size()), rest.data());
    // Answered before the logbook is touched, so help needs no readable file.
    if (options.help) {
        std::fputs((kUsageHead + odovo::report::plotViewsHelp() + kUsageTail).c_str(), stdout);
        return 0;
    }

    // Comes before either kind of loading below, the plot's and the report's.
    odovo::registerStringTable();
    // The report's options were parsed as usual, so a combination that makes no picture shows as a
    // form or mode other than the defaults, Text and Report.
    if (plot) {
        if (options.html) throw Refusal("--plot draws a picture; --html writes a page (try --help)");
        if (options.form != ReportOptions::Form::Text || options.mode != ReportOptions::Mode::Report) {
            throw Refusal("--plot draws a picture; --json, --csv, --explain and --check print text (try --help)");
        }
        // Gets the file's name, not a loaded report, so keptReport stays null on this path.
        odovo::report::runPlot(options.file, *plot);
        return 0;
    }
    // The explanation and the check name entries by their lines; the report alone needs none.
    keptReport = odovo::report::loadReport(options.file, options.mode == ReportOptions::Mode::Report && !options.html
                                                             ? odovo::report::EntryLines::Skip
                                                             : odovo::report::EntryLines::Keep)
                     .release();
    odovo::report::Report& report = *keptReport;
    // Set before the branches, since the statement, the reminders and the check all need a day to
    // count from. --today makes the output independent of the clock.
    report.today = options.today.value_or(hostToday());
    // The statement takes the report as loaded, neither restricted nor computed, together with the
    // options, and writes to its own file instead of stdout.
    if (options.html) {
        odovo::report::runStatement(report, options);
        return 0;
    }
    const odovo::report::DateRange range = odovo::report::dateRangeOf(options.from, options.to);
    // Its destructor neither flushes nor reports, so each normal way out from here goes through
    // finished().
    odovo::report::FileOutput out(stdout);
    int status = 0;
    // Stays ahead of restrictReport: an entry cut off there could no longer form an interval with
    // the first one inside the range.
    if (options.by != ReportOptions::By::None) {
        // Over the whole list: the intervals that cross the range's ends give it their days inside.
        const auto length = options.by == ReportOptions::By::Year ? odovo::report::PeriodLength::Year
                                                                  : odovo::report::PeriodLength::Month;
        const auto periods = odovo::report::periodsOf(report.state.logbook, report.state.header, length, range);
        // JSON and CSV go out piece by piece; the text is built whole first, because its columns
        // are aligned over all rows.
        switch (options.form) {
        case ReportOptions::Form::Json: odovo::report::writePeriodsJson(report, periods, length, out); break;
        case ReportOptions::Form::Csv: odovo::report::writePeriodsCsv(report, periods, length, out); break;
        case ReportOptions::Form::Text: out.write(odovo::report::formatPeriodsText(report, periods, length)); break;
        }
        return finished(out, 0);
    }
    // The order matters: the figures are computed from the entries left in the list, so
    // restricting afterwards would leave figures of the whole logbook.
    odovo::report::restrictReport(report, range);
    odovo::report::computeReport(report);
    if (options.mode == ReportOptions::Mode::Explain) {
        // The explanation is made before the line is looked up, since the text for one line is
        // drawn from it too.
        const odovo::report::Explanation explanation = odovo::report::explainReport(report, {options.line});
        if (!options.line) {
            odovo::report::writeExplanation(report, explanation, out);
        } else if (auto text = odovo::report::formatLineExplanation(report, explanation, *options.line)) {
            out.write(*text);
        } else {
            // Nothing has been written to stdout yet, so a wrong line gives only the refusal and
            // no half report.
            throw Refusal("line " + std::to_string(*options.line) + " holds no entry of " + odovo::host_logbook::shownName(options.file));
        }
    } else if (options.mode == ReportOptions::Mode::Check) {
        // The limit bounds the findings asked for; --all passes the largest size_t, which no list
        // can reach.
        const auto checked = odovo::report::checkLogbook(
            report, report.today, options.all ? std::numeric_limits<std::size_t>::max() : odovo::report::kMostFindings);
        out.write(options.form == ReportOptions::Form::Json ? odovo::report::formatCheckJson(checked, options.all)
                                                            : odovo::report::formatCheckText(checked, options.all));
        // Rests on the count of findings and not on the form, so text and JSON give the same
        // status. A write that fails afterwards still turns it into a refusal.
        status = checked.count == 0 ? 0 : 1;
    } else {
        switch (options.form) {
        case ReportOptions::Form::Json: odovo::report::writeJsonReport(report, out); break;
        case ReportOptions::Form::Csv: odovo::report::writeCsvReport(report, out); break;
        case ReportOptions::Form::Text: out.write(odovo::report::formatTextReport(report)); break;
        }
    }
    return finished(out, status);
} catch (const odovo::host_logbook::Refusal& refusal) {
    // The value returned here becomes the exit status of every refused run.
    return odovo::host_logbook::printRefusal("odovo-report", refusal);
}
