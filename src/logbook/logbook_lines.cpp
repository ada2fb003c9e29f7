#include "logbook/logbook_lines.h"

#include <algorithm>
#include <cstring>

#include "platform/files/files.h"

namespace odovo {

bool LogbookLines::next() {
    // One byte more than the buffer holds: a line that fills the buffer keeps its LF
    // there, which tells it from a longer one.
    ce::DWORD stored = 0;
    ce::DWORD lineBytes = 0;
    if (!ce::ReadFileLine(file_, buffer_, kLineBufferBytes + 1, &stored, &lineBytes)) {
        failed_ = true;
        return false;
    }
    if (lineBytes == 0) return false;
    const bool endsWithLineFeed = stored == lineBytes && buffer_[stored - 1] == '\n';
    const std::size_t bytes = endsWithLineFeed ? lineBytes - 1 : lineBytes;
    std::size_t end = 0;
    if (bytes > kLineBufferBytes) {
        end = kLineBufferBytes - 1;
    } else {
        end = bytes;
        if (end > 0 && buffer_[end - 1] == '\r') --end;
        // A line keeps at most what a line of the buffer and its CR can hold, whatever
        // its line end, so that a kept line reads back as itself.
        end = std::min(end, kLineBufferBytes - 1);
    }
    buffer_[end] = '\0';
    start_ = 0;
    if (!headerSeen_) {
        // A PC editor's byte-order mark would shift every column of the header. Every mark
        // goes: one left behind would begin the saved header line, and be skipped at the
        // next load.
        constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
        while (end - start_ >= 3 && std::memcmp(buffer_ + start_, kByteOrderMark, 3) == 0) start_ += 3;
    }
    const char* const text = buffer_ + start_;
    const std::size_t size = end - start_;
    // The text ends at its first zero byte.
    const void* zero = std::memchr(text, '\0', size);
    const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : size;

    ++line_.number;
    line_.bytes = std::string_view(text, size);
    line_.text = std::string_view(text, length);
    if (length < kShortestLine) {
        line_.kind = LineKind::Skipped;
    } else if (!headerSeen_) {
        headerSeen_ = true;
        line_.kind = LineKind::Header;
    } else {
        line_.kind = LineKind::Entry;
    }
    return true;
}

}  // namespace odovo
