// The device's registry: keys under three predefined roots, each holding named values of
// a type (REG_SZ, REG_BINARY, REG_DWORD, or any other type kept as raw bytes). Key and
// value names compare without regard to case, as on the device.
//
// The whole registry lives in "registry.reg" in the object store's root, in the .reg export
// syntax. It is read on first use (or when the host calls LoadRegistry), and rewritten
// atomically after every change, so that a crash never leaves half a file behind. Before
// the host has set an object-store root the registry lives in memory only. A registry.reg
// that exists but cannot be read is never overwritten: changes then fail with
// ERROR_WRITE_FAULT.
#pragma once

#include <string>

#include "platform/types.h"

namespace ce {

struct HKEY__;
using HKEY = HKEY__*;
using REGSAM = DWORD;

// The predefined keys. They are always open; closing one is allowed and does nothing.
inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u));

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_OPTION_VOLATILE = 1;

inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Results besides those of the file services (ERROR_SUCCESS, ERROR_FILE_NOT_FOUND,
// ERROR_INVALID_HANDLE, ERROR_INVALID_PARAMETER, ERROR_WRITE_FAULT in files.h).
inline constexpr LONG ERROR_MORE_DATA = 234;

// Limits of names and data, as the device has them; longer ones are refused.
inline constexpr std::size_t kMaxRegKeyNameLength = 255;    // one path component
inline constexpr std::size_t kMaxRegValueNameLength = 255;
inline constexpr std::size_t kMaxRegValueBytes = 16384;

// Opens the existing key subKey (a path of names separated by "\"; empty or null opens
// key itself again). Options and access are accepted and not checked.
LONG RegOpenKeyExW(HKEY key, const char16_t* subKey, DWORD options, REGSAM desired, HKEY* result);

// Opens subKey, creating it and any missing key on its path. disposition, when given,
// tells REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY. Volatile keys are stored like
// non-volatile ones: the stand-in never reboots.
LONG RegCreateKeyExW(HKEY key, const char16_t* subKey, DWORD reserved, char16_t* keyClass,
                     DWORD options, REGSAM desired, void* security, HKEY* result,
                     DWORD* disposition);

// Reads the value valueName (null or empty: the key's default value). type, when given,
// receives its type. With data null, *size receives the size in bytes; otherwise *size
// holds the buffer's size and receives the value's size, and a buffer too small gives
// ERROR_MORE_DATA with nothing copied. REG_SZ data are UTF-16 with their terminator.
LONG RegQueryValueExW(HKEY key, const char16_t* valueName, DWORD* reserved, DWORD* type,
                      BYTE* data, DWORD* size);

// Stores the value and rewrites the registry file. REG_SZ data are UTF-16, cut at the
// first terminator (one is added when missing); REG_DWORD data must be 4 bytes. When the
// file cannot be written the value keeps its previous state and ERROR_WRITE_FAULT is
// returned.
LONG RegSetValueExW(HKEY key, const char16_t* valueName, DWORD reserved, DWORD type,
                    const BYTE* data, DWORD size);

LONG RegCloseKey(HKEY key);

// Host side: reads registry.reg from the current object-store root, replacing whatever
// was loaded before; every open key handle becomes invalid. The registry calls do this
// by themselves on first use and whenever the object-store root has changed since.
// A file in UTF-16 or UTF-8, with or without a byte-order mark, is read. A file that
// cannot be read in full is first kept beside it as registry.reg.bad (or, when neither is
// possible, never written this run), and RegistryLoadWarning says so until the next load.
void LoadRegistry();
const std::string& RegistryLoadWarning();

}  // namespace ce
