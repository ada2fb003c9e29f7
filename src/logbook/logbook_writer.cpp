// Index: writeAll and writeLogbook (the bytes), replaceFile (the atomic replacement),
// keepOriginal (the copy of a file in another text form), SaveLogbook.
#include "logbook/logbook_writer.h"

#include <memory>
#include <string>

#include "logbook/entry_line.h"
#include "logbook/file_identity.h"
#include "logbook/logbook_messages.h"
#include "platform/files/files.h"
#include "platform/text/fixed_text.h"
#include "platform/text/format.h"
#include "platform/text/string_table.h"
#include "app_resources/message_texts.h"

namespace odovo {

namespace {

bool writeAll(ce::HANDLE file, const void* bytes, std::size_t size, ContentHash& hash) {
    const auto toWrite = static_cast<ce::DWORD>(size);
    ce::DWORD written = 0;
    hash.add(bytes, size);
    return ce::WriteFile(file, bytes, toWrite, &written, nullptr) && written == toWrite;
}

bool writeLogbook(ce::HANDLE file, const LogbookState& state, ContentHash& hash) {
    const auto& headerLine = state.header.headerLine;
    if (!writeAll(file, headerLine.c_str(), headerLine.size(), hash)) return false;
    const EntryLineFormat format = loadEntryLineFormat();
    char bytes[kEntryLineCapacity];
    for (const LogEntry* entry = state.logbook.head; entry != nullptr; entry = entry->next) {
        if (entry->keptLine) {
            if (!writeAll(file, entry->keptLine->data(), entry->keptLine->size(), hash)) return false;
            continue;
        }
        const std::size_t size = formatEntryLine(format, *entry, bytes);
        if (!writeAll(file, bytes, size, hash)) {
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

enum class Replaced { Stored, StoredNotSynced, Failed };

// Replaces the file at path with what write puts into a new file beside it, in one rename.
// The new file's identity, when it could be had, goes to written.
template <typename Write>
Replaced replaceFile(const char16_t* path, Write&& write, LogbookFileIdentity& written) {
    // The new content goes beside the file the path finally names, so that the rename
    // replaces it in one step, also through a symbolic link. The name is this program's
    // own; a leftover of an earlier program with its number is removed first and the file
    // made anew, never opened as it is: if the leftover were a symbolic link, writing
    // through it would change whatever it points at.
    const std::u16string temporaryPath = ce::TemporaryPathBeside(path);
    if (!temporaryPath.empty()) {
        ce::DeleteFileW(temporaryPath.c_str());
    }
    // A temporary file is private to its owner until the rename gives it the replaced mode.
    ce::HANDLE file = temporaryPath.empty()
                          ? ce::INVALID_HANDLE_VALUE
                          : ce::CreateFileW(temporaryPath.c_str(), ce::GENERIC_WRITE, 0, nullptr,
                                            ce::CREATE_NEW, ce::FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file == ce::INVALID_HANDLE_VALUE) return Replaced::Failed;
    // A flush that fails is not retried: what reached storage is unknown.
    bool stored = write(file) && ce::FlushFileBuffers(file);
    written.known = stored && describeOpenFile(file, written);
    stored = ce::CloseHandle(file) && stored;
    if (stored && ce::MoveFileExW(temporaryPath.c_str(), path, ce::MOVEFILE_REPLACE_EXISTING | ce::MOVEFILE_WRITE_THROUGH)) {
        return Replaced::Stored;
    }
    // Only the sync of the folder failed: the file holds the new content, but the rename
    // may not survive a power cut.
    if (stored && renameHappened(temporaryPath)) return Replaced::StoredNotSynced;
    ce::DeleteFileW(temporaryPath.c_str());
    written.known = false;
    return Replaced::Failed;
}

void showStoredNotSynced(LogbookPrompts& prompts) {
    ce::FixedText<300> text;
    ce::LoadStringW(nullptr, IDS_STORED_NOT_SYNCED, text.data(), static_cast<int>(text.capacity));
    prompts.showSaveNotSynced(text.view());
}

// The last component of a device path.
std::u16string_view fileNameOf(std::u16string_view path) {
    const std::size_t slash = path.find_last_of(u'\\');
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

// Copies the logbook file, as it is, beside it with ".utf16" appended, before a save
// rewrites it in the code page, and says so.
bool keepOriginal(LogbookState& state, LogbookPrompts& prompts) {
    const std::u16string copyPath = ce::PathBeside(state.logbookPath.view(), u".utf16");
    const ce::HANDLE original = copyPath.empty() ? ce::INVALID_HANDLE_VALUE
                                                 : ce::CreateFileW(state.logbookPath.c_str(), ce::GENERIC_READ, 0, nullptr,
                                                                   ce::OPEN_EXISTING, ce::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (original == ce::INVALID_HANDLE_VALUE) return false;
    const auto copy = [original](ce::HANDLE file) {
        constexpr ce::DWORD kChunk = 64 * 1024;
        const auto chunk = std::make_unique_for_overwrite<char[]>(kChunk);
        ContentHash unused;
        for (ce::DWORD got = 0;;) {
            if (!ce::ReadFile(original, chunk.get(), kChunk, &got, nullptr)) return false;
            if (got == 0) return true;
            if (!writeAll(file, chunk.get(), got, unused)) return false;
        }
    };
    LogbookFileIdentity written;
    const Replaced result = replaceFile(copyPath.c_str(), copy, written);
    ce::CloseHandle(original);
    if (result == Replaced::Failed) return false;
    state.keepOriginalBeforeSave = false;
    ce::FixedText<300> format;
    ce::LoadStringW(nullptr, IDS_ORIGINAL_KEPT_FORMAT, format.data(), static_cast<int>(format.capacity));
    ce::FixedText<300> text;
    const std::u16string name(fileNameOf(copyPath));
    ce::swprintf(text, format.view(), name.c_str());
    prompts.showOriginalKept(text.view());
    return true;
}

}  // namespace

bool SaveLogbook(LogbookState& state, LogbookPrompts& prompts) {
    if (state.loadInProgress) {
        return false;
    }
    // A logbook without its header line would take its first entry for the units.
    if (state.logbookLocked || state.header.headerLine.empty()) {
        showAccessMessage(prompts, IDS_DATABASE_ACCESS_ERROR);
        return false;
    }
    const WriterLockScope lock(state.writerLock, state.logbookPath.view(), state.writerName.view());
    if (lock.outcome() != WriterLock::Outcome::Held) {
        showLockRefusal(prompts, lock.outcome(), lock.lock().holder());
        return false;
    }
    if (state.keepOriginalBeforeSave && !keepOriginal(state, prompts)) {
        showAccessMessage(prompts, IDS_DATABASE_ACCESS_ERROR);
        return false;
    }
    ContentHash hash;
    LogbookFileIdentity written;
    const auto write = [&state, &hash](ce::HANDLE file) { return writeLogbook(file, state, hash); };
    const Replaced result = replaceFile(state.logbookPath.c_str(), write, written);
    if (result == Replaced::Failed) {
        showAccessMessage(prompts, IDS_DATABASE_ACCESS_ERROR);
        return false;
    }
    written.hash = hash.value();
    state.fileSeen = written;
    if (result == Replaced::StoredNotSynced) showStoredNotSynced(prompts);
    return true;
}

}  // namespace odovo
