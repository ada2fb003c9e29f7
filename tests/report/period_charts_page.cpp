// A minimal page around the charts of one logbook, for the HTML5 check and for looking at
// them in a browser: period_charts_page LOGBOOK year|month > page.html
#include <iostream>
#include <string_view>

#include "app_resources/message_texts.h"
#include "report/period_charts.h"
#include "report/periods.h"
#include "report/report.h"

int main(int argc, char** argv) {
    using namespace odovo::report;
    if (argc != 3) {
        std::cerr << "usage: period_charts_page LOGBOOK year|month\n";
        return 2;
    }
    const PeriodLength length = std::string_view(argv[2]) == "month" ? PeriodLength::Month : PeriodLength::Year;
    odovo::registerStringTable();
    const auto report = loadReport(argv[1]);
    computeReport(*report);
    const Periods periods = periodsOf(report->state.logbook, report->state.header, length, {});
    std::cout << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Charts</title>\n"
                 "<style>body{font-family:sans-serif;max-width:60em;margin:1em auto}"
                 "table{border-collapse:collapse}td,th{border:1px solid #999;padding:0.1em 0.4em;text-align:right}"
                 "</style>\n</head>\n<body>\n"
              << periodChartsHtml(*report, periods, length) << "</body>\n</html>\n";
    return 0;
}
