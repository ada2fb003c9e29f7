#include "logbook/entry_line.h"

#include <cstring>

#include "platform/text/codepage.h"
#include "platform/text/format.h"
#include "platform/text/runtime.h"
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

void readEntryLine(char* line, LogEntry& entry) {
    constexpr char kDelimiters[] = ";,\t ";
    entry.date.wDay = static_cast<ce::WORD>(ce::atoi(line + 8));
    entry.date.wMonth = static_cast<ce::WORD>(ce::atoi(line + 5));
    entry.date.wYear = static_cast<ce::WORD>(ce::atoi(line));

    char* context = nullptr;
    const char* token = ce::strtok(line + kFirstTokenColumn, kDelimiters, &context);
    if (token == nullptr) return;
    entry.odometer = ce::atoi(token);
    if ((token = ce::strtok(nullptr, kDelimiters, &context)) == nullptr) return;
    entry.price = static_cast<float>(ce::atof(token));
    if ((token = ce::strtok(nullptr, kDelimiters, &context)) == nullptr) return;
    entry.volume = static_cast<float>(ce::atof(token));
    if ((token = ce::strtok(nullptr, kDelimiters, &context)) == nullptr) return;
    // A longer category keeps its first 39 characters.
    ce::mbstowcs(entry.category.data(), token, entry.category.capacity - 1);
}

bool writesBackAsRead(const EntryLineFormat& format, const LogEntry& entry) {
    char written[kEntryLineCapacity] = {};
    const std::size_t size = formatEntryLine(format, entry, written);
    // The line as the reader sees it: without its CR LF.
    if (size < 2) return false;
    char line[kEntryLineCapacity + 1] = {};
    std::memcpy(line, written, size - 2);
    LogEntry again{};
    readEntryLine(line, again);
    if (again.date.wYear != entry.date.wYear || again.date.wMonth != entry.date.wMonth ||
        again.date.wDay != entry.date.wDay || again.odometer != entry.odometer ||
        again.category.view() != entry.category.view()) {
        return false;
    }
    char rewritten[kEntryLineCapacity] = {};
    return formatEntryLine(format, again, rewritten) == size && std::memcmp(rewritten, written, size) == 0;
}

}  // namespace odovo
