// How the distance splits between the energies of one car: the distance per unit of each,
// fitted over the intervals between the tracked fuel's fill-ups as the non-negative least
// squares of distance = sum over energies of (volume bought in the interval) x (distance
// per unit), with a 95 % range from the fit, or the reason it cannot tell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "logbook/logbook.h"

namespace odovo::report {

struct SplitEnergy {
    std::u16string category;  // as written in the logbook
    std::u16string unit;
};

// One interval between two fill-ups of the tracked fuel: the tracked volume of the fill-up
// that ends it, and of each other energy what its fills put back of the use within it.
struct SplitInterval {
    const LogEntry* start = nullptr;
    const LogEntry* end = nullptr;
    std::uint32_t distance = 0;
    std::vector<double> volumes;  // one per energy, in the energies' order
    std::vector<double> prices;   // of those volumes
};

// Where one fill went: the interval (its index among all) and the part of the fill in it.
struct FillShare {
    std::size_t interval = 0;
    double part = 0.0;
};

enum class SplitDecline {
    None,
    TooFewIntervals,
    FixedProportion,  // the volumes rise and fall together: no split to be told
};

enum class EnergyDecline {
    None,
    NoVolume,        // none of it bought between two fill-ups of the tracked fuel
    NoDistance,      // the best fit gives it no distance at all
    RangeTooWide,    // the 95 % range reaches 0: wider than the figure
};

struct EnergyEstimate {
    SplitEnergy energy;
    double volume = 0.0;           // bought over the intervals used
    double distancePerUnit = 0.0;  // the fitted coefficient
    double low = 0.0;              // its 95 % range
    double high = 0.0;
    double distance = 0.0;  // driven on it: coefficient x volume
    double share = 0.0;     // of the fitted distance of all energies
    double price = 0.0;     // of its volume over the intervals used
    double inverseNormal = 0.0;  // its diagonal element of the inverse of AᵀA
    double standardError = 0.0;  // of the coefficient
    EnergyDecline declined = EnergyDecline::None;

    // Its cost per 100 distance units driven on it, and the range its coefficient's range gives;
    // none where it declines.
    struct Cost {
        double per100 = 0.0;
        double low = 0.0;
        double high = 0.0;
    };
    std::optional<Cost> costOnIt() const;
};

struct EnergySplit {
    std::vector<EnergyEstimate> energies;  // the tracked fuel first
    std::size_t intervals = 0;             // the intervals the fit rests on
    std::size_t neededIntervals = 0;
    SplitDecline declined = SplitDecline::None;
    std::vector<SplitInterval> used;  // the intervals the fit rests on
    std::size_t leftOut = 0;          // intervals it cannot take
    // The fit's working, where it is made.
    double residualSquares = 0.0;
    int degreesOfFreedom = 0;  // intervals less the coefficients free of 0
    double variance = 0.0;     // residualSquares / degreesOfFreedom
    double t = 0.0;            // Student's 97.5 % quantile for degreesOfFreedom
};

// Energies that share a unit, as home and public charging share the kWh: their cost per 100
// distance units over the distance the split gives them together.
struct UnitCost {
    std::u16string unit;
    std::vector<std::size_t> energies;  // into EnergySplit::energies, two or more
    double price = 0.0;
    double distance = 0.0;
    std::optional<double> per100;  // none where the split cannot tell one of them
};
std::vector<UnitCost> sharedUnitCosts(const EnergySplit& split);

// The tracked fuel in the header's volume unit, then each category that ends in a unit in
// parentheses, in the order first met.
std::vector<SplitEnergy> splitEnergies(const Logbook& logbook, const LogbookHeader& header);

// Every interval between two fill-ups of the tracked fuel, used or not. With a traced
// entry, where its fill went is added to shares.
std::vector<SplitInterval> splitIntervals(const Logbook& logbook, const LogbookHeader& header,
                                          const std::vector<SplitEnergy>& energies,
                                          const LogEntry* traced = nullptr, std::vector<FillShare>* shares = nullptr);

// Keeps the intervals it uses.
EnergySplit fitEnergySplit(const std::vector<SplitEnergy>& energies, std::vector<SplitInterval> intervals);

// None when the logbook has no energy besides the tracked fuel.
std::optional<EnergySplit> energySplit(const Logbook& logbook, const LogbookHeader& header);

// Per 100 distance units: 100 / distance per unit.
inline double consumptionOf(double distancePerUnit) { return 100.0 / distancePerUnit; }

}  // namespace odovo::report
