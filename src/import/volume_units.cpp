/*
 * Finds a spelling's unit in a fixed table, after normalising it, and converts between two units
 * through their size in liters. A size of 0 marks a unit that is no volume, which volumeFactor
 * converts only to itself.
 */
#include "import/volume_units.h"

#include "import/columns.h"

namespace odovo::import {

namespace {

constexpr double kUsGallon = 3.785411784;
constexpr double kImperialGallon = 4.54609;

constexpr VolumeUnit kUsGallons{"gal", kUsGallon};
constexpr VolumeUnit kImperialGallons{"impgal", kImperialGallon};
constexpr VolumeUnit kLiters{"liter", 1.0};
constexpr VolumeUnit kKilowattHours{"kWh", 0.0};
constexpr VolumeUnit kKilograms{"kg", 0.0};

struct Spelling {
    std::string_view text;  // normalised (see normaliseName)
    // Refers to a constant above, so the spellings of one unit share its name and size.
    const VolumeUnit& unit;
};

constexpr Spelling kSpellings[] = {
    {"gal", kUsGallons},           {"gallon", kUsGallons},          {"gallons", kUsGallons},
    {"usgal", kUsGallons},         {"gal(us)", kUsGallons},         {"usgallons", kUsGallons},
    {"impgal", kImperialGallons},  {"gal(uk)", kImperialGallons},   {"gal(imp)", kImperialGallons},
    {"ukgal", kImperialGallons},   {"imperialgallons", kImperialGallons},
    {"l", kLiters},                {"liter", kLiters},              {"liters", kLiters},
    {"litre", kLiters},            {"litres", kLiters},
    {"kwh", kKilowattHours},       {"kg", kKilograms},
};

}  // namespace

std::optional<VolumeUnit> volumeUnit(std::string_view spelling) {
    const std::string text = normaliseName(spelling);
    for (const Spelling& s : kSpellings) {
        if (s.text == text) return s.unit;
    }
    return std::nullopt;
}

std::optional<double> volumeFactor(const VolumeUnit& from, const VolumeUnit& to) {
    // Comes before the zero test, so that kWh to kWh gives 1 and not nothing.
    if (from.name == to.name) return 1.0;
    if (from.liters == 0.0 || to.liters == 0.0) return std::nullopt;
    // From gal to liter this is 3.785411784 / 1.0; from impgal to gal it is 4.54609 / 3.785411784,
    // about 1.201.
    return from.liters / to.liters;
}

}  // namespace odovo::import
