// A logbook saved as UTF-16 text with a byte-order mark, as a PC editor's "Unicode" saves
// it: the load reads it as the text it is, in the code page the logbook is kept in.
#pragma once

#include "platform/types.h"

namespace odovo {

// Which byte comes first in each unit, by the byte-order mark.
enum class LogbookTextForm { Utf16LittleEndian, Utf16BigEndian };

// A handle that reads the file at path as code-page text, without its byte-order mark, or
// INVALID_HANDLE_VALUE when that cannot be made. The text lies in a file of this program
// beside the logbook that is gone already: nothing is left behind, whatever happens.
ce::HANDLE openUtf16AsCodePage(const char16_t* path, LogbookTextForm form);

}  // namespace odovo
