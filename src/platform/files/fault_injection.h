// A test seam for the file services: make the n-th call of one kind of operation fail,
// counted from the moment the fault is armed. An injected failure behaves as a real I/O
// failure does: the call returns FALSE (or INVALID_HANDLE_VALUE) with the error in
// GetLastError, a failed write or flush breaks the handle so that later writes, flushes
// and the close report it too, a failed close still releases the handle (its buffered
// bytes are lost), and a failed rename or delete changes nothing on disk.
// Programs outside the tests never arm a fault; an unarmed seam costs one comparison.
#pragma once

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

// Arms one fault per kind: the nth call of that kind from now on (1 is the next call)
// fails with error, or with the kind's usual error when error is 0 (ERROR_WRITE_FAULT for
// writes, flushes and closes, ERROR_ACCESS_DENIED otherwise). Arming again replaces the
// kind's earlier fault and restarts its count. A fault fires once.
void InjectFileFault(FileFault kind, int nth, DWORD error = 0);
// Disarms every fault.
void ResetFileFaults();

namespace detail {
// Called by the file services once per call of the kind: true when this call must fail,
// with the error to report.
bool takeFileFault(FileFault kind, DWORD& error);
}  // namespace detail

}  // namespace ce
