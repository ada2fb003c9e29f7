// A car with two tanks, each holding its own fuel: which tank is the tracked fuel, and the
// category under which the other tank's fill-ups are kept, an energy named by its fuel and
// its unit ("petrol(l)"), so that they never enter the tracked fuel's economy.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "import/import_rows.h"

namespace odovo::import {

// What an export says of one tank's fuel; either may be unknown.
struct TankFuel {
    std::optional<std::string> name;  // "petrol", lower case
    std::optional<std::string> unit;  // as a category's suffix writes it: "l", "kg", "kWh"
    std::string unknown;              // what the export wrote that named no fuel, for the summary
};

// The unit as an energy's suffix writes it: "l" for the logbook's "liter", "kWh" in that
// case; another as given.
std::string energyUnit(std::string_view unit);

// The tank a row names: 1 when empty, "0" or "1"; 2 for "2"; refused otherwise.
int tankNumber(std::string_view cell, std::int64_t line);

class Tanks {
public:
    // The tracked tank is the one --units names as "tank1" or "tank2", or by its fuel's
    // name; else tank 1.
    Tanks(std::array<TankFuel, 2> fuels, const std::optional<std::string>& trackedFuel);

    int tracked() const { return tracked_; }

    // The category of a fill-up in the tank: none for the tracked one. A fuel not known is
    // named by its tank ("tank2"), with its unit where one is known.
    std::optional<std::string> categoryOf(int tank);

    // For the summary: which tank is tracked, what the other's fill-ups became, and what
    // could not be named.
    // and, as an energy written, the other tank's category where its unit is known.
    void addNotes(ImportData& data) const;

private:
    std::string otherCategory() const;

    std::array<TankFuel, 2> fuels_;
    int tracked_ = 1;
    bool otherUsed_ = false;
};

}  // namespace odovo::import
