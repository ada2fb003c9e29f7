// Readings one slip of the finger away from a typed one: a digit dropped, added or typed
// twice, or two neighbouring digits swapped. The import and the logbook check both ask
// which of them fits between two readings, so both offer the same ones.
#pragma once

#include <cstdint>
#include <vector>

namespace odovo {

enum class TypoKind : std::uint8_t { Swapped, Dropped, Added, Doubled };

struct ReadingTypo {
    std::uint32_t meant = 0;
    TypoKind how = TypoKind::Swapped;
    bool operator==(const ReadingTypo&) const = default;
};

// "two digits swapped", "a digit dropped", "a digit added", "a digit doubled".
const char* typoText(TypoKind how);

// Every reading other than typed that one slip makes typed, each once (with the first slip
// that makes it): swaps, then dropped digits, then added and doubled ones, each from the
// left. Readings beyond 2^31 - 1, which no logbook holds, are left out.
std::vector<ReadingTypo> readingTypos(std::uint32_t typed);

// Those strictly between low and high, nearest to near first (the lower on a tie).
std::vector<ReadingTypo> readingTyposBetween(std::uint32_t typed, std::uint32_t low, std::uint32_t high,
                                             std::uint32_t near);

}  // namespace odovo
