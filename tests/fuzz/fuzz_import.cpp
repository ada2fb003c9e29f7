// The import's readers: any bytes, given to the CSV reader and to a format's reader (the
// input's length picks which, so that every text reaches every reader as the fuzzer grows
// and shrinks it), give rows or a refusal, never another exception or a fault; and the
// rows they give become entries or a refusal, every entry's price in cents.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "import/csv_table.h"
#include "import/entries.h"
#include "import/formats.h"
#include "import/import_logbook.h"
#include "import/refusal.h"

namespace {

using namespace odovo::import;

[[noreturn]] void fault(std::string_view where, const char* what) {
    std::fprintf(stderr, "import: %.*s threw %s\n", static_cast<int>(where.size()), where.data(), what);
    std::abort();
}

// Runs step; a refusal is an answer, anything else thrown is a fault.
template <typename Step>
void refusedOrDone(std::string_view where, Step step) {
    try {
        step();
    } catch (const Refusal&) {
    } catch (const std::exception& e) {
        fault(where, e.what());
    } catch (...) {
        fault(where, "something that is no exception");
    }
}

void checkEntries(std::string_view format, const std::deque<NewEntry>& entries) {
    for (const NewEntry& e : entries) {
        if (std::round(e.price * 100.0) / 100.0 != e.price) fault(format, "an entry whose price is not in cents");
    }
}

// Each reader's file names: the one a format tells its files apart by, and another.
const char* const kNames[] = {"refueling.csv", "other_cost.csv", "fuelups.csv", "export.csv"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    static constexpr char kDelimiters[] = {',', ';', '\t'};
    refusedOrDone("the CSV reader", [&] { readCsv(text, CsvOptions{kDelimiters[size % 3], size % 2 == 0, size % 5 == 0}); });
    ReadOptions options;
    options.skipBadRows = size % 2 == 1;
    if (size % 3 == 0) options.fuel = "tank2";
    const auto formats = importFormats();
    const ImportFormat& format = formats[size % formats.size()];
    {
        const std::vector<ExportFile> files = {{kNames[size % 4], text}};
        refusedOrDone(format.name, [&] {
            ImportData read = format.read(files, options);
            ImportRequest request;
            request.read = options;
            request.rows.keepDuplicates = size % 7 == 0;
            const RowOptions rows = prepareRows(read, request);
            EntrySummary summary;
            std::vector<std::string> skipped;
            checkEntries(format.name, buildEntries(std::move(read.rows), read.texts, u"fuel", summary, &skipped, rows));
        });
    }
    return 0;
}
