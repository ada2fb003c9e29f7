// A text field of fixed capacity: it holds at most capacity - 1 characters and is always
// terminated, so no write through it can pass its end.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace ce {

template <typename Char, std::size_t Capacity>
class FixedString {
    static_assert(Capacity >= 1, "room for the terminator is required");

public:
    static constexpr std::size_t capacity = Capacity;

    constexpr FixedString() = default;
    constexpr FixedString(std::basic_string_view<Char> text) { assign(text); }

    // Stores text, cut to capacity - 1 characters. Returns false when it had to cut.
    constexpr bool assign(std::basic_string_view<Char> text) {
        const std::size_t n = std::min(text.size(), Capacity - 1);
        copyUnits(text.data(), n, 0);
        std::fill(chars_ + n, chars_ + Capacity, Char{});
        return n == text.size();
    }
    // Appends as much of text as fits. Returns false when it had to cut.
    constexpr bool append(std::basic_string_view<Char> text) {
        const std::size_t len = size();
        const std::size_t n = std::min(text.size(), Capacity - 1 - len);
        copyUnits(text.data(), n, len);
        chars_[len + n] = Char{};
        return n == text.size();
    }
    constexpr void clear() { std::fill(chars_, chars_ + Capacity, Char{}); }

    constexpr std::size_t size() const { return std::basic_string_view<Char>(chars_).size(); }
    constexpr bool empty() const { return chars_[0] == Char{}; }
    constexpr const Char* c_str() const { return chars_; }
    constexpr std::basic_string_view<Char> view() const { return std::basic_string_view<Char>(chars_); }
    constexpr operator std::basic_string_view<Char>() const { return view(); }

    // Raw access for the device calls that take a buffer and its capacity
    // (GetDlgItemTextW, LoadStringW, the formatter). They must terminate within Capacity.
    constexpr Char* data() { return chars_; }
    constexpr const Char* data() const { return chars_; }

    constexpr Char operator[](std::size_t i) const { return chars_[i]; }

    friend constexpr bool operator==(const FixedString& a, std::basic_string_view<Char> b) { return a.view() == b; }

private:
    // An indexed loop rather than std::copy_n: GCC 12 at -O2 misreads the bounds of the
    // memcpy that copy_n becomes when the source is a short literal, and warns falsely.
    constexpr void copyUnits(const Char* from, std::size_t count, std::size_t at) {
        for (std::size_t i = 0; i < count && at + i < Capacity - 1; ++i) chars_[at + i] = from[i];
    }

    Char chars_[Capacity] = {};
};

template <std::size_t Capacity>
using FixedText = FixedString<char16_t, Capacity>;  // UTF-16 text

template <std::size_t Capacity>
using FixedBytes = FixedString<char, Capacity>;     // 8-bit text in the device's code page

}  // namespace ce
