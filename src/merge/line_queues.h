// The lines of one copy by their text, each text's lines in file order, handed out one by
// one: how each line of another copy finds the same line, the first not yet taken. One
// flat table and one link per line, as a copy may hold a million lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace odovo::merge {

class LineQueues {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // Queues texts[i] for every i with included[i] (every i when included is empty).
    LineQueues(const std::vector<std::string_view>& texts, const std::vector<bool>& included);

    // The first line not yet taken whose text this is, now taken; kNone when there is none.
    std::uint32_t take(std::string_view text) { return take(text, hashOf(text)); }

    // For each i below count in order with wanted(i): take(text(i)), handed to found(i, line).
    // The table of a large copy lies far outside the cache, so that each take would wait
    // for memory: the slots are fetched some lines ahead.
    template <typename Text, typename Wanted, typename Found>
    void takeEach(std::size_t count, const Text& text, const Wanted& wanted, const Found& found) {
        std::size_t hashes[kAhead] = {};
        const auto fetch = [&](std::size_t i) {
            if (i >= count || !wanted(i)) return;
            hashes[i % kAhead] = hashOf(text(i));
            prefetch(hashes[i % kAhead]);
        };
        for (std::size_t i = 0; i < kAhead; ++i) fetch(i);
        for (std::size_t i = 0; i < count; ++i) {
            if (!wanted(i)) {
                fetch(i + kAhead);
                continue;
            }
            const std::size_t hash = hashes[i % kAhead];
            fetch(i + kAhead);
            found(i, take(text(i), hash));
        }
    }

private:
    static constexpr std::size_t kAhead = 16;
    struct Slot {
        std::size_t hash = 0;
        std::uint32_t named = kNone;  // a line holding the text; kNone for a free slot
        std::uint32_t first = kNone;  // the first line not yet taken
    };
    static std::size_t hashOf(std::string_view text);
    void prefetch(std::size_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }
    std::uint32_t take(std::string_view text, std::size_t hash);
    Slot& slotOf(std::string_view text, std::size_t hash);

    const std::vector<std::string_view>& texts_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> next_;  // the next line of the same text
};

}  // namespace odovo::merge
