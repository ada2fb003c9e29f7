/*
 * Checks the energy figures from the bottom up: which categories count as energies, the range
 * around a ratio of sums, the figures of whole logbooks against sums worked by hand, and the text
 * that explains them. The logbook tests take the same path: load a file, run computeReport on it,
 * and only then ask for figures or an explanation. Some logbooks are fixtures under kData, others
 * are written to a temporary folder by the test that reads them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "report/energies.h"
#include "report/energy_figures.h"
#include "report/explain_text.h"
#include "report/explanation.h"
#include "report/ratio_range.h"
#include "report/report.h"

namespace odovo::report {
namespace {

const std::filesystem::path kData = ODOVO_TEST_DATA_DIR;

// One category text and the unit it should yield; an empty unit means that the category is not an
// energy at all.
struct EnergyCase {
    const char* name;
    std::u16string category;
    std::optional<std::u16string> unit;
};
// GoogleTest finds this by name and prints the case's name in a failure, where it would otherwise
// dump the struct's bytes.
void PrintTo(const EnergyCase& c, std::ostream* os) { *os << c.name; }

class EnergyOfTest : public ::testing::TestWithParam<EnergyCase> {};

TEST_P(EnergyOfTest, ReadsTheUnitInParentheses) {
    LogbookHeader header;
    header.trackedCategory.assign(u"gas");
    header.volumeUnit.assign(u"liter");
    const std::optional<Energy> energy = energyOf(GetParam().category, header);
    // Both must be present or both absent. As an ASSERT it also guards the dereference of the
    // expected unit below.
    ASSERT_EQ(energy.has_value(), GetParam().unit.has_value());
    if (energy) {
        EXPECT_EQ(energy->unit, *GetParam().unit);
    }
}

// The tracked category takes the header's unit and must match exactly, so "Gas" is not "gas".
// Other categories need a name and a known unit in parentheses; that unit is accepted in another
// case and kept as written, so "home(kwh)" yields "kwh". The lambda turns the names into test
// names, which is why they hold only letters and underscores and must differ.
INSTANTIATE_TEST_SUITE_P(
    Categories, EnergyOfTest,
    ::testing::Values(EnergyCase{"tracked_in_the_header_unit", u"gas", u"liter"},
                      EnergyCase{"kilograms", u"cng(kg)", u"kg"}, EnergyCase{"kilowatt_hours", u"home(kWh)", u"kWh"},
                      EnergyCase{"a_cost", u"wash", std::nullopt}, EnergyCase{"no_name", u"(kg)", std::nullopt},
                      EnergyCase{"no_unit", u"cng()", std::nullopt}, EnergyCase{"unclosed", u"cng(kg", std::nullopt},
                      EnergyCase{"nested", u"a(b(c))", std::nullopt},
                      EnergyCase{"tracked_case_differs", u"Gas", std::nullopt},
                      EnergyCase{"unit_in_another_case", u"home(kwh)", u"kwh"},
                      EnergyCase{"the_header_unit", u"lpg(liter)", u"liter"},
                      EnergyCase{"no_unit_of_energy", u"oil(5W30)", std::nullopt},
                      EnergyCase{"a_size_is_no_unit", u"tyres(205/55)", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RatioRange, IsTheStandardErrorOfTheRatioOfSums) {
    // Ratio 18 / 300; residuals -1, 0, 1; √(3/2 × 2) / 300; t with 2 degrees 4.303.
    const std::optional<RatioRange> r = ratioRange({{5, 100}, {6, 100}, {7, 100}});
    // In numbers, the standard error is about 0.00577 and the half width 4.303 times that, about
    // 0.0248, so the range runs from about 0.035 to 0.085.
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->ratio, 0.06);
    EXPECT_DOUBLE_EQ(r->standardError, std::sqrt(3.0) / 300);
    EXPECT_DOUBLE_EQ(r->low, 0.06 - 4.303 * std::sqrt(3.0) / 300);
    EXPECT_DOUBLE_EQ(r->high, 0.06 + 4.303 * std::sqrt(3.0) / 300);
    // One sample leaves no degree of freedom to estimate a spread, and distances that sum to zero
    // leave nothing to divide by; both give no range.
    EXPECT_FALSE(ratioRange({{5, 100}}));
    EXPECT_FALSE(ratioRange({{5, 0}, {6, 0}}));
}

TEST(RatioRange, HoldsTheTrueRatioInAbout95OfAHundredCars) {
    std::mt19937 random(20240301);
    std::uniform_real_distribution<double> distance(150.0, 700.0);
    std::uniform_int_distribution<int> intervals(3, 40);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    const double truth = 0.065;
    int held = 0;
    for (int run = 0; run < 1000; ++run) {
        std::vector<RatioSample> samples;
        // The number of intervals is drawn once, in the loop's initializer, and then counted down,
        // so each simulated car has 3 to 40 samples.
        for (int i = intervals(random); i > 0; --i) {
            const double d = distance(random);
            // The tank's top-up noise: a sum of a few uniform errors, nearly normal.
            const double error = (noise(random) + noise(random) + noise(random) + noise(random)) * 1.2;
            samples.push_back({truth * d + error, d});
        }
        const std::optional<RatioRange> r = ratioRange(samples);
        ASSERT_TRUE(r);
        if (r->low <= truth && truth <= r->high) ++held;
    }
    // About 950 of 1000 are expected. The lower bound catches a range that is too narrow, the
    // upper one a range so wide that it would hold nearly anything. The slack also matters because
    // the standard distributions may draw different numbers from the same seed in another library.
    EXPECT_GE(held, 900);
    EXPECT_LE(held, 990);
}

// computeReport has to run before the figures are taken. The report is freed on return, so
// whatever the tests read must be held by the figures themselves.
EnergyFigures figuresOf(const char* name) {
    const std::unique_ptr<Report> report = loadReport(kData / name, EntryLines::Keep);
    computeReport(*report);
    return energyFiguresOf(*report);
}

// The text report makes the energy figures only for a logbook that names another energy,
// so the categories alone must tell it as the figures would: over every report fixture,
// those with other energies, with costs whose text ends in parentheses, and with none.
TEST(EnergyFigures, TheCategoriesTellWhetherThereAreSeveral) {
    int several = 0, one = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(kData / "report")) {
        if (item.path().extension() != ".txt") continue;
        // Names the fixture in a failure, since one loop covers them all.
        SCOPED_TRACE(item.path().string());
        const std::unique_ptr<Report> report = loadReport(item.path(), EntryLines::Keep);
        computeReport(*report);
        const bool expected = energyFiguresOf(*report).several();
        EXPECT_EQ(namesAnotherEnergy(*report), expected);
        // The conditional yields one of the two counters itself, not a copy, so the increment
        // lands in the right one.
        ++(expected ? several : one);
    }
    // Both answers among the fixtures, or the comparison proves nothing.
    EXPECT_GE(several, 3);
    EXPECT_GE(one, 3);
}

TEST(EnergyFigures, PlugInHybridChargedDailyFuelledFortnightly) {
    const EnergyFigures f = figuresOf("energies/constant_hybrid.txt");
    ASSERT_EQ(f.energies.size(), 2u);
    const EnergyUse& petrol = f.energies[0].use;
    const EnergyUse& home = f.energies[1].use;
    // Petrol from 020000 to 022800, the four fills after the first: 19.6 + 22.4 + 21 + 20.3.
    EXPECT_EQ(petrol.distance, 2800u);
    // The first fill only starts the stretch, so its volume is left out: 83.3 l over 2800 km is
    // 2.975 l per 100 km.
    EXPECT_NEAR(*petrol.volumePer100, 83.3 * 100 / 2800, 1e-5);
    EXPECT_NEAR(*petrol.costPerDistance, (35.28 + 40.32 + 37.8 + 36.54) / 2800, 1e-6);
    // 55 charges of 9 kWh at 2.70 after the first, over 020050 to 022800.
    EXPECT_EQ(home.distance, 2750u);
    // 55 × 9 = 495 kWh over 2750 km is 18 per 100 km.
    EXPECT_DOUBLE_EQ(*home.volumePer100, 18.0);
    EXPECT_NEAR(*home.costPerDistance, 55 * 2.7 / 2750, 1e-6);
    // The share is of all money spent, so here the first fills do count: 56 charges, not 55, and
    // the first petrol fill of 37.80. That is 151.20 of 338.94, about 0.446.
    EXPECT_NEAR(*home.share, 56 * 2.7 / (56 * 2.7 + 37.8 + 35.28 + 40.32 + 37.8 + 36.54), 1e-6);
    EXPECT_EQ(f.energies[1].fills.counted, 55);
    // Each energy is divided by its own distance, 2800 and 2750 km, and the rates are then added;
    // dividing the summed costs by one distance would give another figure.
    EXPECT_NEAR(*f.costPerDistance, *petrol.costPerDistance + *home.costPerDistance, 1e-12);
    EXPECT_EQ(f.trackedIntervals, 4);
}

TEST(EnergyFigures, HomeAndPublicChargingAddUpPerUnit) {
    const EnergyFigures f = figuresOf("report/electric_home_public/electric_home_public.txt");
    ASSERT_EQ(f.energies.size(), 2u);
    // Both categories are in the same unit, so they fall into a single entry, marked as shared.
    ASSERT_EQ(f.units.size(), 1u);
    EXPECT_TRUE(f.units[0].shared());
    // Home after its first charge: 238 kWh over 2000 km; public: 40 kWh over 1500 km.
    EXPECT_DOUBLE_EQ(*f.energies[0].use.volumePer100, 11.9);
    EXPECT_NEAR(*f.energies[1].use.volumePer100, 40.0 * 100 / 1500, 1e-12);
    // A sum of rates, 11.9 + 2.667 = 14.567, each over its own distance, and not 278 kWh over one
    // common distance.
    EXPECT_NEAR(*f.units[0].volumePer100, 11.9 + 40.0 * 100 / 1500, 1e-12);
}

TEST(EnergyFigures, BiFuelKeepsACostWithAVolumeOutOfTheEnergies) {
    const EnergyFigures f = figuresOf("report/bi_fuel_cng/bi_fuel_cng.txt");
    ASSERT_EQ(f.energies.size(), 2u);  // cng and petrol(l); the oil is a cost
    EXPECT_EQ(f.energies[1].energy.unit, u"l");
    // petrol(l): 35 l every 1200 km, both intervals counted, across the cng fills.
    EXPECT_EQ(f.energies[1].fills.counted, 2);
    // Two intervals of 35 l and 1200 km each: 70 l over 2400 km, about 2.917 per 100 km.
    EXPECT_NEAR(*f.energies[1].fills.consumption, 70.0 * 100 / 2400, 1e-12);
    EXPECT_EQ(f.units.size(), 2u);
}

// ---- The explanation of the split ----------------------------------------------------------

// A logbook written out for the report to load, its lines given without their ends.
std::filesystem::path logbookFile(const std::string& name, const std::vector<std::string>& lines) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "odovo_energy_explain";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / (name + ".txt");
    // Binary mode keeps the written "\r\n" as it is on platforms that would expand the "\n" again.
    // The stream closes on return, so the file is complete before the caller loads it.
    std::ofstream out(file, std::ios::binary);
    out << "0000/00/00,km,EUR,l,petrol\r\n";
    for (const std::string& line : lines) out << line << "\r\n";
    return file;
}

std::string entryLine(int day, int odometer, double price, double volume, const char* category) {
    char text[96];
    // Turns a running day into a valid date by giving every month 28 days: day 30 becomes
    // 2024/02/03.
    std::snprintf(text, sizeof text, "2024/%02d/%02d,%06d,%.2f,%.2f,%s", 1 + day / 28 % 12, 1 + day % 28, odometer,
                  price, volume, category);
    return text;
}

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search goes on one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A long logbook keeps the first six and the last five intervals of the fit, and of the
// counted lines of an energy, whatever its length; the fit's working is all there.
TEST(SplitExplanation, KeepsTheFirstAndLastIntervalsOfALongLogbook) {
    std::vector<std::string> lines;
    int odometer = 10000;
    for (int i = 0; i < 60; ++i) {
        // The two volumes cycle with periods of 13 and 11, so they don't rise and fall together;
        // the fit could not tell two energies apart if their volumes stayed in proportion.
        const double kWh = 20.0 + (i * 7) % 13;
        const double petrol = 18.0 + (i * 5) % 11;
        lines.push_back(entryLine(i, odometer, kWh * 0.3, kWh, "home(kWh)"));
        // Drives 6 km per kWh and 16 km per l between the two entries: in round 0, 20 × 6 + 18 ×
        // 16 = 408, so the petrol stands at 10408. The volumes are whole numbers, so the cast
        // loses nothing.
        odometer += static_cast<int>(kWh * 6.0 + petrol * 16.0);
        lines.push_back(entryLine(i, odometer, petrol * 1.8, petrol, "petrol"));
    }
    const std::unique_ptr<Report> report = loadReport(logbookFile("long_hybrid", lines), EntryLines::Keep);
    computeReport(*report);
    const std::string text = formatExplanation(*report, explainReport(*report));
    const std::size_t split = text.find("The split of the distance");
    ASSERT_NE(split, std::string::npos);
    // Cuts off what comes before the split, so that the counts below don't pick up similar lines
    // from there.
    const std::string working = text.substr(split);
    EXPECT_EQ(countOf(working, "\n    line "), TermKeeping::kHead + TermKeeping::kTail);
    // 60 petrol fills make 59 intervals; 6 at the head and 5 at the tail are shown, which leaves
    // 48.
    EXPECT_NE(working.find("48 intervals not shown"), std::string::npos) << working;
    EXPECT_NE(working.find("over 59 intervals less 2 free coefficients = 57 degrees of freedom"), std::string::npos);
    EXPECT_EQ(countOf(working, "standard error √("), 2u);
    EXPECT_NE(working.find("± t(57) "), std::string::npos);
    EXPECT_NE(working.find("EUR per 100km on it: "), std::string::npos);
    EXPECT_NE(text.find("(line 4, line 6, line 8, line 10, line 12, line 14, …, line 112, line 114, line 116, line 118, line 120)"),
              std::string::npos);
}

// The charge at 1300 put back what was used from the last at 1100: half of that stretch lies
// before the petrol fill-up at 1200.
TEST(SplitExplanation, ALineShowsWhereItsFillGoes) {
    const std::vector<std::string> lines = {
        entryLine(0, 1000, 72.0, 40.0, "petrol"),  entryLine(1, 1100, 3.0, 10.0, "home(kWh)"),
        entryLine(2, 1200, 36.0, 20.0, "petrol"),  entryLine(3, 1300, 6.0, 20.0, "home(kWh)"),
        entryLine(4, 1400, 27.0, 15.0, "petrol"),  entryLine(5, 1600, 6.0, 20.0, "home(kWh)"),
        entryLine(6, 1700, 36.0, 20.0, "petrol")};
    const std::unique_ptr<Report> report = loadReport(logbookFile("shared_charge", lines), EntryLines::Keep);
    computeReport(*report);
    // The line number goes to both calls: explainReport is told which line to explain, and the
    // formatter which one to write out.
    const std::optional<std::string> text = formatLineExplanation(*report, explainReport(*report, {5}), 5);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"home(kWh)\" per distance of all driving: its 20 kWh and 6 EUR are among the 2 fills"),
              std::string::npos)
        << *text;
    EXPECT_NE(text->find("50 % of it to the interval from line 2 to line 4, 200 km"), std::string::npos) << *text;
    EXPECT_NE(text->find("50 % of it to the interval from line 4 to line 6, 200 km"), std::string::npos) << *text;
    const std::optional<std::string> first = formatLineExplanation(*report, explainReport(*report, {3}), 3);
    ASSERT_TRUE(first);
    EXPECT_NE(first->find("the first fill, its reading starts the stretch"), std::string::npos) << *first;
}

}  // namespace
}  // namespace odovo::report
