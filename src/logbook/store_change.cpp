#include "logbook/store_change.h"

#include <string>

#include "logbook/entry_line.h"
#include "logbook/file_identity.h"
#include "logbook/logbook_messages.h"
#include "logbook/logbook_reader.h"
#include "logbook/logbook_writer.h"
#include "platform/text/fixed_text.h"
#include "platform/text/string_table.h"
#include "app_resources/message_texts.h"

namespace odovo {

namespace {

// The entry's line as a save writes it: equal lines are equal entries.
std::string lineOf(const LogEntry& entry, const EntryLineFormat& format) {
    if (entry.keptLine) return *entry.keptLine;
    char bytes[kEntryLineCapacity];
    return std::string(bytes, formatEntryLine(format, entry, bytes));
}

enum class FileState { Unchanged, Reread, Unusable };

// Under the lock: reads the logbook again when the file is no longer the one last read or
// written. A file that has gone is written anew from the list, as the list is all there is.
FileState takeOutsideChanges(LogbookState& state, LogbookPrompts& prompts) {
    const FileReading now = identifyFile(state.logbookPath.c_str());
    if (now.look == FileLook::Missing || (now.look == FileLook::Found && state.fileSeen.known && now.identity == state.fileSeen)) {
        return FileState::Unchanged;
    }
    LoadLogbook(state, prompts);
    if (state.logbookLocked || state.loadInProgress) return FileState::Unusable;
    ce::FixedText<300> text;
    ce::LoadStringW(nullptr, IDS_CHANGED_OUTSIDE, text.data(), static_cast<int>(text.capacity));
    prompts.showChangedOutside(text.view());
    return FileState::Reread;
}

// The lock for the whole change, or the message why not.
bool lockHeld(const WriterLockScope& lock, LogbookPrompts& prompts) {
    if (lock.outcome() == WriterLock::Outcome::Held) return true;
    showLockRefusal(prompts, lock.outcome(), lock.lock().holder());
    return false;
}

}  // namespace

std::optional<std::int32_t> storeNewEntry(LogbookState& state, LogbookPrompts& prompts,
                                          std::unique_ptr<LogEntry> entry) {
    if (state.loadInProgress) return std::nullopt;
    const WriterLockScope lock(state.writerLock, state.logbookPath.view(), state.writerName.view());
    if (!lockHeld(lock, prompts)) return std::nullopt;
    Logbook& logbook = state.logbook;
    LogEntry* previousSelection = logbook.selected;
    switch (takeOutsideChanges(state, prompts)) {
        case FileState::Unusable: return std::nullopt;
        case FileState::Reread: previousSelection = nullptr; break;
        case FileState::Unchanged: break;
    }
    LogEntry* const inserted = entry.get();
    const std::int32_t position = logbook.insertByOdometer(std::move(entry));
    logbook.selected = inserted;
    if (!SaveLogbook(state, prompts)) {
        // The save told the user; the list goes back to what the file holds.
        logbook.unlink(inserted);
        logbook.selected = previousSelection;
        return std::nullopt;
    }
    return position;
}

bool storeRemoval(LogbookState& state, LogbookPrompts& prompts, LogEntry* entry) {
    if (state.loadInProgress || entry == nullptr) return false;
    const WriterLockScope lock(state.writerLock, state.logbookPath.view(), state.writerName.view());
    if (!lockHeld(lock, prompts)) return false;
    const EntryLineFormat format = loadEntryLineFormat();
    const std::string line = lineOf(*entry, format);
    switch (takeOutsideChanges(state, prompts)) {
        case FileState::Unusable: return false;
        case FileState::Reread:
            entry = state.logbook.head;
            while (entry != nullptr && lineOf(*entry, format) != line) entry = entry->next;
            // Removed outside already: the file holds what the user asked for.
            if (entry == nullptr) return true;
            break;
        case FileState::Unchanged: break;
    }
    state.logbook.unlink(entry);
    return SaveLogbook(state, prompts);
}

}  // namespace odovo
