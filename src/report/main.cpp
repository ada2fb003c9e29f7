// odovo-report: prints what the program would show for a logbook file.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "host_logbook/refusal.h"
#include "report/csv_report.h"
#include "report/diff_command.h"
#include "report/json_report.h"
#include "report/plot_command.h"
#include "report/report.h"
#include "report/text_report.h"
#include "resources/string_table.h"
#include "version/version.h"

namespace {

constexpr char kUsage[] =
    "Usage: odovo-report [--json | --csv] LOGBOOK\n"
    "       odovo-report --diff OLD NEW\n"
    "       odovo-report LOGBOOK --plot VIEW --output FILE.png|FILE.svg [--scale N] [--end LINE]\n"
    "\n"
    "Reads an Odovo logbook file exactly as the program does and prints its units, the\n"
    "messages the load would show, the statistics, the costs and economy tables and the\n"
    "prediction of the next fill-up. The file is only read, never created or changed.\n"
    "\n"
    "  --json         print one JSON object instead of text\n"
    "  --csv          print one CSV row per entry (RFC 4180, UTF-8), with what is computed\n"
    "                 for it\n"
    "  --diff         print what changed from OLD to NEW: the entries added, removed and\n"
    "                 corrected, each with its line in both files, and how the figures moved.\n"
    "                 Also takes the seven arguments git gives a diff command\n"
    "                 (diff.<driver>.command).\n"
    "  --plot VIEW    draw a view of the graph area as the device shows it, one of:\n"
    "                 statistics, economy-distance, economy-time, economy-table,\n"
    "                 costs-distance, costs-time, costs-table\n"
    "  --output FILE  the picture to write, PNG or SVG by its name\n"
    "  --scale N      each device pixel as N x N pixels, 1 to 16 (default 1)\n"
    "  --end LINE     the intervals end at the entry on the file's line LINE, as the\n"
    "                 slider picks it (default: the newest entry)\n"
    "  --help         print this help\n"
    "  --version      print the version\n"
    "\n"
    "Exit status: 0 on success, 2 when the arguments are wrong or the file cannot be read.\n";

}  // namespace

int main(int argc, char** argv) try {
    using odovo::host_logbook::Refusal;
    if (argc >= 2 && std::strcmp(argv[1], "--diff") == 0) {
        odovo::registerStringTable();
        return odovo::report::runDiffCommand(argc - 2, argv + 2);
    }
    enum class Form { Text, Json, Csv } form = Form::Text;
    const char* file = nullptr;
    std::optional<odovo::report::PlotRequest> plot;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) return odovo::printVersion("odovo-report");
        if (odovo::report::readPlotOption(argc, argv, i, plot)) continue;
        if (std::strcmp(argv[i], "--json") == 0 || std::strcmp(argv[i], "--csv") == 0) {
            const Form chosen = argv[i][2] == 'j' ? Form::Json : Form::Csv;
            if (form != Form::Text && form != chosen) {
                throw Refusal("--json and --csv exclude each other (try --help)");
            }
            form = chosen;
        } else if (std::strcmp(argv[i], "--diff") == 0) {
            throw Refusal("--diff goes first and alone: odovo-report --diff OLD NEW (try --help)");
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            throw Refusal(std::string("unknown option ") + argv[i] + " (try --help)");
        } else if (file != nullptr) {
            throw Refusal("more than one logbook given (try --help)");
        } else {
            file = argv[i];
        }
    }
    if (file == nullptr) {
        throw Refusal("no logbook given (try --help)");
    }

    odovo::registerStringTable();
    if (plot) {
        if (form != Form::Text) throw Refusal("--plot draws a picture; --json and --csv print text (try --help)");
        odovo::report::runPlot(file, *plot);
        return 0;
    }
    const std::unique_ptr<odovo::report::Report> report = odovo::report::loadReport(file);
    odovo::report::computeReport(*report);
    odovo::report::FileOutput out(stdout);
    switch (form) {
    case Form::Json: odovo::report::writeJsonReport(*report, out); break;
    case Form::Csv: odovo::report::writeCsvReport(*report, out); break;
    case Form::Text: out.write(odovo::report::formatTextReport(*report)); break;
    }
    if (!out.finish()) {
        throw Refusal("cannot write the report: " +
                      (out.error() != 0 ? std::generic_category().message(out.error()) : std::string("write failed")));
    }
    return 0;
} catch (const odovo::host_logbook::Refusal& refusal) {
    return odovo::host_logbook::printRefusal("odovo-report", refusal);
}
