/*
 * Collects formatted rows in one string and hands it to the output when a row ends past the limit,
 * and once more on destruction, so the output must outlive the buffer.
 */
#include "report/row_buffer.h"

#include <cmath>

namespace odovo::report {

// The extra 1024 bytes let a row cross the limit before endRow flushes, usually without the string
// growing.
RowBuffer::RowBuffer(Output& out) : out_(out) { text_.reserve(kFlushBytes + 1024); }

RowBuffer::~RowBuffer() { flush(); }

void RowBuffer::flush() {
    if (!text_.empty()) out_.write(text_);
    text_.clear();
}

void RowBuffer::padded(unsigned value, int width) {
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // 7 with a width of 3 gives 007; a longer number is never cut.
    for (auto n = static_cast<int>(end - digits); n < width; ++n) text_ += '0';
    append(digits, end);
}

void RowBuffer::twoDecimals(float value) {
    char digits[64];
    append(digits, std::to_chars(digits, digits + sizeof digits, static_cast<double>(value), std::chars_format::fixed, 2)
                       .ptr);
}

void RowBuffer::shortest(float value) {
    if (!std::isfinite(value)) return;
    char digits[64];
    append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace odovo::report
