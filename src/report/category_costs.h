// The costs of each category: how many entries, what they cost, their share of all costs,
// and what they cost per month of 30 days over the span of all entries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace odovo::report {

struct CategoryCosts {
    std::u16string category;
    std::int32_t entries = 0;
    float totalPrice = 0.0f;  // summed in 32-bit floats, as the statistics sum all costs
    std::optional<float> share;     // of all costs; none when all costs are 0
    std::optional<float> perMonth;  // none when the entries span no day
};

}  // namespace odovo::report
