// File services over device paths in the object store. A device path such as
// "\My Documents\Odovo.txt" names a file under the object store's host folder; a bare
// name such as "tmp" lies in the root. No device path leads out of the root.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/types.h"

namespace ce {

inline constexpr DWORD GENERIC_READ = 0x80000000u;
inline constexpr DWORD GENERIC_WRITE = 0x40000000u;

inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;

inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_WRITE_FAULT = 29;
inline constexpr DWORD ERROR_FILE_EXISTS = 80;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

HANDLE CreateFileW(const char16_t* path, DWORD access, DWORD shareMode, void* security,
                   DWORD disposition, DWORD flags, HANDLE templateFile);
BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, void* overlapped);
BOOL WriteFile(HANDLE file, const void* buffer, DWORD toWrite, DWORD* written, void* overlapped);
BOOL FlushFileBuffers(HANDLE file);
BOOL CloseHandle(HANDLE file);
BOOL DeleteFileW(const char16_t* path);
// Fails when newPath exists.
BOOL MoveFileW(const char16_t* existingPath, const char16_t* newPath);
// With MOVEFILE_REPLACE_EXISTING an existing newPath is replaced in one step.
// With MOVEFILE_WRITE_THROUGH the folder is flushed to storage before it returns.
BOOL MoveFileExW(const char16_t* existingPath, const char16_t* newPath, DWORD flags);
DWORD GetFileAttributesW(const char16_t* path);
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
DWORD GetLastError();

// The host folder behind the root "\". Set once by the host before the program runs.
void SetObjectStoreRoot(const std::filesystem::path& hostFolder);
const std::filesystem::path& ObjectStoreRoot();
// The host path of a device path, or nothing when the path would leave the root.
std::optional<std::filesystem::path> HostPathOf(std::u16string_view devicePath);

}  // namespace ce
