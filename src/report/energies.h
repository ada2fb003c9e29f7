// Which categories are energies, and in what unit: the tracked one in the header's volume
// unit, and any other whose text ends in a unit of volume, mass or energy in parentheses,
// such as "home(kWh)".
// Every other category is a cost, whatever volume its entries hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "logbook/logbook.h"

namespace odovo::report {

struct Energy {
    std::u16string category;
    std::u16string unit;
    bool tracked = false;
};

std::optional<Energy> energyOf(std::u16string_view category, const LogbookHeader& header);

}  // namespace odovo::report
