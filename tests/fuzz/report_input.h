// What the report's harnesses share: the fuzzer's bytes as a logbook file in a folder of
// the process's own, loaded as the tool loads it, and the promise of every text output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "report/report.h"

namespace odovo::fuzz {

// Writes the bytes as <folder>/<name> and returns its path.
std::filesystem::path writeLogbook(std::string_view name, const std::uint8_t* data, std::size_t size);

// The file loaded and computed, with its entry lines, as of a fixed today; nothing when the
// tool would refuse it. Anything else thrown is a fault.
std::unique_ptr<report::Report> loadFuzzed(const std::filesystem::path& file);

// Aborts, naming where, when text holds what a terminal would act on rather than show: a
// control character other than LF, DEL, a C1 control, or bytes that are no UTF-8.
void requireShownSafely(std::string_view where, std::string_view text);

[[noreturn]] void fault(std::string_view where, const char* what);

}  // namespace odovo::fuzz
