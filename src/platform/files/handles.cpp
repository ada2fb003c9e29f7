// The handle calls: CreateFileW, ReadFile, WriteFile, FlushFileBuffers, CloseHandle,
// GetFileInformationByHandle, LockFileEx, UnlockFileEx.
// A HANDLE names a slot of the table of open files together with the slot's generation,
// which changes at every close. Finding the file is two comparisons, or one for the
// handle found last, so a one-byte ReadFile costs next to nothing, and a stale or foreign
// handle fails with ERROR_INVALID_HANDLE instead of touching freed memory, even when its
// slot has been reused by a later CreateFileW.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/files/fault_injection.h"
#include "platform/files/files.h"
#include "platform/files/host_errors.h"
#include "platform/files/object_store.h"
#include "platform/files/open_file.h"

namespace ce {
namespace {

using files::fail;
using files::OpenFile;

// The open files. A handle's low kSlotBits hold its slot number plus one and the bits
// above them the slot's generation, so no handle is ever null or INVALID_HANDLE_VALUE.
class HandleTable {
public:
    static constexpr unsigned kSlotBits = 16;
    // Slot numbers plus one stay below the all-ones low bits of INVALID_HANDLE_VALUE.
    static constexpr std::size_t kMaxSlots = (std::size_t{1} << kSlotBits) - 2;

    // The new file's handle, or null when every slot is taken.
    HANDLE add(std::unique_ptr<OpenFile> file) {
        std::size_t slot = 0;
        while (slot < slots_.size() && slots_[slot].file) ++slot;  // few files are open at once
        if (slot == slots_.size()) {
            if (slot == kMaxSlots) return nullptr;
            slots_.emplace_back();
        }
        slots_[slot].file = std::move(file);
        const std::uintptr_t bits = (slots_[slot].generation << kSlotBits) | (slot + 1);
        return reinterpret_cast<HANDLE>(bits);
    }

    // The open file of handle, or null for a handle that names no open file. The handle
    // found last is remembered, as a program reading a file one byte per call asks for
    // the same handle again and again; a close forgets it.
    OpenFile* find(HANDLE handle) {
        if (handle == lastHandle_ && lastFile_) return lastFile_;
        const Slot* slot = slotOf(handle);
        if (!slot) return nullptr;
        lastHandle_ = handle;
        lastFile_ = slot->file.get();
        return lastFile_;
    }

    // Takes the file out of the table; null for a handle that names no open file.
    std::unique_ptr<OpenFile> remove(HANDLE handle) {
        Slot* slot = slotOf(handle);
        if (!slot) return nullptr;
        if (handle == lastHandle_) lastFile_ = nullptr;
        slot->generation = (slot->generation + 1) & kGenerationMask;
        return std::move(slot->file);
    }

private:
    static constexpr std::uintptr_t kGenerationMask = UINTPTR_MAX >> kSlotBits;

    struct Slot {
        std::unique_ptr<OpenFile> file;  // null while the slot is free
        std::uintptr_t generation = 0;
    };

    Slot* slotOf(HANDLE handle) {
        const auto bits = reinterpret_cast<std::uintptr_t>(handle);
        const std::size_t slot = (bits & ((std::uintptr_t{1} << kSlotBits) - 1)) - 1;  // 0 wraps to huge
        if (slot >= slots_.size()) return nullptr;
        Slot& found = slots_[slot];
        if (!found.file || found.generation != bits >> kSlotBits) return nullptr;
        return &found;
    }

    std::vector<Slot> slots_;
    HANDLE lastHandle_ = nullptr;
    OpenFile* lastFile_ = nullptr;  // the file of lastHandle_; null once it is closed
};

// Constant-initialised, so that no call pays for a first-use check.
constinit HandleTable gOpenFiles;

HandleTable& openFiles() { return gOpenFiles; }

OpenFile* find(HANDLE handle) { return openFiles().find(handle); }

// Every check and case of ReadFile; the read-ahead has served what it could not. Kept
// out of line, so that the one-byte path through ReadFile saves no registers.
[[gnu::noinline]] BOOL readThroughHost(OpenFile* file, void* buffer, DWORD toRead, DWORD* read) {
    if (read) *read = 0;
    if (!file) return fail(ERROR_INVALID_HANDLE);
    if (!buffer && toRead > 0) return fail(ERROR_INVALID_PARAMETER);
    DWORD done = 0;
    const DWORD error = file->read(buffer, toRead, done);
    if (read) *read = done;
    return error ? fail(error) : TRUE;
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
    if (hostError == ENXIO) return ERROR_ACCESS_DENIED;  // a FIFO without a reader: no regular file
    return files::errorOfErrno(hostError, ERROR_GEN_FAILURE);
}

// The owner may not write the file: the device's read-only attribute.
bool readOnly(const struct stat& info) { return S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0; }

FILETIME fileTimeOf(const struct timespec& time) {
    // 100-nanosecond units from 1601 to 1970, then the host's time.
    constexpr std::uint64_t kUnixEpoch = 116444736000000000ull;
    const std::uint64_t units = kUnixEpoch + static_cast<std::uint64_t>(time.tv_sec) * 10000000ull +
                                static_cast<std::uint64_t>(time.tv_nsec) / 100;
    return FILETIME{static_cast<DWORD>(units), static_cast<DWORD>(units >> 32)};
}

// The byte range of a lock call as fcntl(2) takes it; a range past the largest offset
// reaches to any end of the file.
struct flock rangeOf(const OVERLAPPED& overlapped, DWORD lengthLow, DWORD lengthHigh) {
    struct flock range {};
    range.l_whence = SEEK_SET;
    const std::uint64_t start = (std::uint64_t{overlapped.OffsetHigh} << 32) | overlapped.Offset;
    const std::uint64_t length = (std::uint64_t{lengthHigh} << 32) | lengthLow;
    range.l_start = static_cast<off_t>(std::min<std::uint64_t>(start, LLONG_MAX));
    range.l_len = length > static_cast<std::uint64_t>(LLONG_MAX) - start ? 0 : static_cast<off_t>(length);
    return range;
}

// Open-file-description locks: held by the handle, not by the process, so that two handles
// of one program conflict as on the device, and closing another descriptor of the same file
// releases nothing.
BOOL setLock(OpenFile* file, struct flock range, bool wait) {
    for (;;) {
        if (::fcntl(file->descriptor(), wait ? F_OFD_SETLKW : F_OFD_SETLK, &range) == 0) return TRUE;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EACCES) return fail(ERROR_LOCK_VIOLATION);
        return fail(files::errorOfErrno(errno, ERROR_GEN_FAILURE));
    }
}

}  // namespace

HANDLE files::adoptDescriptor(int descriptor, bool canRead, bool canWrite, std::string hostPath) {
    return openFiles().add(std::make_unique<OpenFile>(descriptor, canRead, canWrite, std::move(hostPath)));
}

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
    // Checked here, as the host lets its administrator write any file.
    if (existed && canWrite && readOnly(info)) return fail(ERROR_ACCESS_DENIED), INVALID_HANDLE_VALUE;
    const int mode = canWrite ? (canRead ? O_RDWR : O_WRONLY) : O_RDONLY;
    // Without blocking, so that a FIFO or a device never holds the program in open(2); the
    // handle is checked, not the name, which another program could swap in between.
    const int descriptor = ::open(resolved.host.c_str(), mode | creation | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    if (descriptor < 0) return fail(openError(errno, resolved.host)), INVALID_HANDLE_VALUE;
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return fail(ERROR_ACCESS_DENIED), INVALID_HANDLE_VALUE;
    }
    if (detail::observingFileOperations()) {
        FileOperation operation{FileOperation::Kind::Open, resolved.host.string()};
        operation.created = !existed;
        operation.truncated = existed && (creation & O_TRUNC);
        detail::observe(operation);
    }

    HANDLE handle = files::adoptDescriptor(descriptor, canRead, canWrite, resolved.host.string());
    if (!handle) return fail(ERROR_TOO_MANY_OPEN_FILES), INVALID_HANDLE_VALUE;  // the descriptor closed with its file
    const bool reportsExisting = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
    SetLastError(reportsExisting && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD toRead, DWORD* read, void*) {
    OpenFile* file = find(handle);
    if (file && buffer && toRead == 1 && file->readByte(buffer)) {
        if (read) *read = 1;
        return TRUE;
    }
    return readThroughHost(file, buffer, toRead, read);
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

BOOL BeginWriteBack(HANDLE handle, std::uint64_t offset, std::uint64_t length) {
    OpenFile* file = find(handle);
    if (!file) return fail(ERROR_INVALID_HANDLE);
    if (!file->canWrite()) return fail(ERROR_ACCESS_DENIED);
    const DWORD error = file->beginWriteBack(offset, length);
    return error ? fail(error) : TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    std::unique_ptr<OpenFile> file = openFiles().remove(handle);
    if (!file) return fail(ERROR_INVALID_HANDLE);
    if (DWORD error = 0; detail::takeFileFault(FileFault::Close, error)) return fail(error);  // the destructor releases it
    const DWORD error = file->close();
    return error ? fail(error) : TRUE;
}

BOOL GetFileInformationByHandle(HANDLE handle, BY_HANDLE_FILE_INFORMATION* information) {
    OpenFile* file = find(handle);
    if (!file) return fail(ERROR_INVALID_HANDLE);
    if (!information) return fail(ERROR_INVALID_PARAMETER);
    if (const DWORD error = file->settle()) return fail(error);
    struct stat info {};
    if (::fstat(file->descriptor(), &info) != 0) return fail(files::errorOfErrno(errno, ERROR_GEN_FAILURE));
    BY_HANDLE_FILE_INFORMATION result;
    result.dwFileAttributes = readOnly(info) ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
    result.ftCreationTime = fileTimeOf(info.st_ctim);
    result.ftLastAccessTime = fileTimeOf(info.st_atim);
    result.ftLastWriteTime = fileTimeOf(info.st_mtim);
    result.dwVolumeSerialNumber = static_cast<DWORD>(info.st_dev ^ (static_cast<std::uint64_t>(info.st_dev) >> 32));
    const auto size = static_cast<std::uint64_t>(info.st_size);
    result.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    result.nFileSizeLow = static_cast<DWORD>(size);
    result.nNumberOfLinks = static_cast<DWORD>(info.st_nlink);
    const auto index = static_cast<std::uint64_t>(info.st_ino);
    result.nFileIndexHigh = static_cast<DWORD>(index >> 32);
    result.nFileIndexLow = static_cast<DWORD>(index);
    *information = result;
    return TRUE;
}

BOOL LockFileEx(HANDLE handle, DWORD flags, DWORD, DWORD lengthLow, DWORD lengthHigh, OVERLAPPED* overlapped) {
    OpenFile* file = find(handle);
    if (!file) return fail(ERROR_INVALID_HANDLE);
    if (!overlapped) return fail(ERROR_INVALID_PARAMETER);
    const bool exclusive = flags & LOCKFILE_EXCLUSIVE_LOCK;
    if (exclusive ? !file->canWrite() : !file->canRead()) return fail(ERROR_ACCESS_DENIED);
    struct flock range = rangeOf(*overlapped, lengthLow, lengthHigh);
    range.l_type = exclusive ? F_WRLCK : F_RDLCK;
    return setLock(file, range, !(flags & LOCKFILE_FAIL_IMMEDIATELY));
}

BOOL UnlockFileEx(HANDLE handle, DWORD, DWORD lengthLow, DWORD lengthHigh, OVERLAPPED* overlapped) {
    OpenFile* file = find(handle);
    if (!file) return fail(ERROR_INVALID_HANDLE);
    if (!overlapped) return fail(ERROR_INVALID_PARAMETER);
    struct flock range = rangeOf(*overlapped, lengthLow, lengthHigh);
    range.l_type = F_UNLCK;
    return setLock(file, range, false);
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

}  // namespace ce
