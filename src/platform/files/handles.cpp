// The handle calls: CreateFileW, ReadFile, ReadFileLine, WriteFile, FlushFileBuffers, CloseHandle.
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
#include <cstdint>
#include <memory>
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

}  // namespace

HANDLE CreateFileW(const char16_t* path, DWORD access, DWORD, void*, DWORD disposition, DWORD flags, HANDLE) {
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
    // Without blocking, so that a FIFO or a device never holds the program in open(2); the
    // handle is checked, not the name, which another program could swap in between.
    const int descriptor = ::open(resolved.host.c_str(), mode | creation | O_CLOEXEC | O_NONBLOCK | O_NOCTTY,
                                  (flags & FILE_ATTRIBUTE_TEMPORARY) ? 0600 : 0666);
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

    HANDLE handle = openFiles().add(std::make_unique<OpenFile>(descriptor, canRead, canWrite, resolved.host.string()));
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

BOOL ReadFileLine(HANDLE handle, void* buffer, DWORD capacity, DWORD* stored, DWORD* lineBytes) {
    if (stored) *stored = 0;
    if (lineBytes) *lineBytes = 0;
    OpenFile* file = find(handle);
    if (!file) return fail(ERROR_INVALID_HANDLE);
    if (!buffer && capacity > 0) return fail(ERROR_INVALID_PARAMETER);
    std::size_t kept = 0;
    std::size_t total = 0;
    const DWORD error = file->readLine(static_cast<char*>(buffer), capacity, kept, total);
    if (error) return fail(error);
    if (stored) *stored = static_cast<DWORD>(kept);
    if (lineBytes) *lineBytes = static_cast<DWORD>(std::min<std::size_t>(total, 0xFFFFFFFFu));
    return TRUE;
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
    std::unique_ptr<OpenFile> file = openFiles().remove(handle);
    if (!file) return fail(ERROR_INVALID_HANDLE);
    if (DWORD error = 0; detail::takeFileFault(FileFault::Close, error)) return fail(error);  // the destructor releases it
    const DWORD error = file->close();
    return error ? fail(error) : TRUE;
}

}  // namespace ce
