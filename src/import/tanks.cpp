/*
 * Splits a two-tank car's fill-ups between the tracked fuel and a category for the other tank. The
 * tracked tank is chosen once, in the constructor, and the other tank's number and index are
 * worked out from it. categoryOf answers for each fill-up and records whether the other tank
 * occurred; addNotes reads that record, so it belongs after the last categoryOf call.
 */
#include "import/tanks.h"

#include "import/columns.h"
#include "import/fields.h"

namespace odovo::import {

std::string energyUnit(std::string_view unit) {
    const std::string name = normaliseName(unit);
    if (name == "liter" || name == "liters" || name == "litre" || name == "litres" || name == "l") return "l";
    if (name == "kwh") return "kWh";
    return std::string(unit);
}

int tankNumber(std::string_view cell, std::int64_t line) {
    // The cell is compared as it stands, so "01" or " 1" is refused with its line.
    if (cell.empty() || cell == "0" || cell == "1") return 1;
    if (cell == "2") return 2;
    throw Refusal(line, "the tank number " + quotedCell(cell) + " is neither 1 nor 2");
}

namespace {

int trackedTank(const std::array<TankFuel, 2>& fuels, const std::optional<std::string>& fuel) {
    if (!fuel) return 1;
    if (*fuel == "tank2") return 2;
    if (*fuel == "tank1") return 1;
    // A fuel both tanks hold leaves the first tracked, as when the fuel names neither.
    const std::string name = normaliseName(*fuel);
    const auto holds = [&](const TankFuel& tank) { return tank.name && normaliseName(*tank.name) == name; };
    // With petrol and lpg, "lpg" gives 2; with petrol in both, "petrol" gives 1. A tank without a
    // name matches nothing.
    return holds(fuels[1]) && !holds(fuels[0]) ? 2 : 1;
}

}  // namespace

// fuels_ is declared before tracked_ and so is set first; trackedTank has to read the member, as
// the parameter is already moved from.
Tanks::Tanks(std::array<TankFuel, 2> fuels, const std::optional<std::string>& trackedFuel)
    : fuels_(std::move(fuels)), tracked_(trackedTank(fuels_, trackedFuel)) {}

std::string Tanks::otherCategory() const {
    const int other = 3 - tracked_;
    const TankFuel& fuel = fuels_[static_cast<std::size_t>(other - 1)];
    const std::string name = fuel.name ? *fuel.name : "tank" + std::to_string(other);
    return fuel.unit ? name + "(" + *fuel.unit + ")" : name;
}

std::optional<std::string> Tanks::categoryOf(int tank) {
    if (tank == tracked_) return std::nullopt;
    otherUsed_ = true;
    return otherCategory();
}

void Tanks::addNotes(ImportData& data) const {
    if (!otherUsed_) return;
    std::vector<std::string>& notes = data.notes;
    const std::string tracked = "tank" + std::to_string(tracked_);
    const std::string other = "tank" + std::to_string(3 - tracked_);
    // The index of the other tank: tracked 1 gives 1, tracked 2 gives 0, the same as
    // otherCategory's other - 1.
    const TankFuel& fuel = fuels_[static_cast<std::size_t>(2 - tracked_)];
    const std::string category = otherCategory();
    if (fuel.unit) data.energies.push_back(category);
    std::string note = "Two tanks: the tracked fuel is " + tracked + "; " + other + "'s fill-ups are kept as \"" +
                       category + "\"";
    note += fuel.unit ? ", an energy of its own" : "";
    note += ", out of the tracked fuel's economy (give " + other + " as the fuel in --units to measure that tank instead)";
    notes.push_back(note);
    const std::string wrote = fuel.unknown.empty() ? "" : " " + quotedCell(fuel.unknown);
    if (!fuel.name) notes.push_back(other + "'s fuel" + wrote + " is not one known here: its fill-ups are named by the tank");
    if (!fuel.unit) notes.push_back(other + "'s unit is not known: its fill-ups are kept as a cost, no energy");
}

}  // namespace odovo::import
