// The logbook as it was before a merge changed it, kept byte for byte beside it.
#pragma once

#include <filesystem>

namespace odovo::merge {

// Copies file to "<file>.before-merge", or to ".before-merge.2", ".3" and so on when an
// earlier copy stands there: no copy is ever replaced. The copy appears whole or not at
// all. Returns its path; throws host_logbook::Refusal when it cannot be made.
std::filesystem::path keepBeforeMergeCopy(const std::filesystem::path& file);

}  // namespace odovo::merge
