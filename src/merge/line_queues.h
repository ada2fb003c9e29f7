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
    std::uint32_t take(std::string_view text);

private:
    struct Slot {
        std::size_t hash = 0;
        std::uint32_t named = kNone;  // a line holding the text; kNone for a free slot
        std::uint32_t first = kNone;  // the first line not yet taken
    };
    Slot& slotOf(std::string_view text, std::size_t hash);

    const std::vector<std::string_view>& texts_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> next_;  // the next line of the same text
};

}  // namespace odovo::merge
