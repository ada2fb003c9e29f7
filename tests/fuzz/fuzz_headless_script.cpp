// The headless script: any text is refused with a line number or read as steps whose
// virtual time never runs backwards.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend/headless/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto steps = ce::backend::ParseScript(text);
    if (!steps) {
        if (steps.error().rfind("line ", 0) != 0) {
            std::fprintf(stderr, "script: an error without its line: %s\n", steps.error().c_str());
            std::abort();
        }
        return 0;
    }
    std::uint64_t last = 0;
    for (const ce::backend::ScriptStep& step : *steps) {
        if (step.atMs < last) {
            std::fprintf(stderr, "script: time runs backwards\n");
            std::abort();
        }
        last = step.atMs;
    }
    return 0;
}
