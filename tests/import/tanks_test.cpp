// Which tank is tracked, and what the other tank's fill-ups are kept as.
#include <gtest/gtest.h>

#include "import/tanks.h"

namespace odovo::import {
namespace {

// Builds a Tanks from two fuels and an optional choice of fuel, and checks which tank, 1 or 2, is
// tracked. The tracked tank has no category; the other is named by its fuel with its unit in
// parentheses. The second test then checks the notes and energies that addNotes leaves in an
// ImportData.
TEST(Tanks, TrackOneTankAndNameTheOtherByItsFuelAndUnit) {
    const TankFuel cng{"cng", "kg", ""};
    const TankFuel petrol{"petrol", "l", ""};
    const TankFuel unknown{std::nullopt, "kg", "fuel type 300"};
    const struct {
        TankFuel first, second;
        std::optional<std::string> fuel;
        int tracked;
        std::string other;
    } cases[] = {
        {cng, petrol, "cng", 1, "petrol(l)"},
        {cng, petrol, std::nullopt, 1, "petrol(l)"},
        {cng, petrol, "tank2", 2, "cng(kg)"},
        {cng, petrol, "Petrol", 2, "cng(kg)"},  // by its fuel's name
        {petrol, petrol, "petrol", 1, "petrol(l)"},
        {cng, unknown, "cng", 1, "tank2(kg)"},
        {cng, TankFuel{}, "cng", 1, "tank2"},
    };
    for (const auto& c : cases) {
        Tanks tanks({c.first, c.second}, c.fuel);
        EXPECT_EQ(tanks.tracked(), c.tracked) << c.other;
        EXPECT_EQ(tanks.categoryOf(c.tracked), std::nullopt);
        // 3 minus the tracked number is the other tank: 1 gives 2, and 2 gives 1.
        EXPECT_EQ(tanks.categoryOf(3 - c.tracked), c.other);
    }
}

TEST(Tanks, SayWhatTheyCouldNotNameAndListOnlyEnergies) {
    ImportData data;
    Tanks tanks({TankFuel{"cng", "kg", ""}, TankFuel{std::nullopt, "kg", "fuel type 300"}}, std::string("cng"));
    tanks.categoryOf(2);
    tanks.addNotes(data);
    ASSERT_EQ(data.notes.size(), 2u);
    EXPECT_EQ(data.notes[1], "tank2's fuel \"fuel type 300\" is not one known here: its fill-ups are named by the tank");
    EXPECT_EQ(data.energies, std::vector<std::string>{"tank2(kg)"});

    ImportData none;
    Tanks unitless({TankFuel{"cng", "kg", ""}, TankFuel{}}, std::nullopt);
    unitless.categoryOf(2);
    unitless.addNotes(none);
    // Without a unit the tank's fill-ups count as a cost, so no energy is listed.
    EXPECT_TRUE(none.energies.empty());
    EXPECT_EQ(none.notes.back(), "tank2's unit is not known: its fill-ups are kept as a cost, no energy");
}

}  // namespace
}  // namespace odovo::import
