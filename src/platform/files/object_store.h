// The object store's paths: the host folder behind the root, the mapping of device paths
// onto host paths, and the following of symbolic links. Private to the file services.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/types.h"

namespace ce::files {

// The host path of devicePath, or the error that refuses it.
struct Resolved {
    std::filesystem::path host;
    DWORD error;  // ERROR_SUCCESS when host is valid
};
Resolved resolve(const char16_t* devicePath);
Resolved resolve(std::u16string_view devicePath);

// The path that hostPath finally names once its last component stops being a symbolic
// link (the folders on the way are left to the kernel). Nothing for a loop of links or an
// unreadable link. A path that is no link, or does not exist, is returned unchanged.
std::optional<std::filesystem::path> followLinks(std::filesystem::path hostPath);

// ERROR_FILE_NOT_FOUND when hostPath's folder exists, ERROR_PATH_NOT_FOUND otherwise, as
// the device tells a missing file from a missing folder.
DWORD notFoundError(const std::filesystem::path& hostPath);

}  // namespace ce::files
