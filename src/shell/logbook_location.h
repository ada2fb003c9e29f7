// Where the logbook lies: in the desktop-synchronisation folder, named after the program
// file, whose base name is also the message boxes' caption.
#pragma once

#include <string_view>

#include "logbook/logbook_state.h"

namespace odovo {

enum class LocationFault {
    None,
    PathTooLong,     // sync folder + "\" + base name + ".txt" does not fit the path
    CaptionTooLong,  // the base name does not fit the caption
};

struct LogbookLocation {
    LocationFault fault = LocationFault::None;
    LogbookPath path;
    MessageBoxCaption caption;
};

// The base name is the part of programFile after its last "\" and before its last ".".
// On a fault nothing is cut to fit: a shortened path would name another file.
LogbookLocation locateLogbook(std::u16string_view syncFolder, std::u16string_view programFile);

// The sync folder from the registry (empty when none) and the program file's name.
LogbookLocation locateLogbookOnDevice(ce::HINSTANCE instance);

// The message that tells the user why the program cannot start at this location.
std::u16string_view locationFaultText(LocationFault fault);

}  // namespace odovo
