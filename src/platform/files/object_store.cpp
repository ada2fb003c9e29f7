// Device paths onto host paths. Index: the root, splitting and checking a device path,
// following links, TemporaryPathBeside and PathBeside.
#include "platform/files/object_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "platform/files/files.h"
#include "platform/text/utf8.h"

namespace ce {
namespace {

// The host folder that stands for the device's root. While it is empty, files::resolve refuses
// every path with ERROR_PATH_NOT_FOUND.
std::filesystem::path gRoot;

// Appends each component of devicePath to root; the error refuses the path.
DWORD appendComponents(std::filesystem::path& host, std::u16string_view devicePath) {
    std::size_t start = 0;
    // With <= a last, possibly empty part is still visited; start then becomes size + 1 and ends
    // the loop. "\a\b" (size 4) gives "", "a" and "b" as start goes 0, 1, 3, 5.
    while (start <= devicePath.size()) {
        std::size_t end = devicePath.find(u'\\', start);
        if (end == std::u16string_view::npos) end = devicePath.size();
        const std::u16string_view part = devicePath.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == u".") continue;
        // Refused rather than resolved, so the text of a device path cannot climb above the root.
        if (part == u"..") return ERROR_ACCESS_DENIED;
        // A '/' would split into further host components and could carry a ".." past the check
        // above; a NUL would cut the name short at c_str(). The length 2 is needed to make the NUL
        // part of the set.
        if (part.find_first_of(std::u16string_view(u"/\0", 2)) != std::u16string_view::npos)
            return ERROR_INVALID_PARAMETER;
        const std::string name = toUtf8(part);
        if (fromUtf8(name) != part) return ERROR_INVALID_PARAMETER;  // a lone surrogate
        host /= name;
    }
    return ERROR_SUCCESS;
}

// The device path of a host path inside the root, or empty when it lies outside or has a
// name no device path can carry.
std::u16string devicePathOf(const std::filesystem::path& host) {
    std::error_code error;
    // Both paths are made canonical so that links in either do not spoil the comparison. The weak
    // form accepts a missing tail, since the file beside the target may not exist yet.
    const auto root = std::filesystem::weakly_canonical(gRoot, error);
    if (error) return {};
    const auto full = std::filesystem::weakly_canonical(host, error);
    if (error) return {};
    const auto relative = full.lexically_relative(root);
    // With the root /srv/store, /srv/store/a/b becomes a/b and then "\a\b"; /srv/x becomes ../x
    // and is refused.
    if (relative.empty() || *relative.begin() == "..") return {};
    std::u16string device;
    for (const auto& part : relative) {
        if (part == ".") continue;
        device += u'\\';
        device += fromUtf8(part.string());
    }
    // Only a path that maps back to the same host file is an answer.
    const auto check = files::resolve(std::u16string_view(device));
    if (check.error != ERROR_SUCCESS || std::filesystem::weakly_canonical(check.host, error) != full) return {};
    return device;
}

}  // namespace

void SetObjectStoreRoot(const std::filesystem::path& hostFolder) {
    std::error_code error;
    // Made absolute so that a later change of the working folder does not move the root. An empty
    // path stays empty, which unsets the root.
    gRoot = hostFolder.empty() ? hostFolder : std::filesystem::absolute(hostFolder, error);
    if (error) gRoot = hostFolder;
}

const std::filesystem::path& ObjectStoreRoot() { return gRoot; }

// Maps the text only: the file need not exist, and a link in the last component is not followed.
std::optional<std::filesystem::path> HostPathOf(std::u16string_view devicePath) {
    auto resolved = files::resolve(devicePath);
    if (resolved.error != ERROR_SUCCESS) return std::nullopt;
    return std::move(resolved.host);
}

// For process 1234, "\a\b.txt" gives "\a\b.txt.1234.tmp". Empty when PathBeside finds no place.
std::u16string TemporaryPathBeside(std::u16string_view devicePath) {
    // The process number makes the name this program's own among those running: two
    // writers of one file never delete or rename each other's new content.
    return PathBeside(devicePath, u"." + fromUtf8(std::to_string(GetCurrentProcessId())) + u".tmp");
}

// Derives the folder and the name pattern from this process's own temporary path, so links are
// followed just as when the files are made. Whether the other process still runs is not checked;
// the caller gets its number and the file's time to decide by.
std::vector<OtherTemporary> OtherTemporariesBeside(std::u16string_view devicePath) {
    const std::u16string own = TemporaryPathBeside(devicePath);
    const auto resolved = files::resolve(std::u16string_view(own));
    if (own.empty() || resolved.error != ERROR_SUCCESS) return {};
    const std::string ownName = resolved.host.filename().string();
    const std::string ownEnd = "." + std::to_string(GetCurrentProcessId()) + ".tmp";
    if (ownName.size() <= ownEnd.size()) return {};
    // The + 1 keeps the dot before the number: "b.txt.1234.tmp" has 14 characters and ".1234.tmp"
    // has 9, so the first 6 remain, "b.txt.".
    const std::string prefix = ownName.substr(0, ownName.size() - ownEnd.size() + 1), suffix = ".tmp";
    const std::size_t slash = own.find_last_of(u'\\');
    const std::u16string deviceFolder = slash == std::u16string::npos ? std::u16string() : own.substr(0, slash + 1);
    std::vector<OtherTemporary> found;
    std::error_code error;
    // A folder that cannot be opened sets error and gives an empty range, hence an empty result.
    for (const auto& item : std::filesystem::directory_iterator(resolved.host.parent_path(), error)) {
        const std::string name = item.path().filename().string();
        // The size must exceed both ends together, so that number below has at least one character
        // and front() is valid.
        if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        const std::string number = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        // std::to_string writes no leading zero, and a 32-bit number has at most ten digits. The
        // limit also keeps std::stoull from overflowing; ten digits above 0xFFFFFFFF are dropped
        // by the next test.
        if (number.size() > 10 || number.front() == '0' ||
            number.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const unsigned long long id = std::stoull(number);
        struct stat info {};
        // lstat looks at the entry itself, so a symbolic link with a matching name is passed over.
        if (id > 0xFFFFFFFFull || id == GetCurrentProcessId() || ::lstat(item.path().c_str(), &info) != 0 ||
            !S_ISREG(info.st_mode)) {
            continue;
        }
        const auto written = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
        found.push_back({deviceFolder + fromUtf8(name), static_cast<DWORD>(id), written});
    }
    return found;
}

// When devicePath ends in a symbolic link, the result lies beside the file the link finally names,
// in that file's folder. Without a link, or when the target has no device path, the suffix goes
// onto devicePath itself.
std::u16string PathBeside(std::u16string_view devicePath, std::u16string_view suffix) {
    const auto resolved = files::resolve(devicePath);
    if (resolved.error != ERROR_SUCCESS) return {};
    const auto target = files::followLinks(resolved.host);
    if (target && *target != resolved.host && target->has_filename()) {
        auto beside = *target;
        beside += toUtf8(suffix);
        std::u16string device = devicePathOf(beside);
        if (!device.empty()) return device;
    }
    // Beside devicePath itself.
    std::u16string device(devicePath);
    while (!device.empty() && device.back() == u'\\') device.pop_back();
    // A path of backslashes alone names the root, which has nothing beside it. Otherwise dropping
    // them turns "\a\" into "\a" plus the suffix, a sibling and not an entry inside the folder.
    if (device.empty()) return {};
    return device + std::u16string(suffix);
}

namespace files {

// Works on a copy of the root and drops it on error, so a half-built path never gets out. An empty
// device path gives the root itself.
Resolved resolve(std::u16string_view devicePath) {
    if (gRoot.empty()) return {{}, ERROR_PATH_NOT_FOUND};
    std::filesystem::path host = gRoot;
    const DWORD error = appendComponents(host, devicePath);
    if (error != ERROR_SUCCESS) return {{}, error};
    return {std::move(host), ERROR_SUCCESS};
}

Resolved resolve(const char16_t* devicePath) {
    if (!devicePath) return {{}, ERROR_INVALID_PARAMETER};
    return resolve(std::u16string_view(devicePath));
}

std::optional<std::filesystem::path> followLinks(std::filesystem::path hostPath) {
    // The bound is what ends a loop of links. A chain of 39 links still resolves; after the 40th
    // is followed the result is nothing.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        // A failing lstat ends the walk as well, so a dangling link gives the path of its missing
        // target.
        if (::lstat(hostPath.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return hostPath;
        std::error_code error;
        const auto link = std::filesystem::read_symlink(hostPath, error);
        if (error) return std::nullopt;
        // A relative link counts from the folder that holds it: /r/a/l pointing to ../b becomes
        // /r/a/../b, which is left for the kernel to resolve.
        hostPath = link.is_absolute() ? link : hostPath.parent_path() / link;
    }
    return std::nullopt;
}

DWORD notFoundError(const std::filesystem::path& hostPath) {
    struct stat info {};
    const auto folder = hostPath.parent_path();
    // stat follows links, so a link to a folder counts as one; a plain file in the folder's place
    // gives ERROR_PATH_NOT_FOUND.
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return ERROR_FILE_NOT_FOUND;
    return ERROR_PATH_NOT_FOUND;
}

}  // namespace files
}  // namespace ce
