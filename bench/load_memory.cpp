// The memory that a load holds per entry: the heap in use after loading a large logbook,
// less the heap in use before, divided by its entries. Prints the figure; the bar is 200
// bytes per entry. Argument: the number of entries (default 1,000,000).
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "logbook/logbook_prompts.h"
#include "logbook/logbook_reader.h"
#include "platform/files/files.h"
#include "platform/host/heap_policy.h"
#include "app_resources/message_texts.h"
#include "bench/support/bench_logbook.h"

namespace {

std::size_t heapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

}  // namespace

int main(int argc, char** argv) {
    ce::host::KeepFreedHeapMemory();
    const long entries = argc > 1 ? std::atol(argv[1]) : 1000000;
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("odovo-memory-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    {
        std::ofstream out(folder / "Odovo.txt", std::ios::binary);
        out << "0000/00/00,km,\x80,liter,gas\r\n";
        char line[128];
        for (long i = 0; i < entries; ++i) {
            // Every tenth entry another category, every thousandth one with a long one.
            const char* category = i % 1000 == 0 ? "maintenance-and-repairs-at-the-garage" : i % 10 == 0 ? "wash" : "gas";
            std::snprintf(line, sizeof line, "%04ld/%02ld/%02ld,%06ld,%ld.%02ld,%ld.%02ld,%s\r\n", 2000 + i / 365 % 100,
                          1 + i / 28 % 12, 1 + i % 28, 1000 + i * 3, 30 + i % 40, i % 100, 25 + i % 20, i * 7 % 100,
                          category);
            out << line;
        }
    }
    ce::SetObjectStoreRoot(folder);
    odovo::registerStringTable();
    odovo::bench::QuietPrompts prompts;
    auto* state = new odovo::LogbookState;
    state->logbookPath.assign(u"\\Odovo.txt");
    const std::size_t before = heapInUse();
    odovo::LoadLogbook(*state, prompts);
    const std::size_t after = heapInUse();
    const double perEntry = static_cast<double>(after - before) / static_cast<double>(state->logbook.count);
    std::printf("load: %d entries, %zu bytes of heap, %.1f bytes per entry (bar: 200), sizeof(LogEntry) %zu\n",
                state->logbook.count, after - before, perEntry, sizeof(odovo::LogEntry));
    delete state;
    fs::remove_all(folder);
    return perEntry <= 200.0 ? 0 : 1;
}
