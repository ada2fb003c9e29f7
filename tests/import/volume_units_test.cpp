/*
 * Two parameterised suites check how the import understands units. One looks up a spelling and
 * compares the name of the unit found, or expects none. The other looks up two spellings and
 * compares the factor between them, or expects none.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "import/volume_units.h"

namespace odovo::import {
namespace {

struct Spelled {
    std::string_view spelling;
    std::optional<std::string_view> name;
};

class VolumeUnitSpelling : public ::testing::TestWithParam<Spelled> {};

TEST_P(VolumeUnitSpelling, NamesItsUnitOrNone) {
    const auto unit = volumeUnit(GetParam().spelling);
    // Ends the test on a mismatch, so an empty expected name is never dereferenced below.
    ASSERT_EQ(unit.has_value(), GetParam().name.has_value());
    if (unit) {
        EXPECT_EQ(unit->name, *GetParam().name);
    }
}

INSTANTIATE_TEST_SUITE_P(Exports, VolumeUnitSpelling,
                         ::testing::Values(Spelled{"Gal", "gal"}, Spelled{"gal (US)", "gal"},
                                           Spelled{"Imp. Gal", "impgal"}, Spelled{"gal (UK)", "impgal"},
                                           Spelled{"L", "liter"}, Spelled{"Litres", "liter"},
                                           Spelled{"kWh", "kWh"}, Spelled{"furlongs", std::nullopt},
                                           Spelled{"", std::nullopt}));

struct Conversion {
    // Spellings that volumeUnit must know, kg included: the test dereferences both lookups
    // unchecked.
    std::string_view from, to;
    // An amount in from times this is the amount in to: 10 Imp. Gal give about 12.01 gal.
    std::optional<double> factor;
};

class VolumeConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(VolumeConversion, BetweenVolumesOnly) {
    const Conversion& c = GetParam();
    const auto factor = volumeFactor(*volumeUnit(c.from), *volumeUnit(c.to));
    ASSERT_EQ(factor.has_value(), c.factor.has_value());
    if (factor) {
        EXPECT_NEAR(*factor, *c.factor, 1e-9);
    }
}

// A unit that is no volume still converts to itself: kWh to kWh is 1.0.
INSTANTIATE_TEST_SUITE_P(Units, VolumeConversion,
                         ::testing::Values(Conversion{"L", "gal", 1 / 3.785411784},
                                           Conversion{"gal", "L", 3.785411784},
                                           Conversion{"Imp. Gal", "gal", 4.54609 / 3.785411784},
                                           Conversion{"gal", "gal", 1.0}, Conversion{"kWh", "kWh", 1.0},
                                           Conversion{"kWh", "gal", std::nullopt},
                                           Conversion{"L", "kg", std::nullopt}));

}  // namespace
}  // namespace odovo::import
