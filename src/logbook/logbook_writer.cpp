// Index: writeAll, ChunkedOutput and writeLogbook (the bytes), replaceFile (the atomic replacement),
// keepOriginal (the copy of a file in another text form), SaveLogbook.
#include "logbook/logbook_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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

// The bytes of a save gathered into chunks, so that a chunk, not a line, costs a WriteFile
// and a step of the hash. Every chunk but the last has exactly kChunk bytes, so that each
// write begins at a multiple of kChunk: the host's page cache then takes a chunk in a few
// large pieces, which the sync and the rename handle much faster than many small ones. A
// chunk is larger than the file services' own buffer, so it reaches the file without
// another copy. Once a write has failed nothing more is written.
class ChunkedOutput {
public:
    static constexpr std::size_t kChunk = 256 * 1024;
    static constexpr std::size_t kMostReserved = kEntryLineCapacity;
    static constexpr std::uint64_t kWriteBackSpan = 4 * kChunk;

    ChunkedOutput(ce::HANDLE file, ContentHash& hash)
        : file_(file), hash_(hash), chunk_(std::make_unique_for_overwrite<char[]>(kChunk + kMostReserved)) {}

    // Room for at most kMostReserved bytes; commit says how many of them were filled.
    char* reserve() { return chunk_.get() + used_; }
    void commit(std::size_t size) {
        used_ += size;
        if (used_ >= kChunk) writeChunk();
    }

    void append(const char* bytes, std::size_t size) {
        while (size > 0) {
            const std::size_t taken = std::min(size, kChunk - used_);
            std::memcpy(chunk_.get() + used_, bytes, taken);
            bytes += taken;
            size -= taken;
            commit(taken);
        }
    }

    bool sound() const { return sound_; }
    // Writes what is left; true when every byte was written.
    bool finish() {
        if (used_ != 0) sound_ = sound_ && writeAll(file_, chunk_.get(), used_, hash_);
        used_ = 0;
        return sound_;
    }

private:
    // Writes the first kChunk bytes; what lies past them begins the next chunk.
    // The write-back of every kWriteBackSpan bytes starts once they are written, so that
    // the device writes them while the next are formatted and the flush at the end waits
    // for the last ones alone. A span of several chunks keeps the device's requests few:
    // where storage is throttled by its requests, one per chunk costs more than it hides.
    // It is a hint: the flush still syncs every byte and reports any failure.
    void writeChunk() {
        sound_ = sound_ && writeAll(file_, chunk_.get(), kChunk, hash_);
        written_ += kChunk;
        if (sound_ && written_ - writtenBack_ >= kWriteBackSpan) {
            ce::BeginWriteBack(file_, writtenBack_, written_ - writtenBack_);
            writtenBack_ = written_;
        }
        used_ -= kChunk;
        std::memcpy(chunk_.get(), chunk_.get() + kChunk, used_);
    }

    ce::HANDLE file_;
    ContentHash& hash_;
    std::unique_ptr<char[]> chunk_;
    std::size_t used_ = 0;  // below kChunk between calls
    std::uint64_t written_ = 0;      // the bytes of the full chunks written
    std::uint64_t writtenBack_ = 0;  // the bytes whose write-back has started
    bool sound_ = true;
};

bool writeLogbook(ce::HANDLE file, const LogbookState& state, ContentHash& hash) {
    ChunkedOutput out(file, hash);
    out.append(state.header.headerLine.data(), state.header.headerLine.size());
    const EntryLineFormat format = loadEntryLineFormat();
    EntryLineFormatter formatter(format);
    for (const LogEntry* entry = state.logbook.head; entry != nullptr && out.sound(); entry = entry->next) {
        if (entry->keptLine) {
            out.append(entry->keptLine->data(), entry->keptLine->size());
        } else {
            out.commit(formatter.format(*entry, out.reserve()));
        }
    }
    return out.finish();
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
    if (std::vector<std::u16string> removed = state.writerLock.takeLeftoversRemoved(); !removed.empty()) {
        prompts.noteLeftoversRemoved(removed);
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
