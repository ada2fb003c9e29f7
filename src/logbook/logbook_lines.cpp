#include "logbook/logbook_lines.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/files/files.h"

namespace odovo {

namespace {

constexpr ce::DWORD kChunkBytes = 64 * 1024;

// Where the first zero byte is, or size when there is none: eight bytes at a time, as a
// line is too short for a library call to pay.
std::size_t firstZero(const char* bytes, std::size_t size) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, 8);
        if (((word - kOnes) & ~word & kHighs) != 0) break;
    }
    while (at < size && bytes[at] != '\0') ++at;
    return at;
}

}  // namespace

LogbookLines::LogbookLines(ce::HANDLE file) : file_(file), chunk_(std::make_unique_for_overwrite<char[]>(kChunkBytes)) {}

// The next part of the file; false at its end or at a failed read.
bool LogbookLines::refill() {
    ce::DWORD got = 0;
    if (!ce::ReadFile(file_, chunk_.get(), kChunkBytes, &got, nullptr)) {
        failed_ = true;
        return false;
    }
    hash_.add(chunk_.get(), got);
    next_ = chunk_.get();
    end_ = next_ + got;
    nextLineFeed_ = nextReturn_ = nullptr;
    return got > 0;
}

// Where the next c lies at or after next_ in the chunk, or end_: a chunk is searched once
// for each, however many lines it holds.
char* LogbookLines::nextOf(char c, char*& cached) {
    if (cached == nullptr || cached < next_) {
        auto* const found = static_cast<char*>(std::memchr(next_, c, static_cast<std::size_t>(end_ - next_)));
        cached = found != nullptr ? found : end_;
    }
    return cached;
}

// The bytes up to and including the next line end, or up to the end of the file: where the
// chunk holds them whole, they stay in place; a line across chunks keeps its first bytes in split_.
bool LogbookLines::take(Taken& taken) {
    constexpr std::size_t kKept = kLineBufferBytes + 1;
    std::size_t carried = 0;
    std::size_t lineBytes = 0;
    for (;;) {
        if (next_ == end_ && !refill()) {
            if (failed_) return false;
            if (lineBytes == 0) {
                atEnd_ = true;
                return false;
            }
            taken = {split_, carried, lineBytes, 0};
            return true;
        }
        // The LF of a CR LF whose CR ended the last chunk.
        if (std::exchange(afterReturn_, false) && *next_ == '\n') {
            ++next_;
            continue;
        }
        char* const stop = std::min(nextOf('\n', nextLineFeed_), nextOf('\r', nextReturn_));
        const bool ended = stop != end_;
        std::size_t n = static_cast<std::size_t>(stop - next_) + (ended ? 1 : 0);
        std::size_t endBytes = ended ? 1 : 0;
        if (ended && *stop == '\r') {
            if (stop + 1 == end_) {
                afterReturn_ = true;
            } else if (stop[1] == '\n') {
                ++n;
                endBytes = 2;
            }
        }
        if (lineBytes == 0 && ended) {
            taken = {next_, std::min(n, kKept), n, endBytes};
            next_ += n;
            return true;
        }
        const std::size_t kept = std::min(n, kKept - carried);
        std::memcpy(split_ + carried, next_, kept);
        carried += kept;
        lineBytes += n;
        next_ += n;
        if (ended) {
            taken = {split_, carried, lineBytes, endBytes};
            return true;
        }
    }
}

void LogbookLines::classify(Taken taken) {
    char* const bytes = taken.bytes;
    // A line keeps at most what a line of the buffer and its CR can hold, whatever its
    // line end, so that a kept line reads back as itself.
    const std::size_t end = std::min(taken.lineBytes - taken.endBytes, kLineBufferBytes - 1);
    bytes[end] = '\0';
    std::size_t start = 0;
    if (!headerSeen_) {
        // A PC editor's byte-order mark would shift every column of the header. Every mark
        // goes: one left behind would begin the saved header line, and be skipped at the
        // next load.
        constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
        while (end - start >= 3 && std::memcmp(bytes + start, kByteOrderMark, 3) == 0) start += 3;
    }
    text_ = bytes + start;
    const std::size_t kept = end - start;
    // The text ends at its first zero byte.
    const std::size_t length = firstZero(text_, kept);

    ++line_.number;
    line_.bytes = std::string_view(text_, kept);
    line_.text = std::string_view(text_, length);
    if (length < kShortestLine) {
        line_.kind = LineKind::Skipped;
    } else if (!headerSeen_) {
        headerSeen_ = true;
        line_.kind = LineKind::Header;
    } else {
        line_.kind = LineKind::Entry;
    }
}

bool LogbookLines::next() {
    Taken taken{};
    if (!take(taken)) return false;
    classify(taken);
    return true;
}

std::optional<std::uint64_t> LogbookLines::contentHash() const {
    if (!atEnd_ || failed_) return std::nullopt;
    return hash_.value();
}

}  // namespace odovo
