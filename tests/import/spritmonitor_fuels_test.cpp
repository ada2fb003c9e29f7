// Spritmonitor's fuel column: the grades of one fuel stay the tracked fuel, another fuel
// becomes an energy of its own, in its unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/formats.h"

namespace odovo::import {
namespace {

// An export of one fill-up a fuel, 300 km apart.
std::string exportOf(const std::vector<std::string>& fuels) {
    std::string text = "Datum;Km-Stand;Spritmenge;Kosten;Tankart;Kraftstoff\n";
    int km = 10000;
    for (const std::string& fuel : fuels) {
        text += "01.02.2022;" + std::to_string(km) + ";30,00;45,00;1;" + fuel + "\n";
        km += 300;
    }
    return text;
}

TEST(SpritmonitorFuels, GradesStayOneFuelAndAnotherIsAnEnergyInItsUnit) {
    const struct {
        std::vector<std::string> fuels;
        std::optional<std::string> given;  // --units' fuel
        std::optional<std::string> volume;  // --units' volume unit
        std::vector<std::string> categories;  // of each row, "" for the tracked fuel
        std::optional<std::string> stated;  // the fuel the export then states
    } cases[] = {
        {{"Super", "Super Plus", "Super E10", "Normalbenzin"}, "super", "liter", {"", "", "", ""}, std::nullopt},
        {{"Super", "Autogas (LPG)", "Autogas (LPG)"}, std::nullopt, "liter", {"petrol(l)", "", ""}, "lpg"},
        {{"Super", "Autogas (LPG)", "Autogas (LPG)"}, "super", "liter", {"", "lpg(l)", "lpg(l)"}, std::nullopt},
        {{"Super", "LPG"}, std::nullopt, "liter", {"", "lpg(l)"}, "petrol"},  // a tie: the first
        {{"Gasoline", "CNG"}, "gas", "gal", {"", "cng(kg)"}, std::nullopt},   // "gas" names no fuel here
        {{"Erdgas (CNG)", "Super"}, "cng", "kg", {"", "petrol(l)"}, std::nullopt},
        {{"Diesel", "Strom"}, "diesel", "impgal", {"", "electricity(kWh)"}, std::nullopt},
        {{"", "Super", "Wundergas (X)"}, "super", "liter", {"", "", "wundergasx(l)"}, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string text = exportOf(c.fuels);
        ReadOptions options;
        options.fuel = c.given;
        options.volume = c.volume;
        const ImportData data = formatReader("spritmonitor")({{"export.csv", text}}, options);
        ASSERT_EQ(data.rows.size(), c.categories.size()) << text;
        for (std::size_t i = 0; i < c.categories.size(); ++i) {
            const ImportRow& row = data.rows[i];
            const std::string category = row.category == kNoText ? "" : data.texts[row.category];
            EXPECT_EQ(category, c.categories[i]) << text;
            EXPECT_EQ(row.kind == RowKind::Cost, !category.empty()) << text;
        }
        EXPECT_EQ(data.stated.fuel, c.stated) << text;
    }
}

}  // namespace
}  // namespace odovo::import
