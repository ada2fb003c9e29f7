// Index: openLogbook (which path to take), takeHeaderLine, readEntryLine, TrackedCheck (the consistency check and the peak
// consumption), LoadLogbook.
#include "logbook/logbook_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "logbook/day_number.h"
#include "logbook/entry_line.h"
#include "logbook/field_text.h"
#include "logbook/file_identity.h"
#include "logbook/first_run.h"
#include "logbook/logbook_messages.h"
#include "logbook/utf16_logbook.h"
#include "platform/files/files.h"
#include "platform/text/codepage.h"
#include "platform/text/format.h"
#include "platform/text/runtime.h"
#include "platform/text/string_table.h"
#include "app_resources/message_texts.h"

namespace odovo {

namespace {

enum class OpenResult { Opened, Missing, Inaccessible };

// Only a logbook that does not exist leads to the first run; one that exists but cannot
// be opened must never be replaced by a new, empty one.
OpenResult openLogbook(const char16_t* path, ce::HANDLE& file) {
    file = ce::CreateFileW(path, ce::GENERIC_READ, 0, nullptr, ce::OPEN_EXISTING,
                           ce::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != ce::INVALID_HANDLE_VALUE) {
        return OpenResult::Opened;
    }
    if (ce::GetFileAttributesW(path) == ce::INVALID_FILE_ATTRIBUTES) {
        const ce::DWORD error = ce::GetLastError();
        if (error == ce::ERROR_FILE_NOT_FOUND || error == ce::ERROR_PATH_NOT_FOUND) {
            return OpenResult::Missing;
        }
    }
    return OpenResult::Inaccessible;
}

// The header line: kept byte for byte for the writer, and its four texts taken out.
void takeHeaderLine(const char* line, std::size_t length, LogbookHeader& header) {
    // Room for the line end and the terminator; a longer hand-made line is cut.
    constexpr std::size_t kCapacity = decltype(LogbookHeader::headerLine)::capacity;
    const std::size_t kept = std::min(length, kCapacity - 3);
    char stored[kCapacity] = {};
    std::memcpy(stored, line, kept);
    std::memcpy(stored + kept, "\r\n", 2);
    header.headerLine.assign(stored);

    char16_t wide[kLineBufferBytes + 1] = {};
    stored[kept] = '\0';
    ce::mbstowcs(wide, stored, kLineBufferBytes);
    char16_t* context = nullptr;
    char16_t* token = ce::wcstok(wide + kFirstTokenColumn, kWideFieldDelimiters, &context);
    if (token == nullptr) return;
    header.distanceUnit.assign(token);
    if ((token = ce::wcstok(nullptr, kWideFieldDelimiters, &context)) == nullptr) return;
    header.currency.assign(token);
    if ((token = ce::wcstok(nullptr, kWideFieldDelimiters, &context)) == nullptr) return;
    header.volumeUnit.assign(token);
    if ((token = ce::wcstok(nullptr, kWideFieldDelimiters, &context)) == nullptr) return;
    header.trackedCategory.assign(token);
}

// The check of the odometer readings between successive tracked entries, and the
// largest interval consumption, for one load.
class TrackedCheck {
public:
    TrackedCheck(LogbookState& state, LogbookPrompts& prompts) : state_(state), prompts_(prompts) {}

    void check(LogEntry& entry) {
        std::uint32_t day = 0;
        const bool hasDay = days_.dayOf(entry.date, day);
        if (previous_ != nullptr) {
            // A date without a day number counts no days, and the next interval is
            // measured from the last date that had one, so the day total stays the span
            // of the convertible dates.
            if (hasDay && hasPreviousDay_) {
                entry.daysSincePrevious = static_cast<std::int32_t>(day - previousDay_);
            }
            const bool readingRises = previousOdometer_ < unsignedOdometer(entry);
            const bool dateFallsBack = hasDay && hasPreviousDay_ && day < previousDay_;
            if (!readingRises) {
                showDatabaseError(entry);
            } else if (dateFallsBack) {
                showDateFallsBack(entry);
            }
            if (dateFallsBack) {
                // Either entry may be the wrong one: no interval that touches them is trusted.
                previous_->doubtfulInterval = true;
                entry.doubtfulInterval = true;
                pendingPeak_ = 0.0f;
                doubtNext_ = true;
            } else if (doubtNext_) {
                entry.doubtfulInterval = true;
                doubtNext_ = false;
            }
            raisePeak(pendingPeak_);
            const float consumption = intervalConsumption(entry.volume, unsignedOdometer(entry) - previousOdometer_);
            // Held until the next tracked entry shows whether this one's date can be trusted.
            pendingPeak_ = entry.doubtfulInterval ? 0.0f : consumption;
        }
        previous_ = &entry;
        if (hasDay) {
            hasPreviousDay_ = true;
            previousDay_ = day;
            previousDate_ = entry.date;
        }
        previousOdometer_ = unsignedOdometer(entry);
    }

    // The last interval's consumption, once no entry follows to put it in doubt.
    void finish() { raisePeak(pendingPeak_); }

private:
    void raisePeak(float consumption) {
        // A fill-up saved twice gives an infinite consumption: as the peak it would halve
        // to a threshold that no interval ever passes, and the statistics would empty.
        if (std::isfinite(consumption) && state_.loadPeakConsumption < consumption) {
            state_.loadPeakConsumption = consumption;
        }
    }

    void showDatabaseError(const LogEntry& entry) {
        ce::FixedText<300> format;
        ce::LoadStringW(nullptr, IDS_DATABASE_ERROR_FORMAT, format.data(),
                        static_cast<int>(format.capacity));
        ce::FixedText<300> text;
        ce::swprintf(text, format.view(), entry.date.wYear, entry.date.wMonth, entry.date.wDay,
                     entry.odometer, entry.daysSincePrevious,
                     static_cast<std::int32_t>(previousOdometer_));
        prompts_.showDatabaseError(text.view());
    }

    void showDateFallsBack(const LogEntry& entry) {
        ce::FixedText<300> format;
        ce::LoadStringW(nullptr, IDS_DATE_FALLS_BACK_FORMAT, format.data(), static_cast<int>(format.capacity));
        ce::FixedText<300> text;
        ce::swprintf(text, format.view(), entry.date.wYear, entry.date.wMonth, entry.date.wDay, entry.odometer,
                     previousDate_.wYear, previousDate_.wMonth, previousDate_.wDay,
                     static_cast<std::int32_t>(previousOdometer_));
        prompts_.showDatabaseError(text.view());
    }

    LogbookState& state_;
    LogbookPrompts& prompts_;
    LogEntry* previous_ = nullptr;  // the last tracked entry, already in the list
    bool hasPreviousDay_ = false;
    std::uint32_t previousDay_ = 0;
    ce::SYSTEMTIME previousDate_{};  // of the last tracked entry whose date had a day number
    std::uint32_t previousOdometer_ = 0;
    float pendingPeak_ = 0.0f;  // the last interval's consumption, not yet in the peak
    bool doubtNext_ = false;    // the next interval begins at an entry in doubt
    DayNumbers days_;
};

// The entry lines that a save writes back as they were read, reported once per load.
class KeptLines {
public:
    void note(std::int32_t lineNumber) {
        if (count_++ == 0) first_ = lineNumber;
    }
    void report(LogbookPrompts& prompts) const {
        if (count_ == 0) return;
        ce::FixedText<300> format;
        ce::LoadStringW(nullptr, IDS_KEPT_LINES_FORMAT, format.data(), static_cast<int>(format.capacity));
        ce::FixedText<300> text;
        ce::swprintf(text, format.view(), count_, first_);
        prompts.showKeptLines(text.view());
    }

private:
    std::int32_t count_ = 0;
    std::int32_t first_ = 0;
};

// Marks a load under way for as long as it lives.
class LoadGuard {
public:
    explicit LoadGuard(LogbookState& state) : state_(state) { state_.loadInProgress = true; }
    ~LoadGuard() { state_.loadInProgress = false; }
    LoadGuard(const LoadGuard&) = delete;
    LoadGuard& operator=(const LoadGuard&) = delete;

private:
    LogbookState& state_;
};

// The identity of the file the load read: the hash of the bytes it read (taken while
// reading, else from reading the file whole once more), when the path still names the very
// file the load's handle named, unchanged; unknown otherwise, so that the next save reads
// the file again before it replaces it.
LogbookFileIdentity identityOfLoad(const LogbookFileIdentity& opened, const char16_t* path,
                                   std::optional<std::uint64_t> hashRead) {
    if (!opened.known) return {};
    FileReading now = hashRead ? describeFile(path) : identifyFile(path);
    if (now.look != FileLook::Found) return {};
    if (hashRead) now.identity.hash = *hashRead;
    LogbookFileIdentity loaded = opened;
    loaded.hash = now.identity.hash;
    return loaded == now.identity ? loaded : LogbookFileIdentity{};
}

enum class LinesRead { WithHeader, Headerless, Utf16LittleEndian, Utf16BigEndian };

// Reads the lines of an opened logbook file. A first line that begins with a UTF-16
// byte-order mark stops the reading at once: the file is to be read as that text.
// hashRead receives the hash of the file's bytes when the reading could take it.
LinesRead readLogbookLines(ce::HANDLE file, LogbookState& state, LogbookPrompts& prompts, LogbookLineObserver* lines,
                           std::optional<std::uint64_t>& hashRead) {
    hashRead.reset();
    state.loadPeakConsumption = 0.0f;
    state.logbook.clearKeepingRoom();
    TrackedCheck trackedCheck(state, prompts);
    LogbookLines reader(file);
    bool outOfMemory = false;
    bool headerSeen = false;
    const EntryLineFormat format = loadEntryLineFormat();
    KeptLines keptLines;

    while (reader.next()) {
        LogbookLine& line = reader.line();
        if (line.number == 1 && line.bytes.starts_with("\xFF\xFE")) return LinesRead::Utf16LittleEndian;
        if (line.number == 1 && line.bytes.starts_with("\xFE\xFF")) return LinesRead::Utf16BigEndian;
        if (line.kind == LineKind::Header) {
            headerSeen = true;
            takeHeaderLine(line.text.data(), line.text.size(), state.header);
        } else if (line.kind == LineKind::Entry) {
            LogEntry* const entry = state.logbook.allocateEntry();
            if (entry == nullptr) {
                outOfMemory = true;
                break;
            }
            const std::size_t length = line.text.size();
            // Nearly every line is one the writer made; only the others need the general
            // reading and the check that they write back as read.
            if (readWrittenEntryLine(line.text.data(), length, *entry)) {
                line.kind = LineKind::WrittenEntry;
            } else {
                // Tokenising cuts the line; the bytes are kept for a line the writer cannot
                // make, and given back for the observer.
                char original[kLineBufferBytes + 1];
                std::memcpy(original, line.text.data(), length + 1);
                readEntryLine(reader.text(), *entry);
                if (lines != nullptr) std::memcpy(reader.text(), original, length + 1);
                if (!writesBackAsRead(format, *entry)) {
                    entry->keptLine = std::make_shared<const std::string>(std::string(original, length) + "\r\n");
                    keptLines.note(line.number);
                }
            }
            if (isTracked(*entry, state.header)) {
                trackedCheck.check(*entry);
            }
            state.logbook.appendAllocated(entry);
        }
        if (lines != nullptr) lines->observe(line);
    }
    trackedCheck.finish();
    keptLines.report(prompts);

    if (outOfMemory || reader.failed()) {
        // The list holds only part of the file; saving it would lose the rest.
        state.logbookLocked = true;
        showAccessMessage(prompts, IDS_DATABASE_ACCESS_ERROR);
    }
    hashRead = reader.contentHash();
    return headerSeen ? LinesRead::WithHeader : LinesRead::Headerless;
}

}  // namespace

void LoadLogbook(LogbookState& state, LogbookPrompts& prompts, LogbookLineObserver* lines) {
    if (state.loadInProgress) {
        return;
    }
    LinesRead read = LinesRead::WithHeader;
    {
        LoadGuard guard(state);
        ce::HANDLE file = nullptr;
        switch (openLogbook(state.logbookPath.c_str(), file)) {
        case OpenResult::Missing:
            createFirstLogbook(state, prompts);
            return;
        case OpenResult::Inaccessible:
            state.logbookLocked = true;
            showAccessMessage(prompts, IDS_DATABASE_ACCESS_ERROR);
            return;
        case OpenResult::Opened:
            break;
        }
        LogbookFileIdentity opened;
        opened.known = describeOpenFile(file, opened);
        state.keepOriginalBeforeSave = false;
        std::optional<std::uint64_t> hashRead;
        read = readLogbookLines(file, state, prompts, lines, hashRead);
        ce::CloseHandle(file);
        // The old list's room that the new one did not take; a second reading below
        // starts from what this one used.
        state.logbook.releaseRoom();
        if (read == LinesRead::Utf16LittleEndian || read == LinesRead::Utf16BigEndian) {
            // Read as the text it is; the first save keeps the original beside it.
            const auto form = read == LinesRead::Utf16BigEndian ? LogbookTextForm::Utf16BigEndian
                                                                 : LogbookTextForm::Utf16LittleEndian;
            file = openUtf16AsCodePage(state.logbookPath.c_str(), form);
            if (file == ce::INVALID_HANDLE_VALUE) {
                state.logbookLocked = true;
                showAccessMessage(prompts, IDS_DATABASE_ACCESS_ERROR);
                return;
            }
            state.keepOriginalBeforeSave = true;
            read = readLogbookLines(file, state, prompts, lines, hashRead);
            ce::CloseHandle(file);
            state.logbook.releaseRoom();
            hashRead.reset();  // of the converted text, not of the file
        }
        state.fileSeen = state.logbookLocked ? LogbookFileIdentity{} : identityOfLoad(opened, state.logbookPath.c_str(), hashRead);
    }
    // A file without a header line (an empty one) holds no logbook yet: it gets its units
    // as a missing one does, and the header line replaces it.
    if (read == LinesRead::Headerless && !state.logbookLocked) replaceHeaderlessLogbook(state, prompts);
}

}  // namespace odovo
