// A bi-fuel car's export, as Fuelio writes it with CNG in its first tank and petrol in its
// second, comes out of the import as two energies, each in its own unit, and the report
// gives each its own figures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "import/import_logbook.h"
#include "logbook_test_support.h"
#include "report/energy_figures.h"
#include "report/energy_text.h"
#include "report/report.h"

namespace odovo::import {
namespace {

namespace fs = std::filesystem;

TEST(BiFuelExport, ImportsIntoTwoEnergiesThatTheReportShowsBoth) {
    odovo::testing::registerStrings();
    odovo::testing::TemporaryStore store;
    const fs::path logbook = store.hostPath("Odovo.txt");
    const fs::path exported = fs::path(ODOVO_TEST_DATA_DIR) / "import" / "fuelio" / "bi_fuel" / "vehicle-1-sync.csv";
    const ImportResult result =
        runImport(parseImportArguments({"fuelio", exported.string(), "--units", ",EUR,,cng", "--output", logbook.string()}));
    EXPECT_NE(importSummary(result).find("Energies written: cng (the tracked fuel, in kg), petrol(l)\n"), std::string::npos);

    auto report = report::loadReport(logbook);
    report::computeReport(*report);
    const report::EnergyFigures figures = report::energyFiguresOf(*report);
    ASSERT_EQ(figures.energies.size(), 2u);
    const struct {
        std::u16string category, unit;
        bool tracked;
        int fills;
        double volume;  // of the fills after the first, over the stretch
        std::uint32_t distance;
    } expected[] = {
        {u"cng", u"kg", true, 8, 12.10 + 12.60 + 11.95 + 13.20 + 12.25 + 14.50 + 12.80, 43260 - 41200},
        {u"petrol(l)", u"l", false, 3, 9.80 + 14.60, 43120 - 41610},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const report::EnergyReport& e = figures.energies[i];
        EXPECT_EQ(e.energy.category, expected[i].category);
        EXPECT_EQ(e.energy.unit, expected[i].unit);
        EXPECT_EQ(e.energy.tracked, expected[i].tracked);
        EXPECT_EQ(e.use.fills, expected[i].fills);
        EXPECT_NEAR(e.use.volume, expected[i].volume, 1e-4);
        EXPECT_EQ(e.use.distance, expected[i].distance);
    }
    const std::string text = report::energiesSection(*report, figures);
    EXPECT_NE(text.find("  cng        kg    8      2060"), std::string::npos) << text;
    EXPECT_NE(text.find("  petrol(l)  l     3      1510"), std::string::npos) << text;
}

}  // namespace
}  // namespace odovo::import
