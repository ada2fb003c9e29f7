// The reader as it was before it took its lines from the handle's buffer: one ReadFile
// of one byte per call, every line tokenised and its write-back checked by formatting.
// Kept as the reference that the reader must match, entry for entry and bit
// for bit.
#include "byte_reader.h"

#include "logbook/logbook_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "logbook/day_number.h"
#include "logbook/entry_line.h"
#include "logbook/first_run.h"
#include "logbook/logbook_messages.h"
#include "platform/files/files.h"
#include "platform/text/codepage.h"
#include "platform/text/format.h"
#include "platform/text/runtime.h"
#include "platform/text/string_table.h"
#include "app_resources/message_texts.h"

namespace odovo::testing {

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

// Reads the file one byte per ReadFile and collects the bytes of one line. CR LF, LF
// alone and CR alone each end it, so that a file edited on a PC with bare LF line ends,
// or saved on an old Mac with bare CRs, keeps every character. A last line without a line
// end is read as a line.
// Bytes beyond the
// buffer are dropped until the LF comes. The buffer is not cleared between lines: every
// line is terminated, and nothing reads past its terminator.
class LineReader {
public:
    explicit LineReader(ce::HANDLE file) : file_(file) {}

    // Reads the next line; false at the end of the file or at a failed read, and failed()
    // tells which. A failed read drops the bytes after the last LF. line() is valid until
    // the next call.
    bool readLine() {
        // Locals, which stay in registers across the reads; the members would be reloaded
        // after every byte stored, as a byte store may alias them.
        const ce::HANDLE file = file_;
        std::size_t length = 0;
        bool sawZero = false;
        char byte = 0;
        ce::DWORD read = 0;
        bool readOk = false;
        // The LF of a CR LF, whose CR ended the last line.
        bool afterReturn = std::exchange(afterReturn_, false);
        while ((readOk = ce::ReadFile(file, &byte, 1, &read, nullptr)) && read == 1) {
            // CR, LF and the zero byte all lie below 0x0E: one test keeps the ordinary
            // bytes off their paths.
            if (static_cast<unsigned char>(byte) <= '\r') {
                if (byte == '\n' && std::exchange(afterReturn, false)) continue;
                if (byte == '\n' || byte == '\r') {
                    afterReturn_ = byte == '\r';
                    finishLine(length, sawZero);
                    return true;
                }
                if (byte == '\0') sawZero = true;
            }
            afterReturn = false;
            if (length < kLineBufferBytes) {
                buffer_[length++] = byte;
            } else {
                overflowed_ = true;
            }
        }
        failed_ = !readOk;
        if (failed_ || length == 0) {
            return false;
        }
        finishLine(length, sawZero);
        return true;
    }
    bool failed() const { return failed_; }
    // The line's text, up to its first zero byte.
    char* line() { return buffer_; }
    std::size_t lineLength() const { return textLength_; }

private:
    void finishLine(std::size_t length, bool sawZero) {
        std::size_t end = length;
        if (overflowed_) end = kLineBufferBytes - 1;
        // A line keeps at most what a line of the buffer and its CR can hold, whatever
        // its line end, so that a kept line reads back as itself.
        end = std::min(end, kLineBufferBytes - 1);
        buffer_[end] = '\0';
        overflowed_ = false;
        // The text ends at its first zero byte; only a line that holds one needs the search.
        textLength_ = sawZero ? std::strlen(buffer_) : end;
    }

    ce::HANDLE file_;
    char buffer_[kLineBufferBytes + 1] = {};  // the extra byte keeps a full buffer terminated
    std::size_t textLength_ = 0;              // of the last line read
    bool overflowed_ = false;                 // bytes of the current line were dropped
    bool failed_ = false;                     // the last read failed
    bool afterReturn_ = false;                // the last line ended with a CR
};

constexpr char16_t kWideDelimiters[] = u";,\t ";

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
    char16_t* token = ce::wcstok(wide + kFirstTokenColumn, kWideDelimiters, &context);
    if (token == nullptr) return;
    header.distanceUnit.assign(token);
    if ((token = ce::wcstok(nullptr, kWideDelimiters, &context)) == nullptr) return;
    header.currency.assign(token);
    if ((token = ce::wcstok(nullptr, kWideDelimiters, &context)) == nullptr) return;
    header.volumeUnit.assign(token);
    if ((token = ce::wcstok(nullptr, kWideDelimiters, &context)) == nullptr) return;
    header.trackedCategory.assign(token);
}

// The check of the odometer readings between successive tracked entries, and the
// largest interval consumption, for one load.
class TrackedCheck {
public:
    TrackedCheck(LogbookState& state, LogbookPrompts& prompts) : state_(state), prompts_(prompts) {}

    void check(LogEntry& entry) {
        const std::optional<std::uint32_t> day = dayNumber(entry.date);
        bool fallsBack = false;
        if (hasPrevious_) {
            // A date without a day number counts no days, and the next interval is
            // measured from the last date that had one, so the day total stays the span
            // of the convertible dates.
            if (day && hasPreviousDay_) {
                entry.daysSincePrevious = static_cast<std::int32_t>(*day - previousDay_);
                fallsBack = *day < previousDay_;
            }
            if (previousOdometer_ >= unsignedOdometer(entry)) {
                showDatabaseError(entry);
            } else if (fallsBack) {
                showDateFallsBack(entry);
            }
        }
        tracked_.push_back({&entry, fallsBack});
        hasPrevious_ = true;
        if (day) {
            hasPreviousDay_ = true;
            previousDay_ = *day;
            previousDate_ = entry.date;
        }
        previousOdometer_ = unsignedOdometer(entry);
    }

    // Once every entry is read: an entry whose date falls before the one before it puts the
    // intervals ending at that one, at itself and at the next in doubt; the peak is the
    // largest finite consumption of the others.
    void finish() {
        for (std::size_t i = 0; i < tracked_.size(); ++i) {
            if (!tracked_[i].fallsBack) continue;
            for (std::size_t j = i - 1; j <= i + 1 && j < tracked_.size(); ++j) tracked_[j].entry->doubtfulInterval = true;
        }
        for (std::size_t i = 1; i < tracked_.size(); ++i) {
            const LogEntry& entry = *tracked_[i].entry;
            if (entry.doubtfulInterval) continue;
            const float distance = static_cast<float>(unsignedOdometer(entry) - unsignedOdometer(*tracked_[i - 1].entry));
            const float consumption = (entry.volume * 100) / distance;
            if (std::isfinite(consumption) && state_.loadPeakConsumption < consumption) {
                state_.loadPeakConsumption = consumption;
            }
        }
    }

private:
    struct Tracked {
        LogEntry* entry;
        bool fallsBack;
    };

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
    bool hasPrevious_ = false;
    bool hasPreviousDay_ = false;
    std::uint32_t previousDay_ = 0;
    ce::SYSTEMTIME previousDate_{};
    std::uint32_t previousOdometer_ = 0;
    std::vector<Tracked> tracked_;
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

}  // namespace

namespace {

// The lines of the load; false when no header line came.
bool readLines(LogbookState& state, LogbookPrompts& prompts) {
    LoadGuard guard(state);

    ce::HANDLE file = nullptr;
    switch (openLogbook(state.logbookPath.c_str(), file)) {
    case OpenResult::Missing:
        createFirstLogbook(state, prompts);
        return true;
    case OpenResult::Inaccessible:
        state.logbookLocked = true;
        showAccessMessage(prompts, IDS_DATABASE_ACCESS_ERROR);
        return true;
    case OpenResult::Opened:
        break;
    }

    state.loadPeakConsumption = 0.0f;
    state.logbook.clear();
    bool headerSeen = false;
    TrackedCheck trackedCheck(state, prompts);
    LineReader reader(file);
    bool outOfMemory = false;
    const EntryLineFormat format = loadEntryLineFormat();
    KeptLines keptLines;
    std::int32_t lineNumber = 0;

    while (reader.readLine()) {
        ++lineNumber;
        std::size_t length = reader.lineLength();
        if (!headerSeen) {
            // A PC editor's UTF-8 byte-order mark would shift every column of the header. It
            // goes before the length counts, so that the header saved reads back as the header.
            constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
            // Every mark: one left behind would begin the saved header line, and be
            // skipped at the next load.
            while (length >= 3 && std::memcmp(reader.line(), kByteOrderMark, 3) == 0) {
                std::memmove(reader.line(), reader.line() + 3, length - 2);  // with the terminator
                length -= 3;
            }
            if (length < kShortestLine) {
                continue;
            }
            headerSeen = true;
            takeHeaderLine(reader.line(), length, state.header);
            continue;
        }
        if (length < kShortestLine) {
            continue;
        }
        std::unique_ptr<LogEntry> entry(new (std::nothrow) LogEntry{});
        if (!entry) {
            outOfMemory = true;
            break;
        }
        // Tokenising cuts the line; the bytes are kept for a line the writer cannot make.
        char original[kLineBufferBytes + 1];
        std::memcpy(original, reader.line(), length + 1);
        readEntryLine(reader.line(), *entry);
        if (!writesBackAsRead(format, *entry)) {
            entry->keptLine = std::make_shared<const std::string>(std::string(original, length) + "\r\n");
            keptLines.note(lineNumber);
        }
        if (isTracked(*entry, state.header)) {
            trackedCheck.check(*entry);
        }
        state.logbook.append(std::move(entry));
    }
    ce::CloseHandle(file);
    trackedCheck.finish();
    keptLines.report(prompts);

    if (outOfMemory || reader.failed()) {
        // The list holds only part of the file; saving it would lose the rest.
        state.logbookLocked = true;
        showAccessMessage(prompts, IDS_DATABASE_ACCESS_ERROR);
    }
    return headerSeen;
}

}  // namespace

void LoadLogbookByteByByte(LogbookState& state, LogbookPrompts& prompts) {
    if (state.loadInProgress) {
        return;
    }
    // A file without a header line holds no logbook yet.
    if (!readLines(state, prompts) && !state.logbookLocked) replaceHeaderlessLogbook(state, prompts);
}

}  // namespace odovo::testing
