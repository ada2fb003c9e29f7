// Where the object store lives on the host, and making sure that folder exists.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/result.h"

namespace ce::host {

// --root when given; else $XDG_DATA_HOME/odovo when that is an absolute path (the base
// directory rules ignore a relative one); else $HOME/.local/share/odovo. Nothing when
// none applies. The environment is passed in (null or empty when unset), for tests.
std::optional<std::filesystem::path> ChooseStoreRoot(const std::optional<std::string>& rootOption,
                                                     const char* xdgDataHome, const char* home);

// Creates the folder and its parents when missing; a folder made here is its owner's alone
// (mode 0700). The result is absolute, so that a later change of the working folder cannot
// move the store.
Result<std::filesystem::path> PrepareStoreRoot(const std::filesystem::path& root);

}  // namespace ce::host
