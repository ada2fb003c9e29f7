#include "logbook/logbook_writer.h"

#include <string>

#include "logbook/entry_line.h"
#include "logbook/logbook_messages.h"
#include "platform/files/files.h"
#include "platform/text/fixed_text.h"
#include "platform/text/string_table.h"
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
        if (entry->keptLine) {
            if (!writeAll(file, entry->keptLine->data(), entry->keptLine->size())) return false;
            continue;
        }
        const std::size_t size = formatEntryLine(format, *entry, bytes);
        if (!writeAll(file, bytes, size)) {
            return false;
        }
    }
    return true;
}

// A failed rename changes nothing, so a temporary file that is gone after MoveFileExW
// failed was renamed, and only the sync after it failed.
bool renameHappened(const std::u16string& temporaryPath) {
    return ce::GetFileAttributesW(temporaryPath.c_str()) == ce::INVALID_FILE_ATTRIBUTES &&
           ce::GetLastError() == ce::ERROR_FILE_NOT_FOUND;
}

void showStoredNotSynced(LogbookPrompts& prompts) {
    ce::FixedText<300> text;
    ce::LoadStringW(nullptr, IDS_STORED_NOT_SYNCED, text.data(), static_cast<int>(text.capacity));
    prompts.showSaveNotSynced(text.view());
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
    // A temporary file is private to its owner until the rename gives it the logbook's mode.
    ce::HANDLE file = temporaryPath.empty()
                          ? ce::INVALID_HANDLE_VALUE
                          : ce::CreateFileW(temporaryPath.c_str(), ce::GENERIC_WRITE, 0, nullptr,
                                            ce::CREATE_NEW, ce::FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file == ce::INVALID_HANDLE_VALUE) {
        showAccessMessage(prompts, IDS_DATABASE_ACCESS_ERROR);
        return false;
    }
    // A flush that fails is not retried: what reached storage is unknown.
    bool stored = writeLogbook(file, state) && ce::FlushFileBuffers(file);
    stored = ce::CloseHandle(file) && stored;
    if (stored && ce::MoveFileExW(temporaryPath.c_str(), state.logbookPath.c_str(),
                                  ce::MOVEFILE_REPLACE_EXISTING | ce::MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    if (stored && renameHappened(temporaryPath)) {
        // Only the sync of the folder failed: the logbook holds the new content, but the
        // rename may not survive a power cut.
        showStoredNotSynced(prompts);
        return true;
    }
    ce::DeleteFileW(temporaryPath.c_str());
    showAccessMessage(prompts, IDS_DATABASE_ACCESS_ERROR);
    return false;
}

}  // namespace odovo
