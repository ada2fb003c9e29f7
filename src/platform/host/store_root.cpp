#include "platform/host/store_root.h"

#include <system_error>

namespace ce::host {

namespace fs = std::filesystem;

std::optional<fs::path> ChooseStoreRoot(const std::optional<std::string>& rootOption, const char* xdgDataHome,
                                        const char* home) {
    // Taken as given, even when relative; PrepareStoreRoot makes it absolute.
    if (rootOption) return fs::path(*rootOption);
    if (xdgDataHome != nullptr && *xdgDataHome != '\0' && fs::path(xdgDataHome).is_absolute()) {
        return fs::path(xdgDataHome) / "odovo";
    }
    if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / "odovo";
    return std::nullopt;
}

Result<fs::path> PrepareStoreRoot(const fs::path& root) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(root, ec);
    // A folder made here is its owner's alone: it holds the logbook and the instance socket.
    // One that exists keeps the mode its owner gave it.
    const bool made = !ec && !fs::exists(absolute, ec) && fs::create_directories(absolute, ec);
    if (made) fs::permissions(absolute, fs::perms::owner_all, ec);
    if (!ec && !fs::is_directory(absolute, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) return Failure{"cannot use " + root.string() + " as the object store: " + ec.message()};
    return absolute.lexically_normal();
}

}  // namespace ce::host
