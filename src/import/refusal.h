// Why an import stops: a row that cannot be read, named by its line in the export, with
// the tools' one refusal.
#pragma once

#include <string>
#include <string_view>

#include "host_logbook/refusal.h"

namespace odovo::import {

using host_logbook::Refusal;

// A cell of the export as a refusal shows it: in quotes, on one line (line ends and other
// control characters as \n, \r, \t or \xNN), and cut after 60 bytes.
inline std::string quotedCell(std::string_view cell) {
    constexpr std::size_t kMost = 60;
    std::string out = "\"";
    std::size_t i = 0;
    for (; i < cell.size() && i < kMost; ++i) {
        const auto c = static_cast<unsigned char>(cell[i]);
        static constexpr char kHex[] = "0123456789abcdef";
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7f) out += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
        else out += static_cast<char>(c);
    }
    // Never end inside a UTF-8 sequence: finish the character that was begun.
    for (; i < cell.size() && (static_cast<unsigned char>(cell[i]) & 0xC0) == 0x80; ++i) out += cell[i];
    return out + (i < cell.size() ? "...\"" : "\"");
}

}  // namespace odovo::import
