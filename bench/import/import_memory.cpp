// The heap that odovo-import's reading holds per row of a large Fuelly export: the table of
// cells read from the export's text, and the rows read from the table. Prints both; the
// table's bar is 200 bytes per row, which the exit status holds. Argument: the number of
// rows (default 100,000).
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "import/csv_table.h"
#include "import/formats.h"

namespace {

std::size_t heapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

// Fuelly's fuelups.csv as its web export writes it: seventeen columns, ", " between them,
// a note with a comma now and then.
std::string fuelups(long rows) {
    std::string text =
        "car_name, model, mpg, odometer, miles, gallons, price, city_percentage, fuelup_date, date_added, tags, "
        "notes, missed_fuelup, partial_fuelup, latitude, longitude, brand\n";
    char line[256];
    for (long i = 0; i < rows; ++i) {
        const long day = rows - i;  // newest first
        std::snprintf(line, sizeof line,
                      "Civic, Civic, %ld.%02ld, %ld, %ld, %ld.%03ld, 3.%03ld, 50, %04ld-%02ld-%02ld, %04ld-%02ld-%02ld, "
                      ", %s, 0, %d, , , Shell\n",
                      30 + i % 15, i % 100, 10000 + day * 400, 400L, 10 + i % 3, i % 1000, i % 1000, 1900 + day / 336,
                      1 + day / 28 % 12, 1 + day % 28, 1900 + day / 336, 1 + day / 28 % 12, 1 + day % 28,
                      i % 10 == 0 ? "\"Notes, with a comma\"" : "", i % 9 == 4 ? 1 : 0);
        text += line;
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const long rows = argc > 1 ? std::atol(argv[1]) : 100000;
    const std::vector<odovo::import::ExportFile> files{{"fuelups.csv", fuelups(rows)}};

    std::size_t before = heapInUse();
    auto* table = new odovo::import::CsvTable(odovo::import::readCsv(files[0].text, {',', true, false}));
    const std::size_t tableBytes = heapInUse() - before;
    const auto records = static_cast<double>(table->records.size());
    delete table;

    before = heapInUse();
    auto* data = new odovo::import::ImportData(odovo::import::readFuelly(files, {}));
    const std::size_t rowBytes = heapInUse() - before;
    const auto read = static_cast<double>(data->rows.size());
    delete data;

    const double tablePerRow = static_cast<double>(tableBytes) / records;
    std::printf("import: %ld rows, %zu bytes of text; table of cells %.1f bytes per row (bar: 200), "
                "rows read %.1f bytes per row (sizeof %zu)\n",
                rows, files[0].text.size(), tablePerRow, static_cast<double>(rowBytes) / read,
                sizeof(odovo::import::ImportRow));
    return records == static_cast<double>(rows + 1) && read == static_cast<double>(rows) && tablePerRow <= 200.0 ? 0 : 1;
}
