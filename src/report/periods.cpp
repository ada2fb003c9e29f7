// Index: sharedByDays, the calendar (period starts), the sharing of intervals, periodsOf.
#include "report/periods.h"

#include <algorithm>
#include <map>

#include "logbook/day_number.h"

namespace odovo::report {

// The rounding never piles up, because each share is the difference of two running totals: 10 over
// days 1, 1, 1 has the totals 3, 6 and 10, so the shares are 3, 3 and 4. The days must not add up
// to 0, since their sum is the divisor; an empty list gives no shares.
std::vector<std::uint64_t> sharedByDays(std::uint64_t amount, const std::vector<std::uint32_t>& days) {
    std::uint64_t all = 0;
    for (const std::uint32_t d : days) all += d;
    std::vector<std::uint64_t> shares;
    std::uint64_t before = 0;
    std::uint64_t given = 0;
    for (const std::uint32_t d : days) {
        before += d;
        // No overflow: a distance is below 2^32 and the calendar's days below 2^24.
        const std::uint64_t upTo = amount * before / all;
        shares.push_back(upTo - given);
        given = upTo;
    }
    return shares;
}

// The index is that of Periods::energies and is not checked here. A volume of 30 over a distance
// of 400 gives 7.5.
std::optional<double> Period::per100(std::size_t energy) const {
    if (distance == 0) return std::nullopt;
    return volumes[energy] * 100.0 / static_cast<double>(distance);
}

std::optional<double> Period::costPerDistance() const {
    if (distance == 0) return std::nullopt;
    return total / static_cast<double>(distance);
}

std::optional<double> Period::costPerDay() const {
    if (days == 0) return std::nullopt;
    return total / days;
}

namespace {

// Keeps the date beside its number, so that Calendar can read year and month without converting
// back.
struct DatedDay {
    std::uint32_t day = 0;
    ce::SYSTEMTIME date;
};

// Month 0 stands for a whole year, which begins in January.
ce::SYSTEMTIME firstOf(ce::WORD year, ce::WORD month) {
    ce::SYSTEMTIME date{};
    date.wYear = year;
    date.wMonth = month == 0 ? 1 : month;
    date.wDay = 1;
    return date;
}

// The rows from the period of first to that of last, each with the days it covers, and
// the day after each row's last covered day: row i covers starts[i] up to starts[i + 1].
class Calendar {
public:
    // Needs first not to be after last, which covered() ensures. By month from 15 January to 10
    // March it makes three rows: 17 days of January, all of February and 10 days of March, the
    // outer two partial.
    Calendar(PeriodLength length, const DatedDay& first, const DatedDay& last, std::size_t energies,
             std::size_t categories, std::vector<Period>& rows) {
        ce::WORD year = first.date.wYear;
        ce::WORD month = length == PeriodLength::Month ? first.date.wMonth : 0;
        starts_.push_back(first.day);
        for (;;) {
            // A year row steps by years; a month row moves to the next year only after December,
            // where 12 % 12 + 1 gives January.
            const ce::WORD nextYear = month == 0 || month == 12 ? year + 1 : year;
            const ce::WORD nextMonth = month == 0 ? 0 : month % 12 + 1;
            const std::uint32_t periodStart = dayNumber(firstOf(year, month)).value_or(first.day);
            const std::optional<std::uint32_t> nextStart = dayNumber(firstOf(nextYear, nextMonth));
            // A next start that has no day number ends the rows too, so the loop cannot run on
            // past the calendar.
            const bool lastRow = !nextStart || *nextStart > last.day;
            const std::uint32_t end = lastRow ? last.day + 1 : *nextStart;
            Period row;
            row.year = year;
            row.month = month;
            row.days = static_cast<std::int32_t>(end - starts_.back());
            // Only the first row can begin late and only the last can end early. A last day of 31
            // December makes end equal to the next start, so that row still counts as whole.
            row.partial = starts_.back() != periodStart || (lastRow && nextStart != end);
            row.volumes.assign(energies, 0.0);
            row.money.assign(categories, 0.0);
            rows.push_back(std::move(row));
            starts_.push_back(end);
            if (lastRow) return;
            year = nextYear;
            month = nextMonth;
        }
    }

    // The row that holds the day; none outside the days covered.
    std::optional<std::size_t> rowOf(std::uint32_t day) const {
        if (day < starts_.front() || day >= starts_.back()) return std::nullopt;
        // The row is the one before the first start later than the day: with starts 10, 20, 30,
        // day 20 is in row 1, while day 30 was already turned away as the end.
        return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), day) - starts_.begin() - 1);
    }

    // The days from start up to the day before end, cut where rows begin; a stretch outside
    // the rows has no row.
    struct Stretch {
        std::optional<std::size_t> row;
        std::uint32_t days;
    };
    // Needs start before end. With starts 10, 20, 30, the days from 5 up to 25 are cut at 10 and
    // 20: 5 days without a row, 10 in row 0 and 5 in row 1.
    std::vector<Stretch> stretches(std::uint32_t start, std::uint32_t end) const {
        std::vector<Stretch> out;
        // The starts are sorted: only those between the two days are looked at, so that
        // a logbook of many periods costs no more an interval than one of few.
        std::vector<std::uint32_t> cuts{start};
        // A start equal to either end of the interval is left out, since it would cut off a
        // stretch of no days.
        const auto first = std::upper_bound(starts_.begin(), starts_.end(), start);
        cuts.insert(cuts.end(), first, std::lower_bound(first, starts_.end(), end));
        cuts.push_back(end);
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) out.push_back({rowOf(cuts[i]), cuts[i + 1] - cuts[i]});
        return out;
    }

private:
    // Sorted, and one longer than the rows: the last element is the day after the last one
    // covered.
    std::vector<std::uint32_t> starts_;
};

// Points into the logbook's list, which must outlive it. The two indexes refer to
// Periods::energies and Periods::categories.
struct DatedEntry {
    const LogEntry* entry;
    std::optional<std::uint32_t> day;
    std::optional<std::size_t> energy;
    std::size_t category;
};

// The interval from one fill-up to a later one: its quantity over the days between them,
// or all of it on the later one's day when they share a day or the dates say nothing.
template <typename Add>
void shareInterval(const Calendar& calendar, const DatedEntry& start, const DatedEntry& end, Add add) {
    if (start.day && end.day && *start.day < *end.day) {
        const auto stretches = calendar.stretches(*start.day, *end.day);
        std::vector<std::uint32_t> days;
        // Stretches outside the rows count here too, so that a row gets its part of the whole
        // interval and not of the part within the range.
        for (const auto& s : stretches) days.push_back(s.days);
        for (std::size_t i = 0; i < stretches.size(); ++i) {
            if (stretches[i].row) add(*stretches[i].row, stretches[i].days, days, i);
        }
    } else if (end.day) {
        // A single stretch of one day gives the whole quantity to one row.
        if (const auto row = calendar.rowOf(*end.day)) add(*row, 1, std::vector<std::uint32_t>{1}, 0);
    }
}

// Appends an energy not met before, so the list can grow until datedEntries is done; only then can
// the rows' volumes be sized.
std::optional<std::size_t> energyIndex(std::vector<Energy>& energies, const Energy& energy) {
    for (std::size_t i = 0; i < energies.size(); ++i) {
        if (energies[i].category == energy.category) return i;
    }
    energies.push_back(energy);
    return energies.size() - 1;
}

std::vector<DatedEntry> datedEntries(const Logbook& logbook, const LogbookHeader& header, Periods& periods) {
    std::map<std::u16string, std::size_t> categories;
    std::map<std::u16string, std::optional<Energy>> energies;
    DayNumbers days;
    std::vector<DatedEntry> out;
    // Put in before the entries are read, so that it has index 0 even when another energy is
    // filled first.
    if (auto tracked = energyOf(header.trackedCategory.view(), header)) periods.energies.push_back(*tracked);
    for (const LogEntry* e = logbook.head; e != nullptr; e = e->next) {
        const std::u16string category(e->category.view());
        auto [at, added] = categories.try_emplace(category, periods.categories.size());
        if (added) periods.categories.push_back(category);
        auto [energy, firstSeen] = energies.try_emplace(category);
        // Asked once per category; a result of none is remembered as well.
        if (firstSeen) energy->second = energyOf(category, header);
        DatedEntry dated{e, std::nullopt, std::nullopt, at->second};
        if (energy->second) dated.energy = energyIndex(periods.energies, *energy->second);
        std::uint32_t day = 0;
        // An entry without a day stays in the list: the interval up to it goes to no row, and the
        // one after it falls wholly on the next entry's day.
        if (days.dayOf(e->date, day)) dated.day = day;
        out.push_back(dated);
    }
    return out;
}

// The days the logbook's dates span, cut to the range.
std::optional<std::pair<DatedDay, DatedDay>> covered(const std::vector<DatedEntry>& entries, const DateRange& range) {
    // Looks at every entry, as the list need not be in date order.
    std::optional<DatedDay> first;
    std::optional<DatedDay> last;
    for (const DatedEntry& e : entries) {
        if (!e.day) continue;
        if (!first || *e.day < first->day) first = DatedDay{*e.day, e.entry->date};
        if (!last || *e.day > last->day) last = DatedDay{*e.day, e.entry->date};
    }
    if (!first) return std::nullopt;
    // The range only narrows the span. One that lies wholly before or after the logbook's dates
    // leaves first later than last, and so nothing covered.
    if (range.first && *range.first > first->day) first = DatedDay{*range.first, *range.from};
    if (range.last && *range.last < last->day) last = DatedDay{*range.last, *range.to};
    if (first->day > last->day) return std::nullopt;
    return std::pair{*first, *last};
}

// Distance runs from one fill-up to the next of whichever energy, volume from one fill to the next
// of the same energy. With fuel A at 1000, B at 1200 and A at 1500, the distances are 200 and 300,
// while A's second volume is spread over the days since its first.
void addDistances(const Calendar& calendar, const std::vector<DatedEntry>& entries, std::vector<Period>& rows) {
    const DatedEntry* previous = nullptr;
    std::vector<const DatedEntry*> previousOfEnergy;
    for (const DatedEntry& e : entries) {
        if (!e.energy) continue;
        // A reading that does not rise adds no distance; the unsigned subtraction would wrap
        // around. The entry still becomes the previous one.
        if (previous != nullptr && unsignedOdometer(*previous->entry) < unsignedOdometer(*e.entry)) {
            const std::uint64_t distance = unsignedOdometer(*e.entry) - unsignedOdometer(*previous->entry);
            std::vector<std::uint64_t> shares;
            shareInterval(calendar, *previous, e, [&](std::size_t row, std::uint32_t, const auto& days, std::size_t i) {
                // Worked out once per interval, at the first stretch that has a row; i counts all
                // stretches, so it fits the shares even when earlier ones had no row.
                if (shares.empty()) shares = sharedByDays(distance, days);
                rows[row].distance += shares[i];
            });
        }
        previous = &e;
        // The volume of an energy's first fill was used before the logbook began.
        if (previousOfEnergy.size() <= *e.energy) previousOfEnergy.resize(*e.energy + 1, nullptr);
        if (const DatedEntry* start = previousOfEnergy[*e.energy]) {
            const double volume = e.entry->volume;
            shareInterval(calendar, *start, e, [&](std::size_t row, std::uint32_t d, const auto& days, std::size_t) {
                std::uint64_t all = 0;
                for (const std::uint32_t n : days) all += n;
                // A volume of 40 over 10 days, 4 of them in this row, adds 16.
                rows[row].volumes[*e.energy] += volume * d / static_cast<double>(all);
            });
        }
        previousOfEnergy[*e.energy] = &e;
    }
}

// Money is not spread over days: a price belongs wholly to the row of its entry's date, and
// entries undated or outside the rows are left out.
void addMoney(const Calendar& calendar, const std::vector<DatedEntry>& entries, std::vector<Period>& rows) {
    for (const DatedEntry& e : entries) {
        if (!e.day) continue;
        const auto row = calendar.rowOf(*e.day);
        if (!row) continue;
        rows[*row].money[e.category] += e.entry->price;
        rows[*row].total += e.entry->price;
        if (e.energy) rows[*row].fillUps += 1;
    }
}

// Reads the finished rows, so the totals cover the range only. Without rows each category stays
// listed with 0 and no share.
std::vector<CategoryTotal> totalsOf(const Periods& periods) {
    std::vector<CategoryTotal> totals;
    double all = 0.0;
    for (std::size_t c = 0; c < periods.categories.size(); ++c) {
        CategoryTotal total{periods.categories[c], 0.0, std::nullopt};
        for (const Period& row : periods.rows) total.total += row.money[c];
        all += total.total;
        totals.push_back(total);
    }
    for (CategoryTotal& t : totals) {
        if (all != 0.0) t.share = t.total / all;
    }
    // Stable, so that categories of equal totals keep the order in which they first appear.
    std::stable_sort(totals.begin(), totals.end(),
                     [](const CategoryTotal& a, const CategoryTotal& b) { return a.total > b.total; });
    return totals;
}

}  // namespace

// The entries come first, because the number of energies and categories they yield sizes each row;
// the calendar then makes the rows that distances and money are added to.
Periods periodsOf(const Logbook& logbook, const LogbookHeader& header, PeriodLength length, const DateRange& range) {
    Periods periods;
    const std::vector<DatedEntry> entries = datedEntries(logbook, header, periods);
    const auto days = covered(entries, range);
    if (days) {
        periods.first = days->first.date;
        periods.last = days->second.date;
        const Calendar calendar(length, days->first, days->second, periods.energies.size(),
                                periods.categories.size(), periods.rows);
        addDistances(calendar, entries, periods.rows);
        addMoney(calendar, entries, periods.rows);
    }
    periods.totals = totalsOf(periods);
    return periods;
}

}  // namespace odovo::report
