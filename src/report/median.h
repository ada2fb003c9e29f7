// The median of whole numbers, which the check and the reminders take as "usual" because
// one missed fill-up or one late oil change does not move it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace odovo::report {

// Of an even count, the mean of the two middle values, rounded down; 0 for none. The
// values are reordered.
inline std::uint32_t medianOf(std::vector<std::uint32_t>& values) {
    if (values.empty()) return 0;
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
    const std::uint64_t upper = values[middle];
    if (values.size() % 2 == 1) return static_cast<std::uint32_t>(upper);
    const std::uint64_t lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
    return static_cast<std::uint32_t>((lower + upper) / 2);
}

}  // namespace odovo::report
