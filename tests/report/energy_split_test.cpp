#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "report/energy_split.h"
#include "report/non_negative_fit.h"
#include "report/student_t.h"

namespace odovo::report {
namespace {

// ---- Generated cars ----------------------------------------------------------------------

// A source of numbers the same on every platform: the engine is fully specified, the
// distributions are made here.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    double uniform(double low, double high) {
        return low + (high - low) * (static_cast<double>(engine_()) + 0.5) / 4294967296.0;
    }
    double normal(double sigma) {  // Box-Muller
        return sigma * std::sqrt(-2.0 * std::log(uniform(0.0, 1.0))) * std::cos(6.283185307179586 * uniform(0.0, 1.0));
    }

private:
    std::mt19937 engine_;
};

struct CarTruth {
    double petrolPer100 = 7.0;  // l, the tracked fuel
    double cngPer100 = 4.5;     // kg
    double meanCngShare = 0.6;  // of each day's distance, on average
    int days = 240;
    double topUpNoise = 0.15;  // spread of the level a full tank reaches
};

struct Tank {
    double usedSinceFill = 0.0;
    double fullLevelError = 0.0;  // of the last fill
    // What a fill to full buys: what was used, and the difference of the full levels.
    double fill(Dice& dice, double noise) {
        const double error = dice.normal(noise);
        const double bought = usedSinceFill + error - fullLevelError;
        fullLevelError = error;
        usedSinceFill = 0.0;
        return std::round(bought * 100.0) / 100.0;  // as the file writes it
    }
};

class LogbookBuilder {
public:
    LogbookBuilder() {
        header.distanceUnit.assign(u"km");
        header.volumeUnit.assign(u"l");
        header.trackedCategory.assign(u"petrol");
    }
    void add(int day, std::int32_t odometer, double volume, const char16_t* category) {
        auto entry = std::make_unique<LogEntry>();
        entry->date.wYear = static_cast<ce::WORD>(2024 + day / 336);
        entry->date.wMonth = static_cast<ce::WORD>(1 + day / 28 % 12);
        entry->date.wDay = static_cast<ce::WORD>(1 + day % 28);
        entry->odometer = odometer;
        entry->volume = static_cast<float>(volume);
        entry->price = static_cast<float>(volume * 1.5);
        entry->category.assign(category);
        logbook.append(std::move(entry));
    }
    LogbookHeader header;
    Logbook logbook;
};

// A bi-fuel car driven daily, each day partly on CNG: its CNG tank is filled whenever half
// used and at every petrol fill, just before it, as a driver at a station with both does.
// Returns the true share of CNG in the distance up to the last petrol fill.
double driveBiFuelCar(const CarTruth& car, Dice& dice, LogbookBuilder& book) {
    double onCngDistance = 0.0;
    double allDistance = 0.0;
    double share = 0.0;
    Tank petrol;
    Tank cng;
    double odometer = 12000.0;
    book.add(0, static_cast<std::int32_t>(odometer), 12.0, u"cng(kg)");
    book.add(0, static_cast<std::int32_t>(odometer), 40.0, u"petrol");
    for (int day = 1; day <= car.days; ++day) {
        const double distance = dice.uniform(15.0, 110.0);
        const double onCng = std::clamp(car.meanCngShare + dice.uniform(-0.5, 0.5), 0.0, 1.0);
        odometer += distance;
        onCngDistance += distance * onCng;
        allDistance += distance;
        petrol.usedSinceFill += distance * (1.0 - onCng) * car.petrolPer100 / 100.0;
        cng.usedSinceFill += distance * onCng * car.cngPer100 / 100.0;
        const auto reading = static_cast<std::int32_t>(odometer);
        if (petrol.usedSinceFill > 30.0) {
            book.add(day, reading, cng.fill(dice, car.topUpNoise), u"cng(kg)");
            book.add(day, reading, petrol.fill(dice, car.topUpNoise), u"petrol");
            share = onCngDistance / allDistance;
        } else if (cng.usedSinceFill > 7.5) {
            book.add(day, reading, cng.fill(dice, car.topUpNoise), u"cng(kg)");
        }
    }
    return share;
}

EnergySplit splitOf(const LogbookBuilder& book) {
    const std::optional<EnergySplit> split = energySplit(book.logbook, book.header);
    EXPECT_TRUE(split.has_value());
    return split.value_or(EnergySplit{});
}

bool holds(const EnergyEstimate& e, double truePer100) {
    const double truth = 100.0 / truePer100;
    return e.declined == EnergyDecline::None && e.low <= truth && truth <= e.high;
}

TEST(EnergySplit, RecoversAKnownBiFuelCarWithinItsRange) {
    const CarTruth car;
    Dice dice(20240501);
    LogbookBuilder book;
    const double cngShare = driveBiFuelCar(car, dice, book);
    const EnergySplit split = splitOf(book);
    ASSERT_EQ(split.declined, SplitDecline::None);
    ASSERT_EQ(split.energies.size(), 2u);
    EXPECT_EQ(split.energies[0].energy.category, u"petrol");
    EXPECT_EQ(split.energies[1].energy.unit, u"kg");
    EXPECT_EQ(split.intervals, 12u);
    const double truths[] = {car.petrolPer100, car.cngPer100};
    for (std::size_t k = 0; k < 2; ++k) {
        const EnergyEstimate& e = split.energies[k];
        EXPECT_TRUE(holds(e, truths[k])) << k << ": " << e.low << " to " << e.high;
        // A range that holds the truth only by being wide would prove nothing.
        EXPECT_LT(e.high - e.low, 0.1 * e.distancePerUnit) << k;
        EXPECT_NEAR(consumptionOf(e.distancePerUnit), truths[k], 0.2) << k;
    }
    EXPECT_NEAR(split.energies[0].share + split.energies[1].share, 1.0, 1e-12);
    EXPECT_NEAR(split.energies[1].share, cngShare, 0.01);
}

// For random cars the 95 % range holds the true consumption in about 95 % of them; each
// run checks one energy, the two in turn.
TEST(EnergySplit, RangeHoldsTheTruthInAbout95PercentOfCars) {
    int held = 0;
    for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
        Dice dice(seed);
        CarTruth car;
        car.petrolPer100 = dice.uniform(5.0, 10.0);
        car.cngPer100 = dice.uniform(3.0, 7.0);
        car.meanCngShare = dice.uniform(0.3, 0.8);
        car.days = static_cast<int>(dice.uniform(120.0, 360.0));
        LogbookBuilder book;
        driveBiFuelCar(car, dice, book);
        const EnergySplit split = splitOf(book);
        const std::size_t k = seed % 2;
        if (split.declined == SplitDecline::None && split.energies.size() == 2 &&
            holds(split.energies[k], k == 0 ? car.petrolPer100 : car.cngPer100)) {
            ++held;
        }
    }
    EXPECT_GE(held, 900);
    EXPECT_LE(held, 990);
}

// A plug-in hybrid charged at home every night and fuelled about monthly: the workday
// commute runs on the battery up to its range, the rest of the day and the weekend trips on
// petrol. A charge tops the battery up to a full level that wanders a little.
struct HybridTruth {
    double petrolPer100 = 5.5;   // l
    double kWhPer100 = 17.0;     // bought at the wall
    double batteryKWh = 10.0;    // usable
    int days = 300;
    double petrolNoise = 0.4;    // l, of the level a full tank reaches
    double batteryNoise = 0.25;  // kWh
};

// Returns the true share of the distance driven on the battery up to the last petrol fill.
double driveHybrid(const HybridTruth& car, Dice& dice, LogbookBuilder& book) {
    double onBatteryDistance = 0.0, allDistance = 0.0, share = 0.0;
    Tank petrol;
    double battery = car.batteryKWh;
    double batteryError = 0.0;  // of the last charge's full level
    double odometer = 30000.0;
    int lastFuelled = 0;
    const auto drive = [&](double distance) {
        const double onBattery = std::min(distance, battery / car.kWhPer100 * 100.0);
        battery -= onBattery * car.kWhPer100 / 100.0;
        petrol.usedSinceFill += (distance - onBattery) * car.petrolPer100 / 100.0;
        odometer += distance;
        onBatteryDistance += onBattery;
        allDistance += distance;
    };
    book.add(0, static_cast<std::int32_t>(odometer), 30.0, u"petrol");
    for (int day = 1; day <= car.days; ++day) {
        const bool weekend = day % 7 >= 5;
        const bool trip = dice.uniform(0.0, 1.0) < (weekend ? 0.4 : 0.25);
        const double distance = weekend ? (trip ? dice.uniform(120.0, 420.0) : dice.uniform(0.0, 25.0))
                                        : dice.uniform(28.0, 52.0) + (trip ? dice.uniform(10.0, 60.0) : 0.0);
        // Fuelled on the way, the last stretch home still to drive.
        const double afterFuelling = dice.uniform(0.0, std::min(distance, 20.0));
        drive(distance - afterFuelling);
        if (day - lastFuelled >= 28 || petrol.usedSinceFill > 36.0) {
            book.add(day, static_cast<std::int32_t>(odometer), petrol.fill(dice, car.petrolNoise), u"petrol");
            lastFuelled = day;
            share = onBatteryDistance / allDistance;
        }
        drive(afterFuelling);
        const double error = dice.normal(car.batteryNoise);
        const double charge = car.batteryKWh - battery + error - batteryError;
        batteryError = error;
        battery = car.batteryKWh;
        if (charge > 0.05) book.add(day, static_cast<std::int32_t>(odometer), std::round(charge * 100.0) / 100.0, u"home(kWh)");
    }
    return share;
}

// Fuelled on the way home and charged at the end of the day, the battery is not full at a
// petrol fill-up: the charge that evening puts back what was used before it, and belongs
// mostly to the interval the fill-up ends.
TEST(EnergySplit, RecoversAPlugInHybridChargedDailyAndFuelledMonthly) {
    const HybridTruth car;
    Dice dice(20240317);
    LogbookBuilder book;
    const double onBattery = driveHybrid(car, dice, book);
    const EnergySplit split = splitOf(book);
    ASSERT_EQ(split.declined, SplitDecline::None);
    ASSERT_EQ(split.energies.size(), 2u);
    EXPECT_EQ(split.intervals, 12u);
    const double truths[] = {car.petrolPer100, car.kWhPer100};
    for (std::size_t k = 0; k < 2; ++k) {
        const EnergyEstimate& e = split.energies[k];
        EXPECT_EQ(e.declined, EnergyDecline::None) << k;
        EXPECT_NEAR(consumptionOf(e.distancePerUnit), truths[k], 0.04 * truths[k]) << k;
        EXPECT_LT(e.high - e.low, 0.1 * e.distancePerUnit) << k;
    }
    EXPECT_NEAR(split.energies[1].share, onBattery, 0.02);
    // Every unit costs 1.5: on each energy, 1.5 times its consumption per 100 km driven on it.
    for (std::size_t k = 0; k < 2; ++k) {
        const std::optional<EnergyEstimate::Cost> cost = split.energies[k].costOnIt();
        ASSERT_TRUE(cost) << k;
        EXPECT_NEAR(cost->per100, 1.5 * consumptionOf(split.energies[k].distancePerUnit), 1e-4) << k;
        EXPECT_NEAR(cost->per100, 1.5 * truths[k], 0.04 * 1.5 * truths[k]) << k;
        EXPECT_LT(cost->low, cost->per100);
        EXPECT_GT(cost->high, cost->per100);
    }
}

TEST(EnergySplit, PlugInHybridRangesHoldTheTruthInAbout95PercentOfCars) {
    int held[2] = {0, 0};
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        Dice dice(seed);
        HybridTruth car;
        car.days = static_cast<int>(dice.uniform(120.0, 360.0));
        LogbookBuilder book;
        driveHybrid(car, dice, book);
        const EnergySplit split = splitOf(book);
        if (split.declined != SplitDecline::None || split.energies.size() != 2) continue;
        held[0] += holds(split.energies[0], car.petrolPer100) ? 1 : 0;
        held[1] += holds(split.energies[1], car.kWhPer100) ? 1 : 0;
    }
    for (const int h : held) {
        EXPECT_GE(h, 270);
        EXPECT_LE(h, 297);
    }
}

// An electric car charged at home, to a limit that wanders a little, whenever the battery
// is below half, and in public on the long trips when it runs low. Each kWh bought drives
// the battery's distance per kWh less the charging losses, which differ: the wall box's are
// metered, the fast charger's mostly not.
struct ElectricTruth {
    double kWhPer100 = 16.0;  // from the battery
    double homeLoss = 0.10;   // of the kWh bought
    double publicLoss = 0.04;
    double limit = 48.0;      // kWh a charge stops at
    int days = 300;
    double noise = 0.3;       // kWh, of the level a charge reaches
    double per100(double loss) const { return kWhPer100 / (1.0 - loss); }
};

LogbookBuilder electricBook() {
    LogbookBuilder book;
    book.header.volumeUnit.assign(u"kWh");
    book.header.trackedCategory.assign(u"home");
    return book;
}

void driveElectric(const ElectricTruth& car, Dice& dice, LogbookBuilder& book) {
    double battery = car.limit;
    double levelError = 0.0;  // of the last charge's level
    double odometer = 5000.0;
    const auto charge = [&](int day, double loss, const char16_t* category) {
        const double error = dice.normal(car.noise);
        const double bought = (car.limit - battery + error - levelError) / (1.0 - loss);
        levelError = error;
        battery = car.limit;
        book.add(day, static_cast<std::int32_t>(odometer), std::round(bought * 100.0) / 100.0, category);
    };
    book.add(0, static_cast<std::int32_t>(odometer), 20.0, u"home");
    for (int day = 1; day <= car.days; ++day) {
        const bool trip = day % 7 >= 5 && dice.uniform(0.0, 1.0) < 0.3;
        double distance = trip ? dice.uniform(200.0, 520.0) : dice.uniform(20.0, 70.0);
        while (distance > 0.0) {
            const double leg = std::min(distance, (battery - 8.0) / car.kWhPer100 * 100.0);
            battery -= leg * car.kWhPer100 / 100.0;
            odometer += leg;
            distance -= leg;
            if (distance > 0.0) charge(day, car.publicLoss, u"public(kWh)");
        }
        if (battery < car.limit / 2) charge(day, car.homeLoss, u"home");
    }
}

// Home and public charging fill one battery: a public charge puts back what was used since
// the last charge of either. The fit tells how far a kWh bought at each goes, its charging
// losses included, so neither figure is the car's own consumption from the battery; where
// the losses differ it tells them apart, and where they are the same it claims no
// difference.
TEST(EnergySplit, TellsHomeFromPublicChargingByTheirLosses) {
    const struct {
        double homeLoss;
        double publicLoss;
        bool apart;
    } cases[] = {{0.10, 0.04, true}, {0.07, 0.07, false}};
    for (const auto& c : cases) {
        ElectricTruth car;
        car.homeLoss = c.homeLoss;
        car.publicLoss = c.publicLoss;
        Dice dice(20240901);
        LogbookBuilder book = electricBook();
        driveElectric(car, dice, book);
        const EnergySplit split = splitOf(book);
        ASSERT_EQ(split.declined, SplitDecline::None);
        ASSERT_EQ(split.energies.size(), 2u);
        const EnergyEstimate& home = split.energies[0];
        const EnergyEstimate& pub = split.energies[1];
        EXPECT_EQ(pub.energy.category, u"public(kWh)");
        EXPECT_TRUE(holds(home, car.per100(c.homeLoss))) << c.homeLoss << ": " << home.low << " to " << home.high;
        EXPECT_TRUE(holds(pub, car.per100(c.publicLoss))) << c.publicLoss << ": " << pub.low << " to " << pub.high;
        EXPECT_FALSE(holds(home, car.kWhPer100));  // the losses are in the figure
        EXPECT_EQ(pub.low > home.high, c.apart) << c.homeLoss;
        // Both in kWh: their cost together over the distance driven on the two.
        const std::vector<UnitCost> units = sharedUnitCosts(split);
        ASSERT_EQ(units.size(), 1u);
        EXPECT_EQ(units[0].energies, (std::vector<std::size_t>{0, 1}));
        ASSERT_TRUE(units[0].per100);
        EXPECT_DOUBLE_EQ(*units[0].per100, (home.price + pub.price) * 100.0 / (home.distance + pub.distance));
        EXPECT_NEAR(*units[0].per100, 1.5 * car.per100((c.homeLoss + c.publicLoss) / 2), 0.05 * 1.5 * car.kWhPer100);
    }
}

// ---- Declines and the intervals ----------------------------------------------------------

struct Fill {
    std::int32_t odometer;
    double volume;
    const char16_t* category;
};

struct DeclineCase {
    const char* name;
    std::vector<Fill> fills;
    SplitDecline declined;
    std::size_t intervals;
};

class Declines : public ::testing::TestWithParam<DeclineCase> {};

TEST_P(Declines, SayWhyInsteadOfAFigure) {
    LogbookBuilder book;
    int day = 0;
    for (const Fill& f : GetParam().fills) book.add(day++, f.odometer, f.volume, f.category);
    const EnergySplit split = splitOf(book);
    EXPECT_EQ(split.declined, GetParam().declined);
    EXPECT_EQ(split.intervals, GetParam().intervals);
}

// CNG bought as 0.6 of the petrol in every interval, to the written hundredth.
std::vector<Fill> fixedProportion() {
    std::vector<Fill> fills{{1000, 40.0, u"petrol"}};
    const double petrol[] = {31.2, 28.4, 35.9, 22.7, 30.3, 26.1, 33.8, 29.5};
    std::int32_t odometer = 1000;
    for (const double v : petrol) {
        const double cng = std::round(v * 0.6 * 100.0) / 100.0;
        odometer += static_cast<std::int32_t>(v / 7.0 * 100.0 + cng / 4.5 * 100.0);
        fills.push_back({odometer, cng, u"cng(kg)"});
        fills.push_back({odometer, v, u"petrol"});
    }
    return fills;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Declines,
    ::testing::Values(
        DeclineCase{"TooFewIntervals",
                    {{1000, 40.0, u"petrol"}, {1200, 5.0, u"cng(kg)"}, {1500, 30.0, u"petrol"},
                     {1700, 6.0, u"cng(kg)"}, {2100, 25.0, u"petrol"}, {2400, 7.0, u"cng(kg)"},
                     {2600, 20.0, u"petrol"}},
                    SplitDecline::TooFewIntervals, 3},
        // Readings going back and an interval without distance are no rows of the fit.
        DeclineCase{"TooFewOnceUnusableAreLeftOut",
                    {{1000, 40.0, u"petrol"}, {1200, 5.0, u"cng(kg)"}, {1500, 30.0, u"petrol"},
                     {1500, 3.0, u"petrol"}, {1400, 30.0, u"petrol"}, {1700, 6.0, u"cng(kg)"},
                     {2100, 25.0, u"petrol"}, {2400, 7.0, u"cng(kg)"}, {2600, 20.0, u"petrol"}},
                    SplitDecline::TooFewIntervals, 3},
        DeclineCase{"FixedProportion", fixedProportion(), SplitDecline::FixedProportion, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnergySplit, FillsBelongToTheIntervalTheyEnd) {
    LogbookBuilder book;
    book.add(0, 900, 9.0, u"cng(kg)");   // before the first petrol fill: no interval
    book.add(1, 1000, 40.0, u"petrol");
    book.add(2, 1100, 5.0, u"cng(kg)");
    book.add(3, 1150, 2.0, u"AdBlue");   // a cost, whatever its volume
    book.add(4, 1200, 1.5, u"cng(kg)");
    book.add(4, 1200, 20.0, u"home(kWh)");
    book.add(5, 1500, 30.0, u"petrol");
    book.add(5, 1500, 4.0, u"cng(kg)");  // after the fill-up, at its reading: used before it
    book.add(6, 1900, 25.0, u"petrol");
    book.add(7, 2000, 3.0, u"cng(kg)");  // used over 1500 to 2000: 400 of 500 in the last interval
    const std::vector<SplitEnergy> energies = splitEnergies(book.logbook, book.header);
    ASSERT_EQ(energies.size(), 3u);
    EXPECT_EQ(energies[0].unit, u"l");
    EXPECT_EQ(energies[1].category, u"cng(kg)");
    EXPECT_EQ(energies[1].unit, u"kg");
    EXPECT_EQ(energies[2].unit, u"kWh");
    const std::vector<SplitInterval> intervals = splitIntervals(book.logbook, book.header, energies);
    ASSERT_EQ(intervals.size(), 2u);
    EXPECT_EQ(intervals[0].distance, 500u);
    // The fill at 1100 put back what was used from 900: half of it before the first fill-up.
    EXPECT_EQ(intervals[0].volumes, (std::vector<double>{30.0, 2.5 + 1.5 + 4.0, 20.0}));
    EXPECT_EQ(intervals[1].distance, 400u);
    EXPECT_EQ(intervals[1].volumes[0], 25.0);
    EXPECT_DOUBLE_EQ(intervals[1].volumes[1], 2.4);
    EXPECT_EQ(intervals[1].volumes[2], 0.0);
}

TEST(EnergySplit, NoneWithoutAnEnergyBesidesTheTrackedFuel) {
    LogbookBuilder book;
    book.add(0, 1000, 40.0, u"petrol");
    book.add(1, 1100, 3.0, u"oil");
    book.add(2, 1500, 30.0, u"petrol");
    EXPECT_FALSE(energySplit(book.logbook, book.header).has_value());
}

// ---- The pieces --------------------------------------------------------------------------

struct NonNegativeCase {
    const char* name;
    std::vector<std::vector<double>> rows;
    std::vector<double> b;
    std::vector<double> x;
};

class NonNegative : public ::testing::TestWithParam<NonNegativeCase> {};

TEST_P(NonNegative, HoldsAtZeroWhatWouldGoNegative) {
    const NonNegativeCase& c = GetParam();
    Eigen::MatrixXd a(static_cast<Eigen::Index>(c.rows.size()), static_cast<Eigen::Index>(c.x.size()));
    Eigen::VectorXd b(a.rows());
    for (Eigen::Index i = 0; i < a.rows(); ++i) {
        for (Eigen::Index j = 0; j < a.cols(); ++j) a(i, j) = c.rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        b(i) = c.b[static_cast<std::size_t>(i)];
    }
    const NonNegativeFit fit = nonNegativeLeastSquares(a, b);
    for (Eigen::Index j = 0; j < a.cols(); ++j) {
        EXPECT_NEAR(fit.coefficients(j), c.x[static_cast<std::size_t>(j)], 1e-9) << j;
        EXPECT_EQ(fit.free[static_cast<std::size_t>(j)], c.x[static_cast<std::size_t>(j)] > 0.0) << j;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NonNegative,
    ::testing::Values(
        NonNegativeCase{"AllPositiveIsPlainLeastSquares", {{1, 0}, {0, 1}, {1, 1}}, {1, 2, 3}, {1, 2}},
        // Unconstrained, the slope would be -1: held at 0, the constant is the mean.
        NonNegativeCase{"NegativeSlopeHeld", {{1, 1}, {1, 2}, {1, 3}}, {3, 2, 1}, {2, 0}},
        NonNegativeCase{"AllHeld", {{1, 0}, {0, 1}}, {-1, -2}, {0, 0}},
        // Unconstrained: 2, -1, 1; with the second held at 0 the third alone fits exactly.
        NonNegativeCase{"ExactOnOneColumn", {{1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}, {0, 2, 2, 2}, {0, 0, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StudentT, UpperQuantilesMatchTheTables) {
    const struct {
        int df;
        double t;
    } cases[] = {{1, 12.7062047}, {2, 4.3026527}, {3, 3.1824463}, {10, 2.2281389}, {30, 2.0422725}, {1000, 1.9623391}};
    for (const auto& c : cases) EXPECT_NEAR(studentTQuantile(0.975, c.df), c.t, 1e-6) << c.df;
    EXPECT_NEAR(studentTQuantile(0.95, 5), 2.0150484, 1e-6);
}

}  // namespace
}  // namespace odovo::report
