// File services over device paths in the object store. A device path such as
// "\My Documents\Odovo.txt" names a file under the object store's host folder; a bare
// name such as "tmp" lies in the root. No device path leads out of the root.
//
// Device paths: components are separated by "\"; a leading "\" is the root and a path
// without one is relative to the root. "." and empty components are skipped. A ".."
// component is refused with ERROR_ACCESS_DENIED; a "/" or NUL inside a component, a lone
// surrogate, or a null path is refused with ERROR_INVALID_PARAMETER. Names keep the
// host's case sensitivity (on Linux "Odovo.txt" and "odovo.txt" are two files). Host file
// names are the components in UTF-8. Symbolic links inside the object store are followed,
// wherever they point: the owner of the host folder put them there.
//
// Until SetObjectStoreRoot has been called every call fails with ERROR_PATH_NOT_FOUND, so
// that nothing ever lands in whatever the current folder happens to be.
//
// Handles buffer: a read fetches up to 64 KiB at once, so that reading one byte per call
// costs next to nothing, and writes collect in the same buffer. A buffered write that fails
// later is never lost: the handle remembers the failure, and every later WriteFile,
// FlushFileBuffers and CloseHandle on it returns FALSE with that error. CloseHandle writes
// what is buffered and reports a failure of that or of the close itself; the handle is
// released either way. FlushFileBuffers also syncs the file to storage; a failed sync is a
// failure of the handle, never retried. Share modes, security attributes, flags and
// template files are accepted and ignored: programs that share a file agree through
// LockFileEx. A file whose mode gives its owner no write permission is a read-only file, as
// the device has them: it cannot be opened for writing, deleted or replaced. The calls
// belong to the one user-interface thread; only the last error is kept per thread.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace ce {

inline constexpr DWORD GENERIC_READ = 0x80000000u;
inline constexpr DWORD GENERIC_WRITE = 0x40000000u;

inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x100;

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
inline constexpr DWORD ERROR_WRITE_FAULT = 29;
inline constexpr DWORD ERROR_READ_FAULT = 30;
inline constexpr DWORD ERROR_GEN_FAILURE = 31;
inline constexpr DWORD ERROR_LOCK_VIOLATION = 33;
inline constexpr DWORD ERROR_FILE_EXISTS = 80;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_DISK_FULL = 112;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;
inline constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

// CREATE_NEW fails with ERROR_FILE_EXISTS when the file exists (it never truncates);
// CREATE_ALWAYS and OPEN_ALWAYS set the last error to ERROR_ALREADY_EXISTS when the file
// existed and to ERROR_SUCCESS otherwise; TRUNCATE_EXISTING requires GENERIC_WRITE.
// Only regular files open: a folder, a FIFO or a device fails with ERROR_ACCESS_DENIED, and
// opening one never blocks. A read-only file opened with GENERIC_WRITE fails with
// ERROR_ACCESS_DENIED. A new file may be read by its owner alone (mode 0600): the object
// store is one user's, and a MoveFileExW that replaces a file gives it that file's mode.
HANDLE CreateFileW(const char16_t* path, DWORD access, DWORD shareMode, void* security,
                   DWORD disposition, DWORD flags, HANDLE templateFile);
BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, void* overlapped);
BOOL WriteFile(HANDLE file, const void* buffer, DWORD toWrite, DWORD* written, void* overlapped);
BOOL FlushFileBuffers(HANDLE file);
// Starts writing the file's bytes from offset on, length of them (0: to the end), to
// storage and returns without waiting, so that a later FlushFileBuffers has less left to
// wait for. What the handle buffers reaches the file first. It promises nothing about
// durability, only FlushFileBuffers does, and it takes no write error from the sync: a
// failure of storage is reported by the next FlushFileBuffers as before. Fails as
// FlushFileBuffers does on a handle without GENERIC_WRITE or one broken by a failed
// write; on a host that cannot start a write-back it does nothing and succeeds.
BOOL BeginWriteBack(HANDLE file, std::uint64_t offset, std::uint64_t length);
BOOL CloseHandle(HANDLE file);
// A read-only file is not deleted: ERROR_ACCESS_DENIED.
BOOL DeleteFileW(const char16_t* path);
// Fails with ERROR_ALREADY_EXISTS when newPath exists (a dangling link counts), checked
// and renamed in one step.
BOOL MoveFileW(const char16_t* existingPath, const char16_t* newPath);
// Without flags, as MoveFileW. With MOVEFILE_REPLACE_EXISTING an existing newPath is
// replaced in one step (rename(2)): the replacement takes over the replaced file's
// permission bits, and when newPath is a symbolic link the file it finally points to is
// replaced and the link survives. The rename fails with ERROR_NOT_SAME_DEVICE when that
// file lies on another file system than existingPath (see TemporaryPathBeside). With
// MOVEFILE_WRITE_THROUGH the folders involved are synced to storage before it returns; a
// failed sync is reported although the rename has happened. A read-only file is not
// replaced: ERROR_ACCESS_DENIED, and nothing changes.
BOOL MoveFileExW(const char16_t* existingPath, const char16_t* newPath, DWORD flags);
// FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_READONLY (no write permission for the owner), or
// else FILE_ATTRIBUTE_NORMAL; links are followed.
DWORD GetFileAttributesW(const char16_t* path);
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
// What GetFileInformationByHandle tells of an open file. The volume and the index name the
// file itself, whatever path leads to it; the times are those of the host file.
struct BY_HANDLE_FILE_INFORMATION {
    DWORD dwFileAttributes = 0;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD dwVolumeSerialNumber = 0;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    DWORD nNumberOfLinks = 0;
    DWORD nFileIndexHigh = 0;
    DWORD nFileIndexLow = 0;
};
// Writes what the handle buffers first, so that the size and the write time include it.
BOOL GetFileInformationByHandle(HANDLE file, BY_HANDLE_FILE_INFORMATION* information);

// Byte-range locks, advisory between the programs that ask for them, and held by the
// handle: closing it, or the end of its program however it ends, releases them. Two
// handles conflict even within one program. Offset and OffsetHigh give where the range
// starts; a length of 0xFFFFFFFF:0xFFFFFFFF reaches past any end of the file. Without
// LOCKFILE_FAIL_IMMEDIATELY the call waits until the lock is free; with it a lock held
// elsewhere fails at once with ERROR_LOCK_VIOLATION. A shared lock needs GENERIC_READ, an
// exclusive one GENERIC_WRITE.
inline constexpr DWORD LOCKFILE_FAIL_IMMEDIATELY = 0x1;
inline constexpr DWORD LOCKFILE_EXCLUSIVE_LOCK = 0x2;
struct OVERLAPPED {
    UINT_PTR Internal = 0;
    UINT_PTR InternalHigh = 0;
    DWORD Offset = 0;
    DWORD OffsetHigh = 0;
    HANDLE hEvent = nullptr;
};
BOOL LockFileEx(HANDLE file, DWORD flags, DWORD reserved, DWORD lengthLow, DWORD lengthHigh,
                OVERLAPPED* overlapped);
BOOL UnlockFileEx(HANDLE file, DWORD reserved, DWORD lengthLow, DWORD lengthHigh, OVERLAPPED* overlapped);

// The number of this program's process, unique among the programs running now.
DWORD GetCurrentProcessId();

// Whether a process with this number runs now and, when the host tells, when it started
// (never later than it truly did). A number is used again once its process has ended.
struct ProcessStart {
    enum class State { NotRunning, Started, Unknown };
    State state = State::Unknown;
    std::chrono::system_clock::time_point at;  // when Started
};
ProcessStart ProcessStartOf(DWORD processId);

// The error of the last failed call on this thread.
DWORD GetLastError();
void SetLastError(DWORD error);

// The host folder behind the root "\". Set once by the host before the program runs; a
// relative folder is made absolute at once. An empty path unsets the root again.
void SetObjectStoreRoot(const std::filesystem::path& hostFolder);
// Empty while no root is set.
const std::filesystem::path& ObjectStoreRoot();
// The host path of a device path, or nothing when the path is refused (see above) or no
// root is set.
std::optional<std::filesystem::path> HostPathOf(std::u16string_view devicePath);

// Where to write the new content of a file that is about to be replaced: a device path
// beside the file that devicePath finally names, so that MoveFileExW can rename it over
// that file in one step even when devicePath is a symbolic link into another folder. It
// is the target's name with ".tmp" appended, in the target's folder when that folder lies
// within the object store, and beside devicePath itself otherwise (the rename still works
// within one file system, and fails with ERROR_NOT_SAME_DEVICE across them). Empty when
// devicePath is refused or no root is set.
//
// Replacing a file safely, as the logbook writer does:
//   1. temp = TemporaryPathBeside(path); DeleteFileW(temp), which removes a leftover of an
//      interrupted save of an earlier program with this process number (a symbolic link
//      itself, never what it points at); no running program but this one uses the name;
//   2. CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY,
//      nullptr). CREATE_NEW fails on whatever is still there, a link included; opening
//      with CREATE_ALWAYS would instead write through a planted link into its target. The
//      new file is its owner's alone until the rename gives it the replaced file's mode;
//   3. WriteFile every part, checking each result;
//   4. FlushFileBuffers, then CloseHandle, checking both (a buffered write may fail only here);
//   5. MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
//   6. on any failure from step 2 on: close the handle if still open, DeleteFileW(temp),
//      and report. The old file is then untouched, except when only the sync after the
//      rename failed: MoveFileExW reports it, but temp is gone (a failed rename changes
//      nothing), the new content is in place and may not survive a power cut.
std::u16string TemporaryPathBeside(std::u16string_view devicePath);

// The temporary files that TemporaryPathBeside gave other processes for the file devicePath
// names: exactly its name pattern with another process number, regular files only, never a
// symbolic link. Each with the number in its name and when it was last written.
struct OtherTemporary {
    std::u16string path;  // a device path
    DWORD processId = 0;
    std::chrono::system_clock::time_point written;
};
std::vector<OtherTemporary> OtherTemporariesBeside(std::u16string_view devicePath);

// A device path beside the file that devicePath finally names, as TemporaryPathBeside
// finds it, with suffix appended to that file's name instead ("Odovo.txt.lock").
std::u16string PathBeside(std::u16string_view devicePath, std::u16string_view suffix);

// Lock files kept apart from the files they lock, so that locking a file never leaves
// anything beside it. The lock file of the file that devicePath finally names (links
// followed as TemporaryPathBeside follows them) lives in the user's runtime folder,
// $XDG_RUNTIME_DIR/odovo when that variable holds an absolute path, else /tmp/odovo-UID.
// Its name comes from the identity of the file's folder (device and inode) and the file's
// name: every path to the file, through links or from another root, leads to the same lock
// file, and so does the folder's own path after a rename; the file itself may be replaced,
// or not exist yet. Two names may rarely share one lock file; they then merely wait for
// each other. Lock files are never removed: one that is removed could be waited on by a
// program that opened it just before.
//
// The host path of that lock file, whether it exists or not; nothing when devicePath is
// refused, no root is set, or the file's folder cannot be reached. Behind a loop of links
// it is the lock file of devicePath's own name.
std::optional<std::filesystem::path> LockFilePathOf(std::u16string_view devicePath);
// Opens that lock file for reading and writing, making it (mode 0600) and the runtime
// folder (mode 0700) when missing, as CreateFileW with OPEN_ALWAYS would; the handle takes
// LockFileEx, ReadFile, WriteFile and the rest. Fails with ERROR_PATH_NOT_FOUND where
// LockFilePathOf gives nothing, and with ERROR_ACCESS_DENIED when the runtime folder or the
// lock file is a symbolic link, is no folder or no regular file, or belongs to another user:
// no one else may put a lock there that this user's programs would wait on. A runtime folder
// of this user's that others may enter is closed to them first. It counts as a CreateFileW
// to the test seam's faults.
HANDLE OpenLockFileOf(std::u16string_view devicePath);

}  // namespace ce
