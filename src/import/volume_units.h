// The units a fill-up's amount is given in, as exports spell them, and the conversion of
// one volume unit to another. Gallons are US gallons unless named imperial.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace odovo::import {

struct VolumeUnit {
    std::string_view name;  // as the logbook's header writes it: "gal", "impgal", "liter", "kWh"
    double liters = 0.0;    // 0 for a unit that is no volume (kWh, kg)
};

// The unit a spelling names ("Gal", "gal (US)", "Imp. Gal", "L", "Litres", "kWh"), in any
// case; nothing for a spelling not known.
std::optional<VolumeUnit> volumeUnit(std::string_view spelling);

// The factor that turns an amount in `from` into one in `to`; nothing where either is no
// volume and they differ.
std::optional<double> volumeFactor(const VolumeUnit& from, const VolumeUnit& to);

}  // namespace odovo::import
