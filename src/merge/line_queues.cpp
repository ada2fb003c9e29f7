/*
 * Builds a hash table from a line's text to the queue of lines holding that text, and takes lines
 * off those queues in file order. The constructor fills the table back to front; take then moves a
 * queue's head along next_. The table refers to the caller's texts without copying them, so that
 * vector must outlive it unchanged.
 */
#include "merge/line_queues.h"

#include <functional>

namespace odovo::merge {

LineQueues::LineQueues(const std::vector<std::string_view>& texts, const std::vector<bool>& included)
    : texts_(texts), next_(texts.size(), kNone) {
    // A power of two lets a mask replace the division, and at most half the slots fill up, so a
    // probe always meets a free one. Nine texts need 18 slots and get 32.
    std::size_t capacity = 16;
    while (capacity < 2 * texts.size()) capacity *= 2;
    slots_.resize(capacity);
    // From the last line to the first, so that each text's first line heads its queue; the
    // slots fetched some lines ahead, as the takes fetch theirs.
    const std::size_t count = texts.size();
    const auto wanted = [&](std::size_t k) { return included.empty() || included[count - 1 - k]; };
    std::size_t hashes[kAhead] = {};
    const auto fetch = [&](std::size_t k) {
        if (k >= count || !wanted(k)) return;
        hashes[k % kAhead] = hashOf(texts[count - 1 - k]);
        prefetch(hashes[k % kAhead]);
    };
    for (std::size_t k = 0; k < kAhead; ++k) fetch(k);
    for (std::size_t k = 0; k < count; ++k) {
        if (!wanted(k)) {
            fetch(k + kAhead);
            continue;
        }
        const std::size_t i = count - 1 - k;
        // Read before the next fetch, which writes its hash into this same place of the ring.
        const std::size_t hash = hashes[k % kAhead];
        fetch(k + kAhead);
        Slot& slot = slotOf(texts[i], hash);
        if (slot.named == kNone) {
            slot.hash = hash;
            slot.named = static_cast<std::uint32_t>(i);
        }
        next_[i] = slot.first;
        slot.first = static_cast<std::uint32_t>(i);
    }
}

std::size_t LineQueues::hashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

LineQueues::Slot& LineQueues::slotOf(std::string_view text, std::size_t hash) {
    const std::size_t mask = slots_.size() - 1;
    // Linear probing. An emptied queue keeps its slot named, so texts stored further along are
    // still found.
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.named == kNone || (slot.hash == hash && texts_[slot.named] == text)) return slot;
    }
}

std::uint32_t LineQueues::take(std::string_view text, std::size_t hash) {
    Slot& slot = slotOf(text, hash);
    const std::uint32_t line = slot.first;
    if (line != kNone) slot.first = next_[line];
    return line;
}

}  // namespace odovo::merge
