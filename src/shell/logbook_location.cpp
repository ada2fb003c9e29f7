/*
 * Works out the logbook's path and the message boxes' caption. locateLogbookOnDevice gathers the
 * sync folder and the program file's name from the system, and locateLogbook joins them without
 * any system call, so it can be run with plain texts.
 */
#include "shell/logbook_location.h"

#include "platform/files/files.h"
#include "platform/registry/registry.h"
#include "platform/window/window.h"

namespace odovo {

namespace {

constexpr const char16_t* kSyncKey = u"SOFTWARE\\Microsoft\\Windows CE Services";
constexpr const char16_t* kSyncValue = u"FileSyncPath";
constexpr std::size_t kSyncFolderBytes = 520;
constexpr std::size_t kProgramFileCapacity = 260;

std::u16string_view baseName(std::u16string_view programFile) {
    // The extension goes first, then the folders: "\Windows\odovo.exe" becomes "\Windows\odovo",
    // then "odovo". Only the last dot counts, so "log.2.exe" gives "log.2".
    const std::size_t dot = programFile.rfind(u'.');
    if (dot != std::u16string_view::npos) programFile = programFile.substr(0, dot);
    const std::size_t slash = programFile.rfind(u'\\');
    if (slash != std::u16string_view::npos) programFile = programFile.substr(slash + 1);
    return programFile;
}

// The folder's REG_SZ text, up to its terminator; empty when the key or value is missing.
std::u16string readSyncFolder() {
    ce::HKEY key = nullptr;
    if (ce::RegOpenKeyExW(ce::HKEY_LOCAL_MACHINE, kSyncKey, 0, ce::KEY_READ, &key) != ce::ERROR_SUCCESS) return {};
    // 520 / 2 + 1 = 261 zeroed characters. The query may fill at most 260 of them, so the text
    // ends in a zero even when the stored value has none.
    char16_t folder[kSyncFolderBytes / 2 + 1] = {};
    ce::DWORD size = kSyncFolderBytes;
    const ce::LONG result =
        ce::RegQueryValueExW(key, kSyncValue, nullptr, nullptr, reinterpret_cast<ce::BYTE*>(folder), &size);
    ce::RegCloseKey(key);
    if (result != ce::ERROR_SUCCESS) return {};
    return std::u16string(folder);
}

}  // namespace

LogbookLocation locateLogbook(std::u16string_view syncFolder, std::u16string_view programFile) {
    LogbookLocation location;
    const std::u16string_view base = baseName(programFile);
    if (base.size() > MessageBoxCaption::capacity - 1) {
        location.fault = LocationFault::CaptionTooLong;
        return location;
    }
    // Folder, backslash, base name and ".txt": "\My Documents" and "odovo" need 13 + 1 + 5 + 4 =
    // 23 characters. The capacity includes the terminator, hence the - 1 below. An empty folder
    // gives "\odovo.txt", in the root.
    const std::size_t pathLength = syncFolder.size() + 1 + base.size() + 4;
    if (pathLength > LogbookPath::capacity - 1) {
        location.fault = LocationFault::PathTooLong;
        return location;
    }
    location.caption.assign(base);
    location.path.assign(syncFolder);
    location.path.append(u"\\");
    location.path.append(base);
    location.path.append(u".txt");
    return location;
}

LogbookLocation locateLogbookOnDevice(ce::HINSTANCE instance) {
    char16_t programFile[kProgramFileCapacity + 1] = {};
    ce::GetModuleFileNameW(instance, programFile, static_cast<ce::DWORD>(kProgramFileCapacity));
    return locateLogbook(readSyncFolder(), programFile);
}

std::u16string_view locationFaultText(LocationFault fault) {
    // The limits in these texts are written out by hand and have to change together with the two
    // capacities that locateLogbook tests.
    switch (fault) {
        case LocationFault::PathTooLong:
            return u"The logbook's path is too long:\r\nthe sync folder and the program's name\r\n"
                   u"must fit in 261 characters.";
        case LocationFault::CaptionTooLong:
            return u"The program's file name is too long:\r\nit must fit in 99 characters.";
        case LocationFault::None: break;
    }
    return {};
}

}  // namespace odovo
