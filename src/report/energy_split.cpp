#include "report/energy_split.h"

#include "report/energies.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <utility>

#include "report/non_negative_fit.h"
#include "report/student_t.h"

namespace odovo::report {

namespace {


// The energy an entry buys; none for a cost.
std::optional<std::size_t> energyOf(const LogEntry& entry, const std::vector<SplitEnergy>& energies) {
    for (std::size_t k = 0; k < energies.size(); ++k) {
        if (entry.category.view() == energies[k].category) return k;
    }
    return std::nullopt;
}

// An interval the fit can take: one the device trusts, over a distance forward, with
// something bought in it and nothing negative or unreadable.
bool usable(const SplitInterval& interval) {
    if (interval.end->doubtfulInterval || interval.distance == 0 || interval.distance >= 0x80000000u) return false;
    bool bought = false;
    for (const double v : interval.volumes) {
        if (!std::isfinite(v) || v < 0.0) return false;
        bought = bought || v > 0.0;
    }
    return bought;
}

// Whether the columns, each scaled to length 1, leave one of them (nearly) a combination of
// the others. Volumes are written to a hundredth, so an exact proportion survives only to
// about that; 1e-3 of the largest pivot is far below any split that varies.
bool inFixedProportion(const Eigen::MatrixXd& volumes) {
    Eigen::MatrixXd scaled = volumes;
    for (Eigen::Index j = 0; j < scaled.cols(); ++j) scaled.col(j).normalize();
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(scaled);
    qr.setThreshold(1e-3);
    return qr.rank() < scaled.cols();
}

// The 95 % ranges of the free coefficients: the residual variance times the inverse of
// AᵀA over the free columns alone, the coefficients held at 0 taken as known.
void setRanges(const Eigen::MatrixXd& a, const Eigen::VectorXd& b, const NonNegativeFit& fit,
               std::vector<EnergyEstimate*>& estimates, EnergySplit& split) {
    std::vector<Eigen::Index> columns;
    for (std::size_t j = 0; j < fit.free.size(); ++j) {
        if (fit.free[j]) columns.push_back(static_cast<Eigen::Index>(j));
    }
    const Eigen::Index rows = a.rows();
    const auto freeCount = static_cast<Eigen::Index>(columns.size());
    const double residual = (b - a * fit.coefficients).squaredNorm();
    const double variance = residual / static_cast<double>(rows - freeCount);
    const Eigen::MatrixXd sub = a(Eigen::all, columns);
    const Eigen::MatrixXd normal = sub.transpose() * sub;
    const Eigen::MatrixXd inverse = normal.ldlt().solve(Eigen::MatrixXd::Identity(freeCount, freeCount));
    const double t = studentTQuantile(0.975, static_cast<int>(rows - freeCount));
    split.residualSquares = residual;
    split.degreesOfFreedom = static_cast<int>(rows - freeCount);
    split.variance = variance;
    split.t = t;
    for (Eigen::Index i = 0; i < freeCount; ++i) {
        EnergyEstimate& e = *estimates[static_cast<std::size_t>(columns[static_cast<std::size_t>(i)])];
        e.inverseNormal = inverse(i, i);
        e.standardError = std::sqrt(std::max(0.0, variance * inverse(i, i)));
        const double half = t * e.standardError;
        e.low = e.distancePerUnit - half;
        e.high = e.distancePerUnit + half;
        if (!(e.low > 0.0)) e.declined = EnergyDecline::RangeTooWide;
    }
}

// Where each energy is kept: a tank of its own, but every energy bought in watt-hours
// charges the one battery, so a charge puts back what was used since the last charge of
// any of them. The index of the first energy of the store.
std::vector<std::size_t> storesOf(const std::vector<SplitEnergy>& energies) {
    const auto electric = [](std::u16string_view unit) {
        std::u16string lower;
        for (const char16_t c : unit) lower += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
        return lower == u"kwh" || lower == u"wh" || lower == u"mwh";
    };
    std::vector<std::size_t> store(energies.size());
    std::optional<std::size_t> battery;
    for (std::size_t k = 0; k < energies.size(); ++k) {
        store[k] = k;
        if (!electric(energies[k].unit)) continue;
        if (!battery) battery = k;
        store[k] = *battery;
    }
    return store;
}

// What the open interval holds so far, and where a traced fill goes.
struct OpenInterval {
    std::vector<double> volumes, prices;
    bool traced = false;
    std::vector<FillShare>* shares = nullptr;
};

// Adds the part distance / stretch of the fill.
void addShare(SplitInterval* to, OpenInterval& open, std::size_t at, std::size_t k, double distance, double stretch,
              const LogEntry& fill) {
    std::vector<double>& volumes = to != nullptr ? to->volumes : open.volumes;
    std::vector<double>& prices = to != nullptr ? to->prices : open.prices;
    volumes[k] += fill.volume * distance / stretch;
    prices[k] += fill.price * distance / stretch;
    if (open.traced) open.shares->push_back({at, distance / stretch});
}

// A fill to full puts back what was used since its store's previous fill: its volume goes
// to the intervals that its own stretch of readings overlaps, by their share of the stretch.
// So the battery charged in the evening after a petrol fill-up on the way home is counted
// where it was used, not in the next interval. Used before the first fill-up of the tracked
// fuel, a share is left out. Without a previous fill, or with readings that fall back, the
// fill belongs to the interval it is written in, as listed.
void shareFill(std::size_t k, const LogEntry& fill, std::optional<std::uint32_t> since, const LogEntry& openStart,
               std::vector<SplitInterval>& closed, OpenInterval& open) {
    const std::uint32_t at = unsignedOdometer(fill);
    const std::uint32_t from = unsignedOdometer(openStart);
    if (!since || *since >= from || *since >= at) {
        addShare(nullptr, open, closed.size(), k, 1.0, 1.0, fill);
        return;
    }
    struct Part {
        std::size_t interval;  // closed.size() for the open one
        std::uint32_t distance;
    };
    std::vector<Part> parts;
    if (at > from) parts.push_back({closed.size(), at - from});
    std::uint32_t reached = std::min(at, from);  // the stretch is shared down to here
    for (std::size_t i = closed.size(); i-- > 0 && reached > *since;) {
        const std::uint32_t low = unsignedOdometer(*closed[i].start);
        const std::uint32_t high = unsignedOdometer(*closed[i].end);
        if (high != reached || low > high) break;  // readings that fall back or jump
        const std::uint32_t part = reached - std::max(low, *since);
        if (part > 0) parts.push_back({i, part});
        reached = std::max(low, *since);
    }
    const bool beforeFirst = closed.empty() ? reached == from : reached == unsignedOdometer(*closed.front().start);
    if (reached != *since && !beforeFirst) {
        addShare(nullptr, open, closed.size(), k, 1.0, 1.0, fill);
        return;
    }
    const double stretch = at - *since;
    for (const Part& p : parts) {
        SplitInterval* to = p.interval < closed.size() ? &closed[p.interval] : nullptr;
        addShare(to, open, p.interval, k, p.distance, stretch, fill);
    }
}

}  // namespace

std::vector<SplitEnergy> splitEnergies(const Logbook& logbook, const LogbookHeader& header) {
    std::vector<SplitEnergy> energies{{std::u16string(header.trackedCategory.view()),
                                       std::u16string(header.volumeUnit.view())}};
    for (const LogEntry* e = logbook.head; e != nullptr; e = e->next) {
        if (isTracked(*e, header) || energyOf(*e, energies)) continue;
        if (const std::optional<Energy> energy = report::energyOf(e->category.view(), header)) {
            energies.push_back({energy->category, energy->unit});
        }
    }
    return energies;
}

std::vector<SplitInterval> splitIntervals(const Logbook& logbook, const LogbookHeader& header,
                                          const std::vector<SplitEnergy>& energies, const LogEntry* traced,
                                          std::vector<FillShare>* shares) {
    std::vector<SplitInterval> intervals;
    const LogEntry* start = nullptr;
    OpenInterval open{std::vector<double>(energies.size(), 0.0), std::vector<double>(energies.size(), 0.0), false,
                      shares};
    const std::vector<std::size_t> store = storesOf(energies);
    std::vector<std::optional<std::uint32_t>> lastReading(energies.size());  // of each store's last fill
    for (const LogEntry* e = logbook.head; e != nullptr; e = e->next) {
        if (!isTracked(*e, header)) {
            const std::optional<std::size_t> k = energyOf(*e, energies);
            if (!k) continue;
            const std::optional<std::uint32_t> since = std::exchange(lastReading[store[*k]], unsignedOdometer(*e));
            // What was bought before the first fill-up of the tracked fuel ends no interval.
            open.traced = e == traced && shares != nullptr;
            if (start != nullptr) shareFill(*k, *e, since, *start, intervals, open);
            open.traced = false;
            continue;
        }
        lastReading[store[0]] = unsignedOdometer(*e);
        if (start != nullptr) {
            open.volumes[0] = e->volume;
            open.prices[0] = e->price;
            if (e == traced && shares != nullptr) shares->push_back({intervals.size(), 1.0});
            intervals.push_back({start, e, unsignedOdometer(*e) - unsignedOdometer(*start), open.volumes, open.prices});
        }
        start = e;
        open.volumes.assign(energies.size(), 0.0);
        open.prices.assign(energies.size(), 0.0);
    }
    return intervals;
}

EnergySplit fitEnergySplit(const std::vector<SplitEnergy>& energies, std::vector<SplitInterval> intervals) {
    EnergySplit split;
    const std::size_t all = intervals.size();
    std::erase_if(intervals, [](const SplitInterval& interval) { return !usable(interval); });
    split.used = std::move(intervals);
    const std::vector<SplitInterval>& used = split.used;
    split.intervals = used.size();
    split.leftOut = all - used.size();
    for (const SplitEnergy& energy : energies) split.energies.push_back({energy});
    for (const SplitInterval& interval : used) {
        for (std::size_t k = 0; k < energies.size(); ++k) {
            split.energies[k].volume += interval.volumes[k];
            split.energies[k].price += interval.prices[k];
        }
    }
    // The columns of the fit: the energies bought in the intervals used.
    std::vector<EnergyEstimate*> fitted;
    for (EnergyEstimate& e : split.energies) {
        if (e.volume > 0.0) {
            fitted.push_back(&e);
        } else {
            e.declined = EnergyDecline::NoVolume;
        }
    }
    // Two intervals more than coefficients leave the residual two degrees of freedom at least.
    split.neededIntervals = fitted.size() + 2;
    if (used.size() < split.neededIntervals) {
        split.declined = SplitDecline::TooFewIntervals;
        return split;
    }
    const auto rows = static_cast<Eigen::Index>(used.size());
    const auto cols = static_cast<Eigen::Index>(fitted.size());
    Eigen::MatrixXd a(rows, cols);
    Eigen::VectorXd b(rows);
    for (Eigen::Index i = 0; i < rows; ++i) {
        const SplitInterval& interval = used[static_cast<std::size_t>(i)];
        b(i) = interval.distance;
        for (Eigen::Index j = 0; j < cols; ++j) {
            const auto k = static_cast<std::size_t>(fitted[static_cast<std::size_t>(j)] - split.energies.data());
            a(i, j) = interval.volumes[k];
        }
    }
    if (inFixedProportion(a)) {
        split.declined = SplitDecline::FixedProportion;
        return split;
    }
    const NonNegativeFit fit = nonNegativeLeastSquares(a, b);
    double total = 0.0;
    for (Eigen::Index j = 0; j < cols; ++j) {
        EnergyEstimate& e = *fitted[static_cast<std::size_t>(j)];
        e.distancePerUnit = fit.coefficients(j);
        e.distance = e.distancePerUnit * e.volume;
        total += e.distance;
        if (!fit.free[static_cast<std::size_t>(j)]) e.declined = EnergyDecline::NoDistance;
    }
    for (EnergyEstimate* e : fitted) e->share = total > 0.0 ? e->distance / total : 0.0;
    setRanges(a, b, fit, fitted, split);
    return split;
}

std::optional<EnergyEstimate::Cost> EnergyEstimate::costOnIt() const {
    if (declined != EnergyDecline::None || !(distance > 0.0) || !(low > 0.0)) return std::nullopt;
    return Cost{price / distance * 100.0, price / (high * volume) * 100.0, price / (low * volume) * 100.0};
}

std::vector<UnitCost> sharedUnitCosts(const EnergySplit& split) {
    std::vector<UnitCost> units;
    for (std::size_t k = 0; k < split.energies.size(); ++k) {
        const std::u16string& unit = split.energies[k].energy.unit;
        auto found = std::find_if(units.begin(), units.end(), [&](const UnitCost& u) { return u.unit == unit; });
        if (found == units.end()) found = units.insert(units.end(), UnitCost{unit, {}, 0.0, 0.0, std::nullopt});
        found->energies.push_back(k);
    }
    std::erase_if(units, [](const UnitCost& u) { return u.energies.size() < 2; });
    for (UnitCost& u : units) {
        bool told = split.declined == SplitDecline::None;
        for (const std::size_t k : u.energies) {
            const EnergyEstimate& e = split.energies[k];
            told = told && e.costOnIt().has_value();
            u.price += e.price;
            u.distance += e.distance;
        }
        if (told) u.per100 = u.price * 100.0 / u.distance;
    }
    return units;
}

std::optional<EnergySplit> energySplit(const Logbook& logbook, const LogbookHeader& header) {
    const std::vector<SplitEnergy> energies = splitEnergies(logbook, header);
    if (energies.size() < 2) return std::nullopt;
    return fitEnergySplit(energies, splitIntervals(logbook, header, energies));
}

}  // namespace odovo::report
