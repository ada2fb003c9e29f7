/*
 * Numbers distinct texts in order of first appearance, trying the last one returned before the
 * map.
 */
#include "import/row_texts.h"

namespace odovo::import {

RowTexts::RowTexts() { texts_.emplace_back(); }

TextId RowTexts::add(std::string_view text) {
    if (text.empty()) return kNoText;
    if (texts_[last_] == text) return last_;
    const auto found = ids_.find(text);
    if (found != ids_.end()) return last_ = found->second;
    last_ = static_cast<TextId>(texts_.size());
    // The key must view the stored copy, not the caller's text.
    ids_.emplace(texts_.emplace_back(text), last_);
    return last_;
}

}  // namespace odovo::import
