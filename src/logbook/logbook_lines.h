// The lines of a logbook file as the load takes them: which one is the header, which are
// entries, and which are skipped. Whoever else looks at the file's lines (the report's
// line check) is told them by the load itself, so the two can never disagree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "logbook/file_identity.h"
#include "platform/types.h"

namespace odovo {

// The reader's line buffer holds every line the writer produces: a header line of up to
// 100 characters and an entry line of up to 299 bytes with its CR LF. Of a longer line the
// first 299 bytes are kept and the rest up to its LF is dropped.
inline constexpr std::size_t kLineBufferBytes = 300;
// Lines of fewer characters (line end cut) are ignored wherever they stand.
inline constexpr std::size_t kShortestLine = 18;

enum class LineKind {
    Skipped,       // shorter than kShortestLine
    Header,        // the first line that counts, its byte-order marks dropped
    Entry,         // read by the general reader
    WrittenEntry,  // in the very form the writer gives it: its fields are sound numbers
};

struct LogbookLine {
    std::int32_t number = 0;  // 1-based, every line counted
    LineKind kind = LineKind::Skipped;
    std::string_view bytes;   // what the buffer kept, without line end and byte-order marks
    std::string_view text;    // what the load reads: bytes up to the first zero byte
};

// Told every line of one load, in order. The load calls it only when one is given, so a
// load without one pays nothing.
class LogbookLineObserver {
public:
    virtual ~LogbookLineObserver() = default;
    virtual void observe(const LogbookLine& line) = 0;
};

// Takes the file's lines from chunks of it read whole, so that a line costs no call and
// no copy and the file's hash is taken of the very bytes read, a chunk at a time. CR LF,
// LF alone and CR alone each end a line, mixed in one file too, so that a file edited on
// a PC with bare LF line ends, or saved on an old Mac with bare CRs, keeps its lines and
// every character. A last line without a line end is read as a line.
// Before the header every UTF-8 byte-order mark is dropped ahead of the length check, so
// that the header saved reads back as the header.
class LogbookLines {
public:
    explicit LogbookLines(ce::HANDLE file);

    // Reads the next line; false at the end of the file or at a failed read, and failed()
    // tells which. A failed read drops the bytes after the last LF.
    bool next();
    bool failed() const { return failed_; }

    // The last line read; its text is terminated in place and valid until the next call.
    // Skipped, Header or Entry: telling a written entry apart is the entry reader's part.
    // The load marks a written entry in it before passing it on.
    LogbookLine& line() { return line_; }
    // The text, writable: the general entry reader tokenises it in place.
    char* text() { return text_; }
    // The hash of every byte of the file, once the reading has reached its end without a
    // failure; none before.
    std::optional<std::uint64_t> contentHash() const;

private:
    // A line's first bytes: those kLineBufferBytes + 1 of them that a line buffer keeps.
    struct Taken {
        char* bytes;
        std::size_t stored;     // what bytes holds
        std::size_t lineBytes;  // what the line held, its line end included
        std::size_t endBytes;   // of lineBytes, its line end's: 0 at the end of the file, 1 or 2
    };
    bool take(Taken& taken);
    char* nextOf(char c, char*& cached);
    bool refill();
    void classify(Taken taken);

    ce::HANDLE file_;
    std::unique_ptr<char[]> chunk_;           // a part of the file, and room for a terminator
    char* next_ = nullptr;                    // the chunk's bytes not yet taken
    char* end_ = nullptr;
    char* nextLineFeed_ = nullptr;            // the chunk's next LF and CR, or end_; null: not searched
    char* nextReturn_ = nullptr;
    bool afterReturn_ = false;                // the last line ended with a CR at its chunk's end
    char split_[kLineBufferBytes + 2] = {};   // a line across two chunks, and its terminator
    char* text_ = nullptr;                    // the last line's text
    LogbookLine line_;
    bool headerSeen_ = false;
    bool failed_ = false;
    bool atEnd_ = false;
    ContentHash hash_;
};

}  // namespace odovo
