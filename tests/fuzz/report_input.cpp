/*
 * Turns a fuzzer's bytes into a file, that file into a computed report, and checks the text made
 * from one. loadFuzzed takes the path that writeLogbook returns, and the first write also creates
 * the folder and registers the string table. A refused logbook comes back as null, while fault
 * ends the process, so a harness only has to handle the null.
 */
#include "report_input.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>

#include "app_resources/message_texts.h"
#include "host_logbook/refusal.h"

namespace odovo::fuzz {

namespace {

const std::filesystem::path& folder() {
    // Runs once, on the first call; the process id in the name keeps harnesses running side by
    // side out of each other's files.
    static const std::filesystem::path made = [] {
        const std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::filesystem::path path = base / ("odovo-report-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        registerStringTable();
        std::atexit([] { std::filesystem::remove_all(folder()); });
        return path;
    }();
    return made;
}

// The length of the UTF-8 sequence at text[at], 0 when none starts there.
std::size_t sequenceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // C0 and C1 could only lead overlong forms, and F5 upwards code points past U+10FFFF, so they
    // give 0, as a stray continuation byte does.
    const std::size_t size = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xF0 && lead < 0xF5                  ? 4
                                                                            : 0;
    // Must come before the loop, which would otherwise read past the end when the text stops
    // inside a sequence.
    if (size == 0 || at + size > text.size()) return 0;
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    }
    return size;
}

}  // namespace

void fault(std::string_view where, const char* what) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(where.size()), where.data(), what);
    std::abort();
}

std::filesystem::path writeLogbook(std::string_view name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = folder() / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

std::unique_ptr<report::Report> loadFuzzed(const std::filesystem::path& file) {
    try {
        std::unique_ptr<report::Report> report = report::loadReport(file, report::EntryLines::Keep);
        // Set before computeReport, so that a kept input replays alike on any day.
        report->today.wYear = 2025;
        report->today.wMonth = 3;
        report->today.wDay = 2;
        report::computeReport(*report);
        return report;
    } catch (const host_logbook::Refusal&) {
        return nullptr;
    } catch (const std::exception& e) {
        fault("load", e.what());
    }
}

void requireShownSafely(std::string_view where, std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = sequenceAt(text, at);
        if (size == 0) fault(where, "bytes that are no UTF-8 printed");
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        const bool control = size == 1 && ((lead < 0x20 && lead != '\n') || lead == 0x7F);
        // U+0080 to U+009F are written as C2 80 to C2 9F; C2 A0, the no-break space, passes.
        const bool c1 = size == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
        if (control || c1) fault(where, "a control character printed");
        at += size;
    }
}

}  // namespace odovo::fuzz
