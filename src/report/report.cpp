/*
 * Turns a host file into a filled Report in two steps. loadReport() checks the path, points the
 * object store at the file's folder and runs the program's own load with prompts that collect its
 * messages instead of showing them. computeReport() then derives the statistics, tables,
 * prediction and categories from the loaded state. A failed load comes back as a null report with
 * one line of text.
 */
#include "report/report.h"

#include <system_error>

#include "logbook/logbook_prompts.h"
#include "logbook/logbook_reader.h"
#include "platform/files/files.h"
#include "platform/text/utf8.h"
#include "report/regular_file.h"
#include "statistics/statistics.h"

namespace odovo::report {

namespace {

// The report's answers to the load: messages are collected, the Setup dialog refused.
class ReportPrompts : public LogbookPrompts {
public:
    explicit ReportPrompts(Report& report) : report_(report) {}

    void showDatabaseError(std::u16string_view text) override {
        if (report_.databaseErrors.size() < kMostDatabaseErrors) {
            report_.databaseErrors.emplace_back(text);
        } else {
            ++report_.databaseErrorsNotListed;
        }
    }
    // The flag is what loadReport() looks at afterwards: it turns a request for Setup into "no
    // such logbook".
    bool runSetupDialog(LogbookHeader&) override {
        setupRequested = true;
        return false;
    }
    void showAccessError(std::u16string_view text) override { accessErrors.emplace_back(text); }

    bool setupRequested = false;
    std::vector<std::u16string> accessErrors;

private:
    Report& report_;
};

LoadResult failure(std::string text) { return LoadResult{nullptr, std::move(text)}; }

}  // namespace

LoadResult loadReport(const std::filesystem::path& logbookFile) {
    const std::string shown = logbookFile.string();
    std::error_code error;
    const auto status = std::filesystem::status(logbookFile, error);
    // Only a name that leads nowhere is missing; a loop or a closed folder is said as such.
    if (error == std::errc::too_many_symbolic_link_levels) {
        return failure("symbolic link loop: " + shown);
    }
    if (error == std::errc::permission_denied) {
        return failure("a folder on the way to the logbook may not be searched: " + shown);
    }
    // A missing name, or a file used as a folder, passes on to the exists() test below, which
    // gives the shorter message.
    if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory) {
        return failure("cannot reach the logbook: " + shown + ": " + error.message());
    }
    if (!std::filesystem::exists(status)) {
        return failure("no such logbook: " + shown);
    }
    if (!std::filesystem::is_regular_file(status)) {
        return failure("not a logbook file: " + shown);
    }
    if (const RegularFile opened(logbookFile); !opened.ok()) {
        return failure(opened.error() == 0 ? "not a logbook file: " + shown : "cannot read the logbook: " + shown);
    }
    const std::filesystem::path absolute = std::filesystem::absolute(logbookFile, error);
    const std::string hostName = absolute.filename().string();
    // A conversion that changes the name shows up in the round trip back to UTF-8. A backslash is
    // refused because it separates folders in a device path, like the one put before the name
    // below.
    const std::u16string name = ce::fromUtf8(hostName);
    // A name that is no UTF-8 would come back as another file, which the load would then
    // call missing.
    if (error || name.find(u'\\') != std::u16string::npos || ce::toUtf8(name) != hostName) {
        return failure("cannot name the logbook on the device: " + shown);
    }

    auto report = std::make_unique<Report>();
    LogbookState& state = report->state;
    if (!state.logbookPath.assign(u"\\" + name)) {
        return failure("logbook file name too long: " + shown);
    }
    state.caption.assign(ce::fromUtf8(absolute.stem().string()));
    // Must come before the load: for /data/car.txt the state holds only "\car.txt", which is
    // looked up under /data.
    ce::SetObjectStoreRoot(absolute.parent_path());

    ReportPrompts prompts(*report);
    LoadLogbook(state, prompts);
    if (prompts.setupRequested) {
        return failure("no such logbook: " + shown);
    }
    if (!prompts.accessErrors.empty()) {
        return failure("cannot read the logbook: " + shown + ": " + ce::toUtf8(prompts.accessErrors.front()));
    }
    // Takes the host path, not the device path kept in the state.
    report->warnings = checkLogbookLines(absolute);
    return LoadResult{std::move(report), {}};
}

void computeReport(Report& report) {
    LogbookState& state = report.state;
    // Comes first, because the tables and the prediction read the statistics filled here.
    computeStatistics(state, report.statistics, report.statisticsText);
    // The tables need two tracked entries up to the end of the list, as the paint does.
    const LogEntry* end = nearestTrackedEntry(static_cast<const LogEntry*>(state.logbook.tail));
    // With no tracked entry, or with a sequence of 1, both optionals stay empty, and the text
    // report then prints "need two fill-ups" in place of the tables.
    if (end != nullptr && end->sequence >= 2) {
        report.costsTable.emplace();
        formatCostsTable(report.statistics, state.logbook, state.header, *report.costsTable);
        report.economyTable.emplace();
        formatEconomyTable(report.statistics, state.header, *report.economyTable);
    }
    report.prediction = predictNextFill(state.logbook, report.statistics);
    report.categories = categoryCosts(state.logbook);
}

}  // namespace odovo::report
