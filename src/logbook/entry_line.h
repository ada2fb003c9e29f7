// The text of one entry line of the logbook file.
#pragma once

#include <cstddef>

#include "logbook/log_entry.h"
#include "platform/text/fixed_text.h"

namespace odovo {

// Each line is formatted into 300 UTF-16 units and converted into 300 bytes.
inline constexpr std::size_t kEntryLineCapacity = 300;
using EntryLineFormat = ce::FixedText<kEntryLineCapacity>;

// The entry format from the string table.
EntryLineFormat loadEntryLineFormat();

// Formats entry with format into bytes (the device's code page, CR LF, no terminator
// counted) and returns the number of bytes.
std::size_t formatEntryLine(const EntryLineFormat& format, const LogEntry& entry,
                            char (&bytes)[kEntryLineCapacity]);

}  // namespace odovo
