// The calls on files by name: DeleteFileW, MoveFileW, MoveFileExW, GetFileAttributesW.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/files/fault_injection.h"
#include "platform/files/files.h"
#include "platform/files/host_errors.h"
#include "platform/files/object_store.h"

namespace ce {
namespace {

using files::fail;
namespace fs = std::filesystem;

// ENOENT alone goes to notFoundError, along with the path the caller blames for it; any other
// errno is translated by errorOfErrno.
DWORD missingOrOther(int hostError, const fs::path& host) {
    if (hostError == ENOENT) return files::notFoundError(host);
    return files::errorOfErrno(hostError, ERROR_GEN_FAILURE);
}

// A regular file its owner may not write is read-only on the device, which neither deletes
// nor replaces one; the host would, as the rename needs only the folder.
bool readOnlyFile(const struct stat& info) { return S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0; }

// Renames unless target exists, in one step where the file system can; otherwise a check
// right before the rename (nothing else writes the object store meanwhile).
DWORD renameNoReplace(const fs::path& source, const fs::path& target) {
    // The kernel checks and renames in one step here, so a target created by another program at
    // the last moment is not overwritten.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        detail::observe({FileOperation::Kind::Rename, source.string(), target.string()});
        return ERROR_SUCCESS;
    }
    if (errno == EEXIST) return ERROR_ALREADY_EXISTS;
    // EINVAL can mean that the file system lacks RENAME_NOREPLACE, and ENOSYS that the kernel
    // lacks the call. Only these two lead to the fallback; another errno, such as EXDEV, is a real
    // failure and is reported at once.
    if (errno != EINVAL && errno != ENOSYS) return missingOrOther(errno, target);
    struct stat info {};
    // lstat rather than stat, so that a dangling link at target counts as existing; rename(2)
    // would silently replace it.
    if (::lstat(target.c_str(), &info) == 0) return ERROR_ALREADY_EXISTS;
    if (::rename(source.c_str(), target.c_str()) != 0) return missingOrOther(errno, target);
    detail::observe({FileOperation::Kind::Rename, source.string(), target.string()});
    return ERROR_SUCCESS;
}

// The replacement takes over the replaced file's permission bits, so that replacing a
// file never widens or narrows who may read it.
DWORD renameReplacing(const fs::path& source, const fs::path& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        // Refused before the chmod below, so that source keeps its own mode.
        if (readOnlyFile(info)) return ERROR_ACCESS_DENIED;
        int injected = 0;
        if (detail::takeHostFault(HostCall::Chmod, injected)) return missingOrOther(injected, source);
        // The mask drops the file type and keeps the mode bits: 0100640 becomes 0640. Setting them
        // before the rename means the new content never appears under target's name with another
        // mode.
        if (::chmod(source.c_str(), info.st_mode & 07777) != 0) return missingOrOther(errno, source);
        detail::observe({FileOperation::Kind::Chmod, source.string()});
    }
    if (::rename(source.c_str(), target.c_str()) != 0) return missingOrOther(errno, target);
    detail::observe({FileOperation::Kind::Rename, source.string(), target.string()});
    return ERROR_SUCCESS;
}

DWORD syncFolder(const fs::path& folder) {
    int injected = 0;
    if (detail::takeHostFault(HostCall::FolderSync, injected)) return files::errorOfErrno(injected, ERROR_WRITE_FAULT);
    // A bare relative name has an empty parent path, for which "." stands in.
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return files::errorOfErrno(errno, ERROR_WRITE_FAULT);
    const bool synced = ::fsync(descriptor) == 0;
    // Saved at once, because close may overwrite errno.
    const int syncError = errno;
    ::close(descriptor);
    if (!synced) return files::errorOfErrno(syncError, ERROR_WRITE_FAULT);
    detail::observe({FileOperation::Kind::SyncFolder, folder.string()});
    return ERROR_SUCCESS;
}

}  // namespace

BOOL DeleteFileW(const char16_t* path) {
    const auto resolved = files::resolve(path);
    if (resolved.error) return fail(resolved.error);
    if (DWORD error = 0; detail::takeFileFault(FileFault::Delete, error)) return fail(error);
    struct stat info {};
    // lstat looks at a link itself, which is no regular file, so a link to a read-only file can be
    // deleted. When lstat fails, unlink below reports the reason.
    if (::lstat(resolved.host.c_str(), &info) == 0 && readOnlyFile(info)) return fail(ERROR_ACCESS_DENIED);
    if (::unlink(resolved.host.c_str()) != 0) return fail(missingOrOther(errno, resolved.host));
    detail::observe({FileOperation::Kind::Unlink, resolved.host.string()});
    return TRUE;
}

BOOL MoveFileW(const char16_t* existingPath, const char16_t* newPath) {
    return MoveFileExW(existingPath, newPath, 0);
}

BOOL MoveFileExW(const char16_t* existingPath, const char16_t* newPath, DWORD flags) {
    const auto source = files::resolve(existingPath);
    if (source.error) return fail(source.error);
    const auto named = files::resolve(newPath);
    if (named.error) return fail(named.error);
    // Taken once both paths have resolved, so a refused path does not use up a count; MoveFileW
    // passes through here too.
    if (DWORD error = 0; detail::takeFileFault(FileFault::Rename, error)) return fail(error);

    struct stat info {};
    // A missing source is reported against its own path here, since the rename helpers blame
    // target for a failed rename.
    if (::lstat(source.host.c_str(), &info) != 0) return fail(missingOrOther(errno, source.host));

    fs::path target = named.host;
    DWORD error = ERROR_SUCCESS;
    if (flags & MOVEFILE_REPLACE_EXISTING) {
        // rename(2) replaces a link instead of following it, so the final file is looked up first
        // and the link survives.
        const auto followed = files::followLinks(named.host);
        if (!followed) return fail(ERROR_PATH_NOT_FOUND);  // a loop of links
        target = *followed;
        error = renameReplacing(source.host, target);
    } else {
        error = renameNoReplace(source.host, target);
    }
    if (error) return fail(error);

    if (flags & MOVEFILE_WRITE_THROUGH) {
        error = syncFolder(target.parent_path());
        // A move within one folder needs a single sync. Between two folders both entries changed,
        // and the second is synced only if the first succeeded.
        if (!error && source.host.parent_path() != target.parent_path()) error = syncFolder(source.host.parent_path());
        if (error) return fail(error);
    }
    return TRUE;
}

DWORD GetFileAttributesW(const char16_t* path) {
    const auto resolved = files::resolve(path);
    // The comma drops fail's own result, so the caller gets INVALID_FILE_ATTRIBUTES.
    if (resolved.error) return fail(resolved.error), INVALID_FILE_ATTRIBUTES;
    struct stat info {};
    if (::stat(resolved.host.c_str(), &info) != 0) return fail(missingOrOther(errno, resolved.host)), INVALID_FILE_ATTRIBUTES;
    DWORD attributes = 0;
    if (S_ISDIR(info.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if ((info.st_mode & S_IWUSR) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
    // NORMAL is only returned alone: a folder of mode 0555 gives 0x10 | 0x01 = 0x11, a file of
    // mode 0644 gives 0x80.
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

}  // namespace ce
