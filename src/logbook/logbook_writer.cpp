#include "logbook/logbook_writer.h"

#include <string>

#include "logbook/entry_line.h"
#include "logbook/logbook_messages.h"
#include "platform/files/files.h"
#include "resources/string_table.h"

namespace odovo {

namespace {

bool writeAll(ce::HANDLE file, const void* bytes, std::size_t size) {
    const auto toWrite = static_cast<ce::DWORD>(size);
    ce::DWORD written = 0;
    return ce::WriteFile(file, bytes, toWrite, &written, nullptr) && written == toWrite;
}

bool writeLogbook(ce::HANDLE file, const LogbookState& state) {
    const auto& headerLine = state.header.headerLine;
    if (!headerLine.empty() && !writeAll(file, headerLine.c_str(), headerLine.size())) {
        return false;
    }
    const EntryLineFormat format = loadEntryLineFormat();
    char bytes[kEntryLineCapacity];
    for (const LogEntry* entry = state.logbook.head; entry != nullptr; entry = entry->next) {
        const std::size_t size = formatEntryLine(format, *entry, bytes);
        if (!writeAll(file, bytes, size)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool SaveLogbook(LogbookState& state, LogbookPrompts& prompts) {
    if (state.loadInProgress) {
        return false;
    }
    if (state.logbookLocked) {
        showAccessMessage(prompts, IDS_DATABASE_ACCESS_ERROR);
        return false;
    }
    // The new content goes beside the file the path finally names, so that the rename
    // replaces it in one step, also through a symbolic link.
    const std::u16string temporaryPath = ce::TemporaryPathBeside(state.logbookPath.view());
    // A leftover from an interrupted save is removed first and the file made anew, never
    // opened as it is: if the leftover were a symbolic link, writing through it would
    // change whatever it points at.
    if (!temporaryPath.empty()) {
        ce::DeleteFileW(temporaryPath.c_str());
    }
    ce::HANDLE file = temporaryPath.empty()
                          ? ce::INVALID_HANDLE_VALUE
                          : ce::CreateFileW(temporaryPath.c_str(), ce::GENERIC_WRITE, 0, nullptr,
                                            ce::CREATE_NEW, ce::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == ce::INVALID_HANDLE_VALUE) {
        showAccessMessage(prompts, IDS_DATABASE_ACCESS_ERROR);
        return false;
    }
    // A flush that fails is not retried: what reached storage is unknown.
    bool stored = writeLogbook(file, state) && ce::FlushFileBuffers(file);
    stored = ce::CloseHandle(file) && stored;
    stored = stored && ce::MoveFileExW(temporaryPath.c_str(), state.logbookPath.c_str(),
                                       ce::MOVEFILE_REPLACE_EXISTING | ce::MOVEFILE_WRITE_THROUGH);
    if (!stored) {
        ce::DeleteFileW(temporaryPath.c_str());
        showAccessMessage(prompts, IDS_DATABASE_ACCESS_ERROR);
        return false;
    }
    return true;
}

}  // namespace odovo
