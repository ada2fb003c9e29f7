#include "report/text_report.h"

#include "platform/text/utf8.h"
#include "report/columns.h"

namespace odovo::report {

namespace {

// CR LF and a lone LF both end a line; every line is indented by two spaces.
std::string indented(std::u16string_view text) {
    std::u16string out = u"  ";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
        out += text[i];
        if (text[i] == u'\n') out += u"  ";
    }
    return ce::toUtf8(out) + "\n";
}

std::string utf8(std::u16string_view text) { return ce::toUtf8(text); }

}  // namespace

std::string formatTextReport(const Report& report) {
    const LogbookHeader& header = report.state.header;
    std::string out;
    const std::int32_t count = report.state.logbook.count;
    out += "Logbook " + utf8(report.state.caption.view()) + ": " + std::to_string(count) +
           (count == 1 ? " entry\n" : " entries\n");
    out += "Units: distance " + utf8(header.distanceUnit.view()) + ", currency " +
           utf8(header.currency.view()) + ", volume " + utf8(header.volumeUnit.view()) +
           "; fill-ups are \"" + utf8(header.trackedCategory.view()) + "\"\n";

    out += "\nDatabase errors: ";
    if (report.databaseErrors.empty()) {
        out += "none\n";
    } else {
        out += std::to_string(report.databaseErrors.size()) + "\n";
        for (const auto& message : report.databaseErrors) {
            out += indented(message);
        }
    }

    out += "\nStatistics:\n" + indented(report.statisticsText.view());

    if (report.costsTable && report.economyTable) {
        out += "\nCosts:\n" + indented(alignColumns(report.costsTable->view()));
        out += "\nEconomy:\n" + indented(alignColumns(report.economyTable->view()));
    } else {
        out += "\nCosts and economy: need two fill-ups\n";
    }

    out += "\nNext fill-up: ";
    if (report.prediction) {
        out += "odometer " + utf8(report.prediction->odometer.view()) + ", price " +
               utf8(report.prediction->price.view()) + ", volume " +
               utf8(report.prediction->volume.view()) + "\n";
    } else {
        out += "no prediction without a fill-up\n";
    }
    return out;
}

}  // namespace odovo::report
