/*
 * Puts a buffer between callers and a host descriptor. The one buffer holds either bytes waiting
 * to be written or bytes read ahead, and mode_ tells which; read drains the writes first, and
 * write first gives back the read-ahead. A failed write or sync is kept in failure_, which later
 * writes and flushes return again. Bytes reach the kernel when the buffer fills or on a read,
 * flush, write-back or close, so an error may surface in a later call than the write that caused
 * it.
 */
#include "platform/files/open_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/files/fault_injection.h"
#include "platform/files/files.h"
#include "platform/files/host_errors.h"

namespace ce::files {
namespace {

// write(2) until every byte is written: a short write goes on with the rest.
DWORD writeAll(int descriptor, const std::string& path, const char* data, std::size_t size) {
    while (size > 0) {
        int injected = 0;
        if (detail::takeHostFault(HostCall::Write, injected)) return errorOfErrno(injected, ERROR_WRITE_FAULT);
        // Asked before the write, which moves the position; the extra call is made only when
        // someone observes.
        const off_t offset = detail::observingFileOperations() ? ::lseek(descriptor, 0, SEEK_CUR) : 0;
        const ssize_t n = ::write(descriptor, data, detail::shortWriteSize(size));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errorOfErrno(errno, ERROR_WRITE_FAULT);
        // size is not zero here, so going on after a write of nothing could loop without end.
        if (n == 0) return ERROR_WRITE_FAULT;
        if (detail::observingFileOperations()) {
            FileOperation operation{FileOperation::Kind::Write, path};
            operation.offset = static_cast<std::size_t>(offset);
            operation.bytes.assign(data, static_cast<std::size_t>(n));
            detail::observe(operation);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return ERROR_SUCCESS;
}

// Returns a host errno, or 0; flush turns it into a device error.
int syncDescriptor(int descriptor) {
    int injected = 0;
    if (detail::takeHostFault(HostCall::Sync, injected)) return injected;
    return ::fsync(descriptor) == 0 ? 0 : errno;
}

// One read call; n is 0 at the end of the file.
DWORD readSome(int descriptor, char* data, std::size_t size, std::size_t& n) {
    for (;;) {
        int injected = 0;
        if (detail::takeHostFault(HostCall::Read, injected)) return errorOfErrno(injected, ERROR_READ_FAULT);
        const ssize_t got = ::read(descriptor, data, size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errorOfErrno(errno, ERROR_READ_FAULT);
        n = static_cast<std::size_t>(got);
        return ERROR_SUCCESS;
    }
}

}  // namespace

OpenFile::OpenFile(int descriptor, bool canRead, bool canWrite, std::string hostPath)
    : descriptor_(descriptor), canRead_(canRead), canWrite_(canWrite), hostPath_(std::move(hostPath)) {}

// Closes only: bytes still pending are not written, and no error could be reported from here. Call
// close() first; it leaves descriptor_ at -1, so nothing is closed twice.
OpenFile::~OpenFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

char* OpenFile::buffer() {
    if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);  // no bytes are read before written
    return buffer_.get();
}

// Sends the pending bytes to the kernel and leaves the buffer idle. They are dropped even on
// failure, since part of them may already be in the file and a second try would write that part
// twice.
DWORD OpenFile::drainWrites() {
    if (failure_) return failure_;
    if (mode_ != Mode::Writing) return ERROR_SUCCESS;
    const DWORD error = writeAll(descriptor_, hostPath_, buffer(), pending_);
    pending_ = 0;
    mode_ = Mode::Idle;
    if (error) failure_ = error;
    return error;
}

// Before writing after a read, the file position goes back over the bytes that were read
// ahead but not delivered, so that the write lands where the caller expects it.
DWORD OpenFile::dropReadAhead() {
    if (mode_ != Mode::Reading) return ERROR_SUCCESS;
    // With 100 bytes read ahead and 30 delivered, the descriptor stands at 100; going back 70 puts
    // it at 30, the caller's position.
    const auto unread = static_cast<off_t>(readEnd_ - next_);
    next_ = readEnd_ = nullptr;
    mode_ = Mode::Idle;
    if (unread > 0 && ::lseek(descriptor_, -unread, SEEK_CUR) < 0) return errorOfErrno(errno, ERROR_GEN_FAILURE);
    return ERROR_SUCCESS;
}

// Serves from the read-ahead first and refills until toRead bytes are delivered. The end of the
// file is a success with done below toRead, or 0.
DWORD OpenFile::read(void* target, DWORD toRead, DWORD& done) {
    done = 0;
    if (!canRead_) return ERROR_ACCESS_DENIED;
    if (mode_ == Mode::Writing) {
        if (const DWORD error = drainWrites()) return error;
    }
    mode_ = Mode::Reading;
    char* out = static_cast<char*>(target);
    std::size_t wanted = toRead;
    while (wanted > 0) {
        if (next_ != readEnd_) {
            const std::size_t n = std::min(wanted, static_cast<std::size_t>(readEnd_ - next_));
            std::memcpy(out, next_, n);
            next_ += n;
            out += n;
            wanted -= n;
            done += static_cast<DWORD>(n);
            continue;
        }
        std::size_t got = 0;
        // Reached only when the read-ahead is used up, so reading straight into the target cannot
        // skip buffered bytes.
        const bool direct = wanted >= kBufferSize;  // large reads skip the copy
        const DWORD error = direct ? readSome(descriptor_, out, wanted, got) : readSome(descriptor_, buffer(), kBufferSize, got);
        if (error) return done > 0 ? ERROR_SUCCESS : error;  // the bytes delivered count; the error recurs
        if (got == 0) break;
        if (direct) {
            out += got;
            wanted -= got;
            done += static_cast<DWORD>(got);
        } else {
            next_ = buffer();
            readEnd_ = next_ + got;
        }
    }
    return ERROR_SUCCESS;
}

// done is either toWrite or 0; a failure never reports a partial count. Success for a small write
// means only that it was copied into the buffer.
DWORD OpenFile::write(const void* source, DWORD toWrite, DWORD& done) {
    done = 0;
    if (!canWrite_) return ERROR_ACCESS_DENIED;
    if (failure_) return failure_;
    if (const DWORD error = dropReadAhead()) return error;
    const char* data = static_cast<const char*>(source);
    // An exact fit stays buffered; one byte more drains the buffer first, and the new data then
    // starts at its beginning.
    if (pending_ + toWrite > kBufferSize) {
        if (const DWORD error = drainWrites()) return error;
    }
    // Nothing is pending here: any pending byte plus a write this large exceeds kBufferSize and
    // was drained above. The direct write therefore keeps the order of the bytes.
    if (toWrite >= kBufferSize) {
        if (const DWORD error = writeAll(descriptor_, hostPath_, data, toWrite)) return failure_ = error;
    } else {
        std::memcpy(buffer() + pending_, data, toWrite);
        pending_ += toWrite;
        mode_ = Mode::Writing;
    }
    done = toWrite;
    return ERROR_SUCCESS;
}

DWORD OpenFile::flush() {
    if (!canWrite_) return ERROR_ACCESS_DENIED;
    // The buffer must go out before the sync, as fsync covers only what the kernel already has.
    if (const DWORD error = drainWrites()) return error;
    if (const int error = syncDescriptor(descriptor_)) {
        // Kept, because a later fsync can succeed although the data of the failed one was lost.
        failure_ = errorOfErrno(error, ERROR_WRITE_FAULT);
    } else {
        detail::observe({FileOperation::Kind::Sync, hostPath_});
    }
    return failure_;
}

// Only the start of a write-back, never a wait for it: a sync range that waits takes the
// file's write error, which the fsync of FlushFileBuffers must still see.
DWORD OpenFile::beginWriteBack(std::uint64_t offset, std::uint64_t length) {
    if (!canWrite_) return ERROR_ACCESS_DENIED;
    if (const DWORD error = drainWrites()) return error;
    // Only a hint to the kernel, so a system or file that does not support it counts as success.
    // Other errors are returned but not kept in failure_.
    if (::sync_file_range(descriptor_, static_cast<off64_t>(offset), static_cast<off64_t>(length),
                          SYNC_FILE_RANGE_WRITE) != 0 &&
        errno != ENOSYS && errno != ESPIPE && errno != EINVAL) {
        return errorOfErrno(errno, ERROR_WRITE_FAULT);
    }
    return ERROR_SUCCESS;
}

DWORD OpenFile::close() {
    // The descriptor is closed even when draining fails, and the drain's error is then the one
    // returned.
    DWORD error = drainWrites();
    // Linux releases the descriptor even when close fails, so it is never closed twice.
    if (::close(descriptor_) != 0 && !error) error = errorOfErrno(errno, ERROR_WRITE_FAULT);
    descriptor_ = -1;
    detail::observe({FileOperation::Kind::Close, hostPath_});
    return error;
}

}  // namespace ce::files
