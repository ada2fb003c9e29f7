// odovo-report --diff: any two logbooks (the input cut at its first NUL byte, or the input
// against itself when it has none) give a diff a terminal only shows, and a logbook against
// itself has the same entries.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "report/logbook_diff.h"
#include "report_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace odovo;
    const auto* cut = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    const std::size_t olderSize = cut ? static_cast<std::size_t>(cut - data) : size;
    const auto older = fuzz::loadFuzzed(fuzz::writeLogbook("older.txt", data, olderSize));
    const auto newer = cut ? fuzz::loadFuzzed(fuzz::writeLogbook("newer.txt", cut + 1, size - olderSize - 1))
                           : fuzz::loadFuzzed(fuzz::writeLogbook("newer.txt", data, size));
    if (!older || !newer) return 0;
    const std::string text = report::formatLogbookDiff({*older, "a/older.txt"}, {*newer, "b/new\x1b[2Jer.txt"});
    fuzz::requireShownSafely("diff", text);
    if (!cut && text.find("Entries: the same\n") == std::string::npos) {
        fuzz::fault("diff", "a logbook differs from itself");
    }
    return 0;
}
