// The handle calls: CreateFileW, ReadFile, WriteFile, FlushFileBuffers, CloseHandle.
// A HANDLE is the address of its OpenFile; only addresses in the table of open files are
// accepted, so a stale or foreign handle fails with ERROR_INVALID_HANDLE instead of
// touching freed memory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <unordered_map>

#include "platform/files/fault_injection.h"
#include "platform/files/files.h"
#include "platform/files/host_errors.h"
#include "platform/files/object_store.h"
#include "platform/files/open_file.h"

namespace ce {
namespace {

using files::fail;
using files::OpenFile;

std::unordered_map<HANDLE, std::unique_ptr<OpenFile>>& openFiles() {
    static std::unordered_map<HANDLE, std::unique_ptr<OpenFile>> table;
    return table;
}

OpenFile* find(HANDLE handle) {
    const auto found = openFiles().find(handle);
    return found == openFiles().end() ? nullptr : found->second.get();
}

// The open(2) flags of a disposition, or -1 for an unknown one.
int creationFlags(DWORD disposition) {
    switch (disposition) {
        case CREATE_NEW: return O_CREAT | O_EXCL;
        case CREATE_ALWAYS: return O_CREAT | O_TRUNC;
        case OPEN_EXISTING: return 0;
        case OPEN_ALWAYS: return O_CREAT;
        case TRUNCATE_EXISTING: return O_TRUNC;
        default: return -1;
    }
}

DWORD openError(int hostError, const std::filesystem::path& host) {
    if (hostError == ENOENT) return files::notFoundError(host);
    if (hostError == EEXIST) return ERROR_FILE_EXISTS;
    return files::errorOfErrno(hostError, ERROR_GEN_FAILURE);
}

}  // namespace

HANDLE CreateFileW(const char16_t* path, DWORD access, DWORD, void*, DWORD disposition, DWORD, HANDLE) {
    const auto resolved = files::resolve(path);
    if (resolved.error) return fail(resolved.error), INVALID_HANDLE_VALUE;
    const bool canRead = access & GENERIC_READ;
    const bool canWrite = access & GENERIC_WRITE;
    const int creation = creationFlags(disposition);
    if (creation < 0 || (disposition == TRUNCATE_EXISTING && !canWrite))
        return fail(ERROR_INVALID_PARAMETER), INVALID_HANDLE_VALUE;
    if (DWORD error = 0; detail::takeFileFault(FileFault::Create, error)) return fail(error), INVALID_HANDLE_VALUE;

    struct stat info {};
    const bool existed = ::stat(resolved.host.c_str(), &info) == 0;
    const int mode = canWrite ? (canRead ? O_RDWR : O_WRONLY) : O_RDONLY;
    const int descriptor = ::open(resolved.host.c_str(), mode | creation | O_CLOEXEC, 0666);
    if (descriptor < 0) return fail(openError(errno, resolved.host)), INVALID_HANDLE_VALUE;
    if (::fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(descriptor);
        return fail(ERROR_ACCESS_DENIED), INVALID_HANDLE_VALUE;
    }

    auto file = std::make_unique<OpenFile>(descriptor, canRead, canWrite);
    HANDLE handle = file.get();
    openFiles().emplace(handle, std::move(file));
    const bool reportsExisting = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
    SetLastError(reportsExisting && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD toRead, DWORD* read, void*) {
    if (read) *read = 0;
    OpenFile* file = find(handle);
    if (!file) return fail(ERROR_INVALID_HANDLE);
    if (!buffer && toRead > 0) return fail(ERROR_INVALID_PARAMETER);
    DWORD done = 0;
    const DWORD error = file->read(buffer, toRead, done);
    if (read) *read = done;
    return error ? fail(error) : TRUE;
}

BOOL WriteFile(HANDLE handle, const void* buffer, DWORD toWrite, DWORD* written, void*) {
    if (written) *written = 0;
    OpenFile* file = find(handle);
    if (!file) return fail(ERROR_INVALID_HANDLE);
    if (!buffer && toWrite > 0) return fail(ERROR_INVALID_PARAMETER);
    if (!file->canWrite()) return fail(ERROR_ACCESS_DENIED);
    if (DWORD error = 0; detail::takeFileFault(FileFault::Write, error)) {
        file->breakWith(error);
        return fail(error);
    }
    DWORD done = 0;
    const DWORD error = file->write(buffer, toWrite, done);
    if (written) *written = done;
    return error ? fail(error) : TRUE;
}

BOOL FlushFileBuffers(HANDLE handle) {
    OpenFile* file = find(handle);
    if (!file) return fail(ERROR_INVALID_HANDLE);
    if (!file->canWrite()) return fail(ERROR_ACCESS_DENIED);
    if (DWORD error = 0; detail::takeFileFault(FileFault::Flush, error)) {
        file->breakWith(error);
        return fail(error);
    }
    const DWORD error = file->flush();
    return error ? fail(error) : TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    auto found = openFiles().find(handle);
    if (found == openFiles().end()) return fail(ERROR_INVALID_HANDLE);
    std::unique_ptr<OpenFile> file = std::move(found->second);
    openFiles().erase(found);
    if (DWORD error = 0; detail::takeFileFault(FileFault::Close, error)) return fail(error);  // the destructor releases it
    const DWORD error = file->close();
    return error ? fail(error) : TRUE;
}

}  // namespace ce
