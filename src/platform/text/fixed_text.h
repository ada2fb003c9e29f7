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
        std::copy_n(text.data(), n, chars_);
        std::fill(chars_ + n, chars_ + Capacity, Char{});
        return n == text.size();
    }
    // Appends as much of text as fits. Returns false when it had to cut.
    constexpr bool append(std::basic_string_view<Char> text) {
        const std::size_t len = size();
        const std::size_t n = std::min(text.size(), Capacity - 1 - len);
        std::copy_n(text.data(), n, chars_ + len);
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
    Char chars_[Capacity] = {};
};

template <std::size_t Capacity>
using FixedText = FixedString<char16_t, Capacity>;  // UTF-16 text

template <std::size_t Capacity>
using FixedBytes = FixedString<char, Capacity>;     // 8-bit text in the device's code page

}  // namespace ce
