// Each energy's own figures: what it uses and costs per distance of all driving, its
// consumption between its own fills, the sums per unit, all energies together, and how
// sure the tracked fuel's averages are.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "report/energies.h"
#include "report/energy_split.h"
#include "report/intervals.h"
#include "report/ratio_range.h"
#include "report/report.h"

namespace odovo::report {

// Over the stretch from the energy's first fill to its last: the first fill's volume was
// used before the stretch, so the volume and price are those of the fills after it.
struct EnergyUse {
    std::int32_t fills = 0;
    double totalPrice = 0.0;  // of every fill, for the share of the energy cost
    const LogEntry* first = nullptr;
    const LogEntry* last = nullptr;
    std::int32_t firstLine = 0;
    std::int32_t lastLine = 0;
    std::uint32_t distance = 0;
    double volume = 0.0;
    double price = 0.0;
    std::optional<double> volumePer100;     // none without a distance
    std::optional<double> distancePerUnit;  // none without a volume as well
    std::optional<double> costPerDistance;
    std::optional<double> share;            // of the price of every energy's fills
};

// Between the energy's own fills: the device's rule applied to it alone.
struct EnergyFills {
    Intervals intervals;
    std::int32_t counted = 0;
    double volume = 0.0;
    double price = 0.0;
    std::uint64_t distance = 0;
    std::optional<double> consumption;  // per 100 distance units
    std::optional<double> costPerDistance;
};

struct EnergyReport {
    Energy energy;
    EnergyUse use;
    EnergyFills fills;
};

// Energies of one unit, their per-distance figures added up.
struct UnitSum {
    bool shared() const { return energies.size() > 1; }
    std::u16string unit;
    std::vector<std::size_t> energies;  // indices into EnergyFigures::energies
    std::optional<double> volumePer100;
    std::optional<double> costPerDistance;
};

struct EnergyFigures {
    std::vector<EnergyReport> energies;  // the tracked one first, then as they first appear
    std::vector<UnitSum> units;          // in the order the energies first appear
    std::optional<double> costPerDistance;  // all energies together
    // The tracked fuel's averages and their 95 % ranges, from its counted intervals.
    std::int32_t trackedIntervals = 0;
    std::optional<RatioRange> consumption;  // per distance unit: × 100 for per 100
    std::optional<RatioRange> trackedCost;
    // How the distance splits between the energies; none without an energy besides the
    // tracked fuel.
    std::optional<EnergySplit> split;

    // Whether the logbook names an energy besides the tracked one.
    bool several() const { return energies.size() > 1; }
};

// Needs a computed report.
EnergyFigures energyFiguresOf(const Report& report);

// Whether energyFiguresOf would find an energy besides the tracked one: read from the
// report's categories alone, so that a report showing the energies only then makes them
// only then.
bool namesAnotherEnergy(const Report& report);

}  // namespace odovo::report
