// The conversions between 8-bit text in the device's code page (1252) and UTF-16, used in
// both directions so that files stay compatible with the device's. "€" is byte 0x80; a
// character that the code page cannot hold becomes "?", and a surrogate pair (one
// character) becomes a single "?". The five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) read as U+0081, U+008D, ... and write back as the same bytes, so
// every byte survives a round trip. The conversions are one byte per character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ce {

// Converts the terminated UTF-16 text src. Writes at most maxBytes bytes into dst and
// adds a terminator only when it fits within maxBytes. Returns the number of bytes
// written, without the terminator. With dst null, returns the bytes the whole text needs.
std::size_t wcstombs(char* dst, const char16_t* src, std::size_t maxBytes);
// Converts the terminated 8-bit text src. Writes at most maxUnits UTF-16 units into dst
// and adds a terminator only when it fits. Returns the number of units written (with dst
// null, the units the whole text needs).
std::size_t mbstowcs(char16_t* dst, const char* src, std::size_t maxUnits);

// Whole-string conveniences for host-side code (the report tool, tests).
std::string toCodePage(std::u16string_view text);
std::u16string fromCodePage(std::string_view bytes);

}  // namespace ce
