#include "merge/line_queues.h"

#include <functional>

namespace odovo::merge {

LineQueues::LineQueues(const std::vector<std::string_view>& texts, const std::vector<bool>& included)
    : texts_(texts), next_(texts.size(), kNone) {
    std::size_t capacity = 16;
    while (capacity < 2 * texts.size()) capacity *= 2;
    slots_.resize(capacity);
    const std::hash<std::string_view> hashOf;
    // From the last line to the first, so that each text's first line heads its queue.
    for (std::size_t i = texts.size(); i-- > 0;) {
        if (!included.empty() && !included[i]) continue;
        const std::size_t hash = hashOf(texts[i]);
        Slot& slot = slotOf(texts[i], hash);
        if (slot.named == kNone) {
            slot.hash = hash;
            slot.named = static_cast<std::uint32_t>(i);
        }
        next_[i] = slot.first;
        slot.first = static_cast<std::uint32_t>(i);
    }
}

LineQueues::Slot& LineQueues::slotOf(std::string_view text, std::size_t hash) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.named == kNone || (slot.hash == hash && texts_[slot.named] == text)) return slot;
    }
}

std::uint32_t LineQueues::take(std::string_view text) {
    Slot& slot = slotOf(text, std::hash<std::string_view>{}(text));
    const std::uint32_t line = slot.first;
    if (line != kNone) slot.first = next_[line];
    return line;
}

}  // namespace odovo::merge
