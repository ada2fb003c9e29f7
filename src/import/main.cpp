// odovo-import: other apps' exports into an Odovo logbook.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "import/formats.h"
#include "import/import_logbook.h"
#include "import/refusal.h"
#include "app_resources/message_texts.h"
#include "platform/host/heap_policy.h"
#include "version/version.h"

namespace {

// Runs one import from the command line and turns its outcome into an exit status. Requests for
// help or the version are answered first; otherwise the arguments become an ImportRequest,
// runImport writes the logbook from it, and importSummary words the result for printing. A Refusal
// from any of these steps ends in one handler.
constexpr char kUsage[] =
    "Usage: odovo-import FORMAT EXPORT... --output LOGBOOK [options]\n"
    "\n"
    "Reads the exports of another fuel app and writes them as an Odovo logbook, sorted by\n"
    "reading, then by date. A row that cannot be read stops the import with its line and\n"
    "the reason, and nothing is written.\n"
    "\n"
    "FORMAT, one of:\n"
    "%s"
    "\n"
    "  --output LOGBOOK       the logbook to write; an existing one only with --append\n"
    "  --append               add to LOGBOOK, leaving out entries it already holds\n"
    "  --units D,C,V,FUEL     distance unit, currency, volume unit and the fill-ups'\n"
    "                         category; an empty piece is taken from the export\n"
    "  --skip-bad-rows        skip rows that cannot be read, and list them\n"
    "  --car NAME             the car to take from an export that holds several\n"
    "  --keep-duplicates      keep fill-ups saved twice (left out and listed otherwise)\n"
    "  --all-full             take every fill-up as a full tank (flags never set)\n"
    "  --as-marked            keep the flags however many fill-ups are partial\n"
    "  --as-written           keep every reading as written: none mended from the\n"
    "                         export's trips, none refused for breaking the date order\n"
    "  --date-format PATTERN  e.g. DD.MM.YYYY, MM/DD/YY, YYYY-MM-DD\n"
    "  --decimal C            the decimal separator of the export's numbers: . or ,\n"
    "  --delimiter C          the field separator of a csv table (default ,); tab as \\t\n"
    "  --columns R=NAME,...   csv: the columns of date, odometer, volume, total or\n"
    "                         price-per-unit, and optionally category, full, partial, missed;\n"
    "                         a flag's two values as full=NAME:YES/NO\n"
    "  --no-header            csv: the table has no header; --columns names by position (date=1)\n"
    "  --help                 print this help\n"
    "  --version              print the version\n"
    "\n"
    "Exit status: 0 on success, 2 when nothing was written, 3 when LOGBOOK is written but\n"
    "this summary could not be printed.\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace odovo::import;
    // The export's text, its rows and their entries are freed in turn as the logbook grows:
    // kept, their pages take the next ones instead of fresh pages faulted in and zeroed.
    ce::host::KeepFreedHeapMemory();
    std::vector<std::string> args(argv + 1, argv + argc);
    // The whole line is searched before any of it is parsed, so --help works beside missing or
    // wrong arguments, even where another option's value would stand. Of --help and --version, the
    // first one given wins.
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            // The usage text is itself the format string: its one %s takes the list of formats,
            // and a literal percent sign added to it would have to be doubled.
            std::printf(kUsage, formatsHelp().c_str());
            return 0;
        }
        if (arg == "--version") return odovo::printVersion("odovo-import");
    }
    try {
        const ImportRequest request = parseImportArguments(args);
        odovo::registerStringTable();
        // The logbook is already written when the summary is worded and printed. A failure to
        // print therefore cannot mean that nothing was written, which is why the usage text gives
        // it status 3 rather than 2.
        const std::string summary = importSummary(runImport(request));
        return odovo::host_logbook::printSummary("odovo-import", request.output.string(), summary);
    } catch (const Refusal& refusal) {
        // Reached for wrong arguments as well as for an export or row that runImport refuses; in
        // both cases no logbook was written.
        return odovo::host_logbook::printRefusal("odovo-import", refusal);
    }
}
