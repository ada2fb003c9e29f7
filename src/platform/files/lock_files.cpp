// LockFilePathOf and OpenLockFileOf: lock files in the user's runtime folder, named by the
// identity of the locked file's folder and the file's name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files/fault_injection.h"
#include "platform/files/files.h"
#include "platform/files/host_descriptor.h"
#include "platform/files/host_errors.h"
#include "platform/files/object_store.h"
#include "platform/files/open_file.h"

namespace ce {
namespace {

using files::fail;
namespace fs = std::filesystem;

fs::path runtimeFolder() {
    // The XDG rules ignore a relative value.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') return fs::path(runtime) / "odovo";
    return fs::path("/tmp") / ("odovo-" + std::to_string(::geteuid()));
}

// FNV-1a: stable across builds and hosts, as a name that other programs compute must be.
std::uint64_t nameHash(const std::string& name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The runtime folder, opened as a folder that is this user's and no one else's, or -1 with
// the error set.
int openRuntimeFolder(const fs::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : files::errorOfErrno(errno, ERROR_ACCESS_DENIED));
        return -1;
    }
    // O_NOFOLLOW: a link planted in /tmp under our folder's name leads nowhere.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        fail(ERROR_ACCESS_DENIED);
        return -1;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || info.st_uid != ::geteuid() ||
        ((info.st_mode & 077) != 0 && ::fchmod(descriptor, 0700) != 0)) {
        ::close(descriptor);
        fail(ERROR_ACCESS_DENIED);
        return -1;
    }
    return descriptor;
}

}  // namespace

std::optional<fs::path> LockFilePathOf(std::u16string_view devicePath) {
    const files::Resolved resolved = files::resolve(devicePath);
    if (resolved.error != ERROR_SUCCESS) return std::nullopt;
    // Behind a loop of links, the lock of the path itself: whoever opens the file then
    // meets the loop, and says so.
    const fs::path target = files::followLinks(resolved.host).value_or(resolved.host);
    if (!target.has_filename()) return std::nullopt;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
    char name[80];
    std::snprintf(name, sizeof name, "%" PRIxMAX "-%" PRIxMAX "-%016" PRIx64 ".lock",
                  static_cast<std::uintmax_t>(info.st_dev), static_cast<std::uintmax_t>(info.st_ino),
                  nameHash(target.filename().string()));
    return runtimeFolder() / name;
}

HANDLE OpenLockFileOf(std::u16string_view devicePath) {
    const std::optional<fs::path> lock = LockFilePathOf(devicePath);
    if (!lock) return fail(ERROR_PATH_NOT_FOUND), INVALID_HANDLE_VALUE;
    if (DWORD error = 0; detail::takeFileFault(FileFault::Create, error)) return fail(error), INVALID_HANDLE_VALUE;
    const HostDescriptor folder(openRuntimeFolder(lock->parent_path()));
    if (folder.get() < 0) return INVALID_HANDLE_VALUE;
    const std::string name = lock->filename().string();
    struct stat info {};
    const bool existed = ::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    // Opened within the checked folder, so that no rename of a folder on the way can
    // swap another one in; never blocking on a FIFO put there.
    const int descriptor =
        ::openat(folder.get(), name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (descriptor < 0) return fail(errno == ELOOP ? ERROR_ACCESS_DENIED : files::errorOfErrno(errno, ERROR_GEN_FAILURE)), INVALID_HANDLE_VALUE;
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return fail(ERROR_ACCESS_DENIED), INVALID_HANDLE_VALUE;
    }
    if (detail::observingFileOperations()) {
        FileOperation operation{FileOperation::Kind::Open, lock->string()};
        operation.created = !existed;
        detail::observe(operation);
    }
    const HANDLE handle = files::adoptDescriptor(descriptor, true, true, lock->string());
    if (!handle) return fail(ERROR_TOO_MANY_OPEN_FILES), INVALID_HANDLE_VALUE;
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

}  // namespace ce
