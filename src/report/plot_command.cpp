/*
 * Turns the plot options of a command line into a picture file. Options are gathered one per call
 * into a PlotRequest, in whatever order they come, so what they need of each other is checked only
 * once the request is used. runPlot then has plotState load the logbook and build the program's
 * state, and writes the picture from it. Bad input and a failed write both end in a Refusal whose
 * text is meant for the user.
 */
#include "report/plot_command.h"

#include <charconv>
#include <span>
#include <string>
#include <cstring>
#include <vector>

#include "host_logbook/refusal.h"
#include "host_logbook/shown_text.h"
#include "platform/result.h"
#include "plot/plot_file.h"
#include "plot/plot_views.h"
#include "report/report.h"
#include "app_resources/resources.h"
#include "statistics/statistics.h"

namespace odovo::report {

namespace {

using host_logbook::Refusal;

// The whole text must be the number: "12x" stops before its end and is refused, as are an empty
// text, a leading space or plus sign, and a number too large for an int.
int readNumber(const char* option, const char* text, int lowest, int highest) {
    int value = 0;
    const char* const end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || value < lowest || value > highest) {
        throw Refusal(std::string(option) + " takes a whole number from " + std::to_string(lowest) + " to " +
                      std::to_string(highest) + ", not " + host_logbook::quotedText(text));
    }
    return value;
}

// The entry that the line holds, found by the order the load appended the entry lines.
LogEntry* entryAtLine(Logbook& logbook, const std::vector<std::int32_t>& entryLines, std::int32_t line) {
    LogEntry* entry = logbook.head;
    for (const std::int32_t number : entryLines) {
        if (entry == nullptr) break;
        if (number == line) return entry;
        entry = entry->next;
    }
    throw Refusal("--end " + std::to_string(line) + ": that line holds no entry");
}

}  // namespace

std::string plotViewsHelp() {
    constexpr std::size_t kIndent = 18;
    constexpr std::size_t kWidth = 80;
    const std::span<const plot::PlotView> views = plot::plotViews();
    std::string text;
    std::string line(kIndent, ' ');
    for (std::size_t i = 0; i < views.size(); ++i) {
        // The comma is part of the word, so that it cannot wrap onto the next line alone.
        const std::string word = views[i].name + (i + 1 < views.size() ? "," : "");
        // The 1 is the space before the word. A line that holds only its indent takes the word
        // whatever its length, so no blank line comes out.
        if (line.size() > kIndent && line.size() + 1 + word.size() >= kWidth) {
            text += line + "\n";
            line.assign(kIndent, ' ');
        }
        line += (line.size() > kIndent ? " " : "") + word;
    }
    return text + line + "\n";
}

bool readPlotOption(int argc, char** argv, int& i, std::optional<PlotRequest>& request) {
    const char* option = argv[i];
    if (std::strcmp(option, "--plot") != 0 && std::strcmp(option, "--output") != 0 &&
        std::strcmp(option, "--scale") != 0 && std::strcmp(option, "--end") != 0) {
        // Neither i nor the request has changed here, so the caller can try the argument as
        // another option.
        return false;
    }
    if (i + 1 >= argc) throw Refusal(std::string(option) + " needs a value (try --help)");
    const char* value = argv[++i];
    // Made by whichever of the four options comes first, so that --scale without --plot is noticed
    // later by its empty view.
    if (!request) request.emplace();
    // The last of two would silently win: a script's mistake is said, not guessed at.
    if (!request->given.insert(option).second) throw Refusal(std::string(option) + " given twice (try --help)");
    if (std::strcmp(option, "--plot") == 0) {
        if (!plot::findPlotView(value)) {
            throw Refusal("no view " + host_logbook::quotedText(value) + "; the views: " + plot::viewNames());
        }
        request->view = value;
    } else if (std::strcmp(option, "--output") == 0) {
        request->output = value;
    } else if (std::strcmp(option, "--scale") == 0) {
        request->scale = readNumber(option, value, 1, plot::kLargestScale);
    } else {
        request->endLine = readNumber(option, value, 1, INT32_MAX);
    }
    return true;
}

AppState plotState(const std::filesystem::path& logbookFile, const PlotRequest& request) {
    if (request.view.empty()) throw Refusal("--output, --scale and --end belong to --plot (try --help)");
    const std::unique_ptr<Report> report = loadReport(logbookFile, EntryLines::Keep);

    AppState app;
    app.model.book = std::move(report->state);
    // Relies on the view's name having been checked, as readPlotOption does before storing it.
    app.view.settings = *plot::findPlotView(request.view);
    // Looked up only after the move, in the logbook that app now holds; the line numbers are still
    // in the report.
    app.model.book.logbook.selected =
        request.endLine ? entryAtLine(app.model.book.logbook, report->entryLines, *request.endLine) : nullptr;
    computeStatistics(app.model.book, app.model.statistics, app.model.statisticsText);
    return app;
}

void runPlot(const std::filesystem::path& logbookFile, const PlotRequest& request) {
    // Checked before the logbook is loaded, so that an incomplete request fails at once.
    if (request.output.empty()) throw Refusal("--plot needs --output FILE.png or FILE.svg (try --help)");
    AppState app = plotState(logbookFile, request);
    registerResources();
    if (const ce::Status written = plot::writePlot(app, request.output, request.scale); !written) {
        throw Refusal(written.error());
    }
}

}  // namespace odovo::report
