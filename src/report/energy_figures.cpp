/*
 * Builds the per-energy figures in one walk over the logbook and a few passes over the result. The
 * walk sorts each entry into its energy or skips it as a cost; the passes then finish the use
 * figures, add the interval figures, and form shares and unit sums. The tracked energy sits at
 * index 0 throughout, and the later steps read what the earlier ones stored, so their order
 * matters.
 */
#include "report/energy_figures.h"

#include <algorithm>
#include <map>

#include "report/category_index.h"

namespace odovo::report {

namespace {

// The stretch from the first fill's reading to the last's, unless the readings fall back.
bool hasStretch(const EnergyUse& use) { return use.distance > 0 && use.distance < 0x80000000u; }

// Expects the fills in logbook order, since the first one to arrive becomes the start of the
// stretch. That fill counts in totalPrice but not in volume or price.
void addFill(EnergyUse& use, const LogEntry& e, std::int32_t line) {
    use.fills += 1;
    use.totalPrice += e.price;
    if (use.first == nullptr) {
        use.first = &e;
        use.firstLine = line;
    } else {
        use.volume += e.volume;
        use.price += e.price;
    }
    use.last = &e;
    use.lastLine = line;
}

void finishUse(EnergyUse& use) {
    if (use.first == nullptr) return;
    // A reading that falls back by 5 wraps to 4294967291, which hasStretch rejects; a single fill
    // gives 0 and is rejected too.
    use.distance = unsignedOdometer(*use.last) - unsignedOdometer(*use.first);
    if (!hasStretch(use)) {
        use.distance = 0;  // readings that fall back measure no stretch
        return;
    }
    const double distance = use.distance;
    // Fills of 40, 30 and 35 at readings 10000, 10500 and 11000 give 65 * 100 / 1000 = 6.5.
    use.volumePer100 = use.volume * 100 / distance;
    use.costPerDistance = use.price / distance;
    if (use.volume > 0) use.distancePerUnit = distance / use.volume;
}

EnergyFills fillsOf(Intervals intervals) {
    EnergyFills fills;
    fills.intervals = std::move(intervals);
    for (const IntervalRow& row : fills.intervals.rows) {
        if (row.verdict != IntervalVerdict::Counted) continue;
        fills.counted += 1;
        fills.volume += row.entry->volume;
        fills.price += row.entry->price;
        fills.distance += row.distance;
    }
    if (fills.distance > 0) {
        const double distance = static_cast<double>(fills.distance);
        // A ratio of sums, so long intervals weigh more: 30 over 500 and 10 over 100 give 40 * 100
        // / 600, about 6.67, not the mean of 6 and 10.
        fills.consumption = fills.volume * 100 / distance;
        fills.costPerDistance = fills.price / distance;
    }
    return fills;
}

// The sum stays empty until a first value arrives, which keeps "no figure" apart from a figure of
// 0.
void addUp(std::optional<double>& sum, const std::optional<double>& value) {
    if (value) sum = sum.value_or(0.0) + *value;
}

// Reads the tracked energy's fills, so it has to run after fillsOf has set them.
void trackedRanges(EnergyFigures& figures) {
    std::vector<RatioSample> volumes, prices;
    const EnergyFills& tracked = figures.energies.front().fills;
    volumes.reserve(static_cast<std::size_t>(tracked.counted));
    prices.reserve(static_cast<std::size_t>(tracked.counted));
    for (const IntervalRow& row : tracked.intervals.rows) {
        if (row.verdict != IntervalVerdict::Counted) continue;
        volumes.push_back({row.entry->volume, static_cast<double>(row.distance)});
        prices.push_back({row.entry->price, static_cast<double>(row.distance)});
    }
    figures.trackedIntervals = static_cast<std::int32_t>(volumes.size());
    figures.consumption = ratioRange(volumes);
    figures.trackedCost = ratioRange(prices);
}

}  // namespace

bool namesAnotherEnergy(const Report& report) {
    return std::any_of(report.categories.begin(), report.categories.end(), [&](const CategoryCosts& c) {
        const std::optional<Energy> energy = energyOf(c.category, report.state.header);
        return energy && !energy->tracked;
    });
}

EnergyFigures energyFiguresOf(const Report& report) {
    const LogbookHeader& header = report.state.header;
    EnergyFigures figures;
    // The tracked energy is listed even without fills. energyOf matches this category in its first
    // test, so there is a value to dereference.
    figures.energies.push_back({*energyOf(header.trackedCategory.view(), header), {}, {}});
    CategoryIndex index;
    std::map<std::size_t, std::size_t> energyOfCategory;  // category index to energy index
    std::size_t n = 0;
    for (const LogEntry* e = report.state.logbook.head; e != nullptr; e = e->next, ++n) {
        const std::size_t category = index.of(*e);
        auto found = energyOfCategory.find(category);
        if (found == energyOfCategory.end()) {
            std::optional<Energy> energy = energyOf(e->category.view(), header);
            // SIZE_MAX marks a category that is a cost; it is remembered as well, so energyOf runs
            // once per category index.
            std::size_t at = SIZE_MAX;
            if (energy && energy->tracked) {
                at = 0;
            } else if (energy) {
                at = figures.energies.size();
                figures.energies.push_back({std::move(*energy), {}, {}});
            }
            found = energyOfCategory.emplace(category, at).first;
        }
        // n advances over costs too, because it is the entry's place in the whole logbook.
        if (found->second != SIZE_MAX) addFill(figures.energies[found->second].use, *e, lineOfEntry(report, n));
    }

    double allEnergyPrice = 0.0;
    for (EnergyReport& r : figures.energies) {
        finishUse(r.use);
        allEnergyPrice += r.use.totalPrice;
        r.fills = fillsOf(r.energy.tracked ? intervalsOf(report) : categoryIntervalsOf(report, r.energy.category));
        addUp(figures.costPerDistance, r.use.costPerDistance);
    }
    std::map<std::u16string, std::size_t> unitAt;
    for (std::size_t i = 0; i < figures.energies.size(); ++i) {
        EnergyReport& r = figures.energies[i];
        // Shares need the total over all the energies, hence this second loop; a total of 0 leaves
        // them empty.
        if (allEnergyPrice != 0.0) r.use.share = r.use.totalPrice / allEnergyPrice;
        // Units are matched by exact text, so "kWh" and "kwh" get separate sums.
        const auto [at, fresh] = unitAt.try_emplace(r.energy.unit, figures.units.size());
        if (fresh) figures.units.push_back({r.energy.unit, {}, {}, {}});
        UnitSum& sum = figures.units[at->second];
        sum.energies.push_back(i);
        addUp(sum.volumePer100, r.use.volumePer100);
        addUp(sum.costPerDistance, r.use.costPerDistance);
    }
    trackedRanges(figures);
    figures.split = energySplit(report.state.logbook, header);
    return figures;
}

}  // namespace odovo::report
