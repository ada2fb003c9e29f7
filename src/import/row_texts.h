// The texts of an export's rows (file names, cars, categories), each held once. A row holds
// the number of its text, not a string: no allocation per row, and two rows' texts are the
// same exactly when their numbers are.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace odovo::import {

using TextId = std::uint32_t;
inline constexpr TextId kNoText = 0;  // the empty text

class RowTexts {
public:
    RowTexts();
    RowTexts(RowTexts&&) noexcept = default;
    RowTexts& operator=(RowTexts&&) noexcept = default;
    RowTexts(const RowTexts&) = delete;
    RowTexts& operator=(const RowTexts&) = delete;

    // The number of the text, held from now on if it was not yet.
    TextId add(std::string_view text);
    const std::string& operator[](TextId id) const { return texts_[id]; }
    std::size_t size() const { return texts_.size(); }

private:
    std::deque<std::string> texts_;  // a deque keeps each text in place for the views below
    std::unordered_map<std::string_view, TextId> ids_;
    TextId last_ = kNoText;  // rows often name the text of the row before
};

}  // namespace odovo::import
