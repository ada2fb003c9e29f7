// What the car cost per calendar year or month: the distance driven, each energy's volume
// and consumption, the money per category, the costs per distance and per day, and the
// fill-ups. An interval between two fill-ups dated in different periods is shared between
// them by days: each day from the first fill-up's up to the day before the next one's
// takes an equal part of its distance, and of the volume the next fill-up puts back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "logbook/logbook.h"
#include "report/date_range.h"
#include "report/energies.h"

namespace odovo::report {

enum class PeriodLength { Year, Month };

struct Period {
    ce::WORD year = 0;
    ce::WORD month = 0;          // 0 for a year
    std::int32_t days = 0;       // of the period that the logbook (and the range) covers
    bool partial = false;        // the logbook or the range covers only some of its days
    std::uint64_t distance = 0;  // in whole distance units, the shares of an interval adding up to it
    std::vector<double> volumes;  // per energy, as Periods::energies
    std::vector<double> money;    // per category, as Periods::categories
    double total = 0.0;
    std::int32_t fillUps = 0;     // entries of any energy dated in the period

    std::optional<double> per100(std::size_t energy) const;  // none without a distance
    std::optional<double> costPerDistance() const;
    std::optional<double> costPerDay() const;
};

struct CategoryTotal {
    std::u16string category;
    double total = 0.0;
    std::optional<double> share;  // of all money; none when it is all 0
};

struct Periods {
    std::vector<Energy> energies;          // the tracked fuel first, then as they first appear
    std::vector<std::u16string> categories;  // as they first appear
    std::vector<Period> rows;              // oldest first, every period from the first day to the last
    std::vector<CategoryTotal> totals;     // over all rows, largest first
    std::optional<ce::SYSTEMTIME> first;  // the days covered; none without a dated entry
    std::optional<ce::SYSTEMTIME> last;
};

// Over the whole list, cut to the range: the intervals that cross its ends give it only
// the days inside it.
Periods periodsOf(const Logbook& logbook, const LogbookHeader& header, PeriodLength length, const DateRange& range);

// A whole quantity shared between consecutive stretches of days in proportion to their
// days, the shares adding up to it exactly: each is the rounded-down part of the days
// up to its stretch's end, less the shares before it.
std::vector<std::uint64_t> sharedByDays(std::uint64_t amount, const std::vector<std::uint32_t>& days);

}  // namespace odovo::report
