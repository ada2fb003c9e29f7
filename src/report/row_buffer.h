// Rows of a long report formatted into one reused buffer, which goes out to the output
// whenever it holds 64 KiB: no string is made per entry or per field, and the numbers are
// written with to_chars.
#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

#include "report/output.h"

namespace odovo::report {

class RowBuffer {
public:
    explicit RowBuffer(Output& out);
    RowBuffer(const RowBuffer&) = delete;
    RowBuffer& operator=(const RowBuffer&) = delete;
    // Writes what is left.
    ~RowBuffer();

    RowBuffer& operator<<(std::string_view text) {
        text_ += text;
        return *this;
    }
    RowBuffer& operator<<(char c) {
        text_ += c;
        return *this;
    }
    template <typename Integer>
    void number(Integer value) {
        char digits[24];
        append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    // At least `width` digits, zeros in front, as %0*u prints it.
    void padded(unsigned value, int width);
    // As %.2f prints the float widened to a double: to_chars with a precision rounds as
    // printf does.
    void twoDecimals(float value);
    // The shortest decimal that reads back as the same float; nothing for infinite and
    // undefined values.
    void shortest(float value);
    // Ends a row: the buffer goes out when it is full.
    void endRow() {
        if (text_.size() >= kFlushBytes) flush();
    }

private:
    static constexpr std::size_t kFlushBytes = 64 * 1024;
    // By length: a range of pointers would take the string's general replace, a call per
    // number that costs more than the digits.
    void append(const char* begin, const char* end) { text_.append(begin, static_cast<std::size_t>(end - begin)); }
    void flush();

    Output& out_;
    std::string text_;
};

}  // namespace odovo::report
