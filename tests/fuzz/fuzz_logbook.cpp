// The logbook load, and the promise of the writer: after one load and save, a load, save
// and load again gives the same list and the same bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "logbook/logbook_reader.h"
#include "logbook/logbook_writer.h"
#include "platform/files/files.h"
#include "app_resources/message_texts.h"

namespace {

using namespace odovo;

// Answers nothing: the load goes on after each message.
class SilentPrompts : public LogbookPrompts {
public:
    void showDatabaseError(std::u16string_view) override {}
    // Leaves the header as it is and reports false, so a load never waits for input.
    bool runSetupDialog(LogbookHeader&) override { return false; }
    void showAccessError(std::u16string_view) override {}
};

// One object store per process, in memory where the host offers it, emptied at exit.
const std::filesystem::path& storeFolder() {
    // The initializer runs once, on the first call. It sets the store root and the string table,
    // so that call has to come before the first load.
    static const std::filesystem::path folder = [] {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        // The process id keeps parallel fuzzing processes out of each other's files.
        std::filesystem::path made = base / ("odovo-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        ce::SetObjectStoreRoot(made);
        registerStringTable();
        std::atexit([] { std::filesystem::remove_all(storeFolder()); });
        return made;
    }();
    return folder;
}

std::string readLogbook() {
    std::ifstream in(storeFolder() / "Odovo.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every field that a load sets, the kept bytes included.
std::string describe(const LogbookState& state) {
    std::string text(state.header.headerLine.view());
    for (const LogEntry* e = state.logbook.head; e; e = e->next) {
        char fields[160];
        // %a writes a float exactly, in hexadecimal, so two values that differ in the last bit
        // give different texts.
        std::snprintf(fields, sizeof fields, "|%u/%u/%u %d %a %a %d|", e->date.wYear, e->date.wMonth, e->date.wDay,
                      e->odometer, static_cast<double>(e->price), static_cast<double>(e->volume), e->daysSincePrevious);
        text += fields;
        // Written as numbers, so that no character is lost or changed by a conversion.
        for (char16_t c : e->category.view()) text += std::to_string(c) + ",";
        if (e->keptLine) text += *e->keptLine;
    }
    return text;
}

// Where two texts part, for the report of a finding.
void showDifference(const std::string& a, const std::string& b) {
    // If one text is the beginning of the other, this ends at the length of the shorter one.
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    std::fprintf(stderr, "sizes %zu and %zu, first difference at byte %zu\n", a.size(), b.size(), at);
    for (const std::string* text : {&a, &b}) {
        // Clamped, because at - 40 would wrap around for an unsigned value. A difference at byte
        // 100 shows bytes 60 to 139.
        const std::size_t from = at > 40 ? at - 40 : 0;
        for (std::size_t i = from; i < text->size() && i < at + 40; ++i) {
            // The bar follows the byte before the difference, so the first differing byte stands
            // right after it.
            std::fprintf(stderr, "%02x%s", static_cast<unsigned char>((*text)[i]), i + 1 == at ? "|" : " ");
        }
        std::fprintf(stderr, "\n");
    }
}

// Prints the reason before aborting, as the abort is what the fuzzer counts as a finding.
void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "logbook round trip: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = storeFolder() / "Odovo.txt";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SilentPrompts prompts;
    LogbookState state;
    state.logbookPath.assign(u"\\Odovo.txt");
    LoadLogbook(state, prompts);
    // A file without a header line is no logbook, and no save writes one without it.
    if (state.header.headerLine.empty()) {
        check(!SaveLogbook(state, prompts), "a save wrote a logbook without its header line");
        return 0;
    }
    check(SaveLogbook(state, prompts), "first save failed");
    const std::string firstBytes = readLogbook();

    LogbookState again;
    again.logbookPath.assign(u"\\Odovo.txt");
    LoadLogbook(again, prompts);
    const std::string firstList = describe(again);
    check(SaveLogbook(again, prompts), "second save failed");
    const std::string secondBytes = readLogbook();
    if (secondBytes != firstBytes) showDifference(firstBytes, secondBytes);
    check(secondBytes == firstBytes, "the second save wrote other bytes");

    LogbookState third;
    third.logbookPath.assign(u"\\Odovo.txt");
    LoadLogbook(third, prompts);
    const std::string secondList = describe(third);
    if (secondList != firstList) showDifference(firstList, secondList);
    check(secondList == firstList, "the second save loads as another list");
    return 0;
}
