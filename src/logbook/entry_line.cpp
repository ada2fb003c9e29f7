#include "logbook/entry_line.h"

#include "platform/text/codepage.h"
#include "platform/text/format.h"
#include "platform/text/string_table.h"
#include "resources/string_table.h"

namespace odovo {

EntryLineFormat loadEntryLineFormat() {
    EntryLineFormat format;
    ce::LoadStringW(nullptr, IDS_ENTRY_FORMAT, format.data(), static_cast<int>(format.capacity));
    return format;
}

std::size_t formatEntryLine(const EntryLineFormat& format, const LogEntry& entry,
                            char (&bytes)[kEntryLineCapacity]) {
    ce::FixedText<kEntryLineCapacity> line;
    const int length = ce::swprintf(line, format.view(), entry.date.wYear, entry.date.wMonth,
                                    entry.date.wDay, entry.odometer, entry.price, entry.volume,
                                    entry.category);
    return ce::wcstombs(bytes, line.c_str(), static_cast<std::size_t>(length));
}

}  // namespace odovo
