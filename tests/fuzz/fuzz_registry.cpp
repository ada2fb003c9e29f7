// The registry file: any text reads without harm, and what the writer makes of it reads
// again with no skipped line, as the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/registry/reg_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ce::registry::ParsedRegFile parsed = ce::registry::parseRegFile(text);
    const std::string formatted = ce::registry::formatRegFile(parsed.tree);
    const ce::registry::ParsedRegFile reparsed = ce::registry::parseRegFile(formatted);
    if (!reparsed.skippedLines.empty()) {
        std::fprintf(stderr, "registry: the written file skips line %d\n", reparsed.skippedLines.front());
        std::abort();
    }
    if (ce::registry::formatRegFile(reparsed.tree) != formatted) {
        std::fprintf(stderr, "registry: the written file reads back as another tree\n");
        std::abort();
    }
    return 0;
}
