// The heap that odovo-import holds per row of a large Fuelly export, at its peak: while the
// export is read into rows, and over the whole import, export text, entries, logbook and
// save included. The bar of both is 200 bytes a row, which the exit status holds. Beside them the
// table of cells that the other formats' readers hold. Argument: the number of rows
// (default 100,000).
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "import/csv_table.h"
#include "import/formats.h"
#include "import/import_logbook.h"
#include "import/refusal.h"

namespace {

// The bytes in use through operator new, and their highest mark since the last reset.
std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};

void* allocate(std::size_t size) {
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) throw std::bad_alloc();
    const std::size_t now = inUse += malloc_usable_size(memory);
    for (std::size_t high = peak; now > high && !peak.compare_exchange_weak(high, now);) {
    }
    return memory;
}

void release(void* memory) {
    if (memory == nullptr) return;
    inUse -= malloc_usable_size(memory);
    std::free(memory);
}

// The peak above what was in use when it starts.
class PeakAbove {
public:
    PeakAbove() : base_(inUse) { peak = base_; }
    std::size_t bytes() const { return peak - base_; }

private:
    std::size_t base_;
};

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

// The peak of a whole import of the export, from its file into a new logbook.
std::size_t wholeImportPeak(const std::string& text) {
    const auto folder = std::filesystem::temp_directory_path() / ("import_memory." + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto exportFile = folder / "fuelups.csv";
    std::ofstream(exportFile, std::ios::binary) << text;
    odovo::import::ImportRequest request;
    request.format = "fuelly";
    request.exports = {exportFile};
    request.output = folder / "logbook.txt";
    request.units.currency = "USD";
    request.units.fuel = "gas";
    request.rows.asMarked = true;  // every ninth fill-up is partial, as the export says
    std::size_t bytes = 0;
    {
        const PeakAbove mark;
        odovo::import::runImport(request);
        bytes = mark.bytes();
    }
    std::filesystem::remove_all(folder);
    return bytes;
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* memory) noexcept { release(memory); }
void operator delete[](void* memory) noexcept { release(memory); }
void operator delete(void* memory, std::size_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { release(memory); }

int main(int argc, char** argv) {
    const long rows = argc > 1 ? std::atol(argv[1]) : 100000;
    const std::vector<odovo::import::ExportFile> files{{"fuelups.csv", fuelups(rows)}};
    const auto perRow = [&](std::size_t bytes) { return static_cast<double>(bytes) / static_cast<double>(rows); };

    std::size_t tableBytes = 0;
    std::size_t records = 0;
    {
        const PeakAbove mark;
        const auto table = odovo::import::readCsv(files[0].text, {',', true, false});
        tableBytes = mark.bytes();
        records = table.records.size();
    }
    std::size_t readingBytes = 0;
    std::size_t read = 0;
    {
        const PeakAbove mark;
        const auto data = odovo::import::readFuelly(files, {});
        readingBytes = mark.bytes();
        read = data.rows.size();
    }
    std::size_t wholeBytes = 0;
    try {
        wholeBytes = wholeImportPeak(files[0].text);
    } catch (const odovo::import::Refusal& refusal) {
        std::fprintf(stderr, "import_memory: the import was refused: %s\n", refusal.what());
        return 1;
    }

    std::printf("import: %ld rows, %zu bytes of text (%.1f a row)\n", rows, files[0].text.size(),
                perRow(files[0].text.size()));
    std::printf("  Fuelly reading, peak:       %7.1f bytes per row (bar: 200; a row is %zu)\n", perRow(readingBytes),
                sizeof(odovo::import::ImportRow));
    std::printf("  whole import, peak:         %7.1f bytes per row (bar: 200; the export's text, entries, logbook, save)\n",
                perRow(wholeBytes));
    std::printf("  table of cells (other formats): %3.1f bytes per row\n", perRow(tableBytes));
    const bool complete = records == static_cast<std::size_t>(rows + 1) && read == static_cast<std::size_t>(rows);
    return complete && perRow(readingBytes) <= 200.0 && perRow(wholeBytes) <= 200.0 ? 0 : 1;
}
