/*
 * Translates the host's errno values into the device's error numbers and keeps the last error, one
 * value for each thread. The translation only returns a number; a failing call hands that number
 * to fail, which stores it.
 */
#include "platform/files/host_errors.h"

#include <cerrno>

#include "platform/files/files.h"

namespace ce {
namespace {

thread_local DWORD gLastError = ERROR_SUCCESS;

}  // namespace

DWORD GetLastError() { return gLastError; }
void SetLastError(DWORD error) { gLastError = error; }

namespace files {

DWORD errorOfErrno(int hostError, DWORD fallback) {
    switch (hostError) {
        // The errno value alone cannot tell a missing file from a missing folder; CreateFileW,
        // which has the path, asks notFoundError instead.
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
        case ENOTEMPTY:
        case EBUSY: return ERROR_ACCESS_DENIED;
        case EEXIST: return ERROR_ALREADY_EXISTS;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return ERROR_DISK_FULL;
        case EMFILE:
        case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        case EXDEV: return ERROR_NOT_SAME_DEVICE;
        case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
        case EBADF: return ERROR_INVALID_HANDLE;
        case EINVAL: return ERROR_INVALID_PARAMETER;
        case ELOOP: return ERROR_PATH_NOT_FOUND;
        default: return fallback;
    }
}

BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

}  // namespace files
}  // namespace ce
