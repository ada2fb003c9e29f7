// A test seam for the file services. It makes calls fail, at two levels: a device call
// (the n-th WriteFile, say) or the host's own call under it (the n-th write(2), which may
// run at a later WriteFile, at the flush or at the close, as a real full disk does). It
// also lets a test watch every host operation on files, to replay them elsewhere.
//
// An injected failure behaves as a real I/O failure does: the call returns FALSE (or
// INVALID_HANDLE_VALUE) with the error in GetLastError, a failed write or flush breaks
// the handle so that later writes, flushes and the close report it too, a failed close
// still releases the handle (its buffered bytes are lost), and a failed rename or delete
// changes nothing on disk. Programs outside the tests never arm a fault; an unarmed seam
// costs one comparison.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/types.h"

namespace ce {

enum class FileFault {
    Create,  // CreateFileW
    Write,   // WriteFile
    Flush,   // FlushFileBuffers
    Close,   // CloseHandle of a file handle
    Delete,  // DeleteFileW
    Rename,  // MoveFileW and MoveFileExW
};

// The host's calls under the device calls.
enum class HostCall {
    Write,       // write(2) of buffered bytes: in WriteFile, FlushFileBuffers or CloseHandle
    Sync,        // fsync(2) of a file, in FlushFileBuffers
    Chmod,       // chmod(2) that gives a replacement the replaced file's mode, in MoveFileExW
    FolderSync,  // fsync(2) of a folder after a rename with MOVEFILE_WRITE_THROUGH
    Read,        // read(2) that refills a handle's read-ahead, in ReadFile
};

enum class FaultRepeat {
    Once,    // only the n-th call fails
    Always,  // the n-th call and every later one fail, until reset
};

// Arms one fault per kind: the nth call of that kind from now on (1 is the next call)
// fails with error, or with the kind's usual error when error is 0 (ERROR_WRITE_FAULT for
// writes, flushes and closes, ERROR_ACCESS_DENIED otherwise). Arming again replaces the
// kind's earlier fault and restarts its count.
void InjectFileFault(FileFault kind, int nth, DWORD error = 0, FaultRepeat repeat = FaultRepeat::Once);
// Arms a host failure: the nth host call of that kind fails with the errno hostError
// (ENOSPC, EIO, ...), which the file services translate as they do a real one.
void InjectHostError(HostCall call, int nth, int hostError, FaultRepeat repeat = FaultRepeat::Once);
// The nth write(2) from now on writes at most bytes bytes and reports that, once; the
// file services must carry on with the rest.
void InjectShortWrite(int nth, std::size_t bytes);
// Disarms every fault and removes the observer.
void ResetFileFaults();

// One host operation on the file system, as the file services performed it.
struct FileOperation {
    enum class Kind {
        Open,        // path; created tells whether it made the file, truncated whether emptied
        Write,       // path, offset, bytes
        Sync,        // path
        Close,       // path
        Unlink,      // path
        Rename,      // path to target
        Chmod,       // path
        SyncFolder,  // path (a folder)
    };
    FileOperation(Kind k, std::string p, std::string t = {})
        : kind(k), path(std::move(p)), target(std::move(t)) {}

    Kind kind;
    std::string path;  // host paths
    std::string target;
    std::size_t offset = 0;
    std::string bytes;
    bool created = false;
    bool truncated = false;
};
// Called after each host operation that succeeded; null to stop watching.
void ObserveFileOperations(std::function<void(const FileOperation&)> observer);

namespace detail {
// Called by the file services once per call of the kind: true when this call must fail,
// with the error to report.
bool takeFileFault(FileFault kind, DWORD& error);
// Once per host call: true when it must fail with hostError.
bool takeHostFault(HostCall call, int& hostError);
// Once per write(2): the number of bytes to ask for, at most size.
std::size_t shortWriteSize(std::size_t size);
// Tells the observer, if any.
bool observingFileOperations();
void observe(const FileOperation& operation);
}  // namespace detail

}  // namespace ce
