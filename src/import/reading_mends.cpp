#include "import/reading_mends.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "import/numbers.h"
#include "logbook/reading_typos.h"

namespace odovo::import {

namespace {

// The logbook holds whole readings, so the previous reading and this one are each up to
// half a unit from what the odometer showed; a trip, as exports round it, is up to half a
// unit from the distance driven (less when it has decimals). A slack above that takes the
// sum's own rounding. A mistyped digit moves a reading by far more.
constexpr double kTripTolerance = 0.5 + 0.5 + 0.5 + 0.01;
// The most readings that fit a refused row names; a long stretch between its neighbours
// holds many, of which those nearest to where its date puts it come first.
constexpr std::size_t kMostNamed = 3;

std::int32_t whole(double reading) { return static_cast<std::int32_t>(std::round(reading)); }

// The fill-ups in the order of their dates, as the export had them: exports newest first
// are turned before the sort, so that fill-ups of one day keep the order they were made in.
std::vector<std::size_t> byDate(const std::vector<ImportRow>& fills) {
    std::vector<std::size_t> order(fills.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (!fills.empty() && fills.back().date < fills.front().date) std::reverse(order.begin(), order.end());
    const auto earlier = [&](std::size_t a, std::size_t b) { return fills[a].date < fills[b].date; };
    // Most exports are in the order of their dates, one way or the other, and stay so.
    if (!std::is_sorted(order.begin(), order.end(), earlier)) std::stable_sort(order.begin(), order.end(), earlier);
    return order;
}

bool agrees(double reading, double expected) { return std::abs(reading - expected) <= kTripTolerance; }

// Whether the row's reading, taken as prev's plus its trip, fits the fill-up after it: the
// next one's own trip leads back to that sum; or without such a trip the sum lies between
// the two neighbours and the reading as written does not, which breaks their order.
bool sumFits(const ImportRow& previous, const ImportRow& row, const ImportRow* next, double sum) {
    const bool nextTrip = next != nullptr && next->trip && *next->trip > 0 && !next->missedBefore;
    if (nextTrip && agrees(*next->odometer - *next->trip, sum)) return true;
    const bool between = sum > *previous.odometer && (next == nullptr || sum < *next->odometer);
    const bool writtenOutOfOrder =
        *row.odometer <= *previous.odometer || (next != nullptr && *row.odometer >= *next->odometer);
    return between && writtenOutOfOrder;
}


// Days since 1 March of year 0: enough to say how far one date lies between two others.
std::int64_t dayOf(const Date& d) {
    const std::int64_t y = d.month <= 2 ? d.year - 1 : d.year;
    const std::int64_t m = d.month <= 2 ? d.month + 9 : d.month - 3;
    return 365 * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + d.day;
}

// Where between two fill-ups by date a reading of the day between them would lie.
std::uint32_t readingOfDay(const ImportRow& before, const ImportRow& after, const Date& day) {
    const double low = *before.odometer;
    const double high = *after.odometer;
    const std::int64_t span = dayOf(after.date) - dayOf(before.date);
    const double share = span > 0 ? static_cast<double>(dayOf(day) - dayOf(before.date)) / static_cast<double>(span) : 0.5;
    return static_cast<std::uint32_t>(std::clamp(std::round(low + (high - low) * share), 0.0, 2147483647.0));
}

std::string placeOf(const ImportRow& neighbour, const ImportRow& row, const RowTexts& texts) {
    const std::string file = neighbour.file == row.file ? std::string() : texts[neighbour.file] + " ";
    return file + "line " + std::to_string(neighbour.line) + " (" + isoDate(neighbour.date) + ")";
}

// The readings one slip away from the row's that lie between its neighbours by date.
std::string fittingReadings(const std::vector<ImportRow>& fills, const std::vector<std::size_t>& order,
                            std::size_t at) {
    const ImportRow& row = fills[order[at]];
    if (at == 0 || at + 1 == order.size()) return "";
    const ImportRow& before = fills[order[at - 1]];
    const ImportRow& after = fills[order[at + 1]];
    if (*after.odometer <= *before.odometer) return "";
    const auto low = static_cast<std::uint32_t>(whole(*before.odometer));
    const auto high = static_cast<std::uint32_t>(whole(*after.odometer));
    std::vector<ReadingTypo> fitting =
        readingTyposBetween(static_cast<std::uint32_t>(whole(*row.odometer)), low, high, readingOfDay(before, after, row.date));
    if (fitting.empty()) return "";
    std::string text = fitting.size() == 1 ? "a reading that fits: " : "readings that fit: ";
    for (std::size_t i = 0; i < fitting.size() && i < kMostNamed; ++i) {
        text += (i == 0 ? "" : ", ") + readingText(fitting[i].meant) + " (" + typoText(fitting[i].how) + ")";
    }
    if (fitting.size() > kMostNamed) text += ", and " + std::to_string(fitting.size() - kMostNamed) + " more";
    return text;
}

// Whether the readings rise strictly one way through the fill-ups and the dates never go
// back along them: then each fill-up lies between its neighbours by reading in date too,
// and no reading breaks the date order.
bool datesFollowReadings(const std::vector<ImportRow>& fills) {
    const auto follow = [](auto begin, auto end) {
        for (auto at = begin + 1; at != end; ++at) {
            if (!(*(at - 1)->odometer < *at->odometer) || at->date < (at - 1)->date) return false;
        }
        return true;
    };
    return follow(fills.begin(), fills.end()) || follow(fills.rbegin(), fills.rend());
}

}  // namespace

void mendReadingsByTrips(std::vector<ImportRow>& fills, const RowTexts& texts, std::vector<ReadingMend>& mends) {
    if (std::none_of(fills.begin(), fills.end(), [](const ImportRow& row) { return row.trip.has_value(); })) return;
    const std::vector<std::size_t> order = byDate(fills);
    for (std::size_t k = 1; k < order.size(); ++k) {
        ImportRow& row = fills[order[k]];
        // After a fill-up that went unrecorded the trip reaches back to that one, not the last.
        if (!row.trip || *row.trip <= 0 || row.missedBefore) continue;
        const ImportRow& previous = fills[order[k - 1]];
        const ImportRow* next = k + 1 < order.size() ? &fills[order[k + 1]] : nullptr;
        const double sum = *previous.odometer + *row.trip;
        if (agrees(*row.odometer, sum) || !sumFits(previous, row, next, sum)) continue;
        mends.push_back({{texts[row.file], row.line, roundToCents(row.price)},
                         whole(*row.odometer),
                         whole(sum),
                         whole(*previous.odometer),
                         *row.trip});
        row.odometer = sum;
    }
}

std::vector<std::pair<std::size_t, Refusal>> readingsOutOfDateOrder(const std::vector<ImportRow>& fills,
                                                                    const RowTexts& texts) {
    std::vector<std::pair<std::size_t, Refusal>> refused;
    if (fills.size() < 3) return refused;
    if (datesFollowReadings(fills)) return refused;
    std::vector<std::size_t> byReading(fills.size());
    for (std::size_t i = 0; i < byReading.size(); ++i) byReading[i] = i;
    std::stable_sort(byReading.begin(), byReading.end(),
                     [&](std::size_t a, std::size_t b) { return *fills[a].odometer < *fills[b].odometer; });
    const std::vector<std::size_t> order = byDate(fills);
    std::vector<std::size_t> dateRank(fills.size());
    for (std::size_t k = 0; k < order.size(); ++k) dateRank[order[k]] = k;

    for (std::size_t p = 0; p < byReading.size(); ++p) {
        const ImportRow& row = fills[byReading[p]];
        const ImportRow* below = p > 0 ? &fills[byReading[p - 1]] : nullptr;
        const ImportRow* above = p + 1 < byReading.size() ? &fills[byReading[p + 1]] : nullptr;
        // A neighbour of the same year, or a date between the two, is a fill-up in its place
        // or one whose date alone is off by days: nothing a reading explains.
        const auto otherYear = [&](const ImportRow* n) { return n == nullptr || n->date.year != row.date.year; };
        if (!otherYear(below) || !otherYear(above)) continue;
        const bool afterBelow = below == nullptr || below->date <= row.date;
        const bool beforeAbove = above == nullptr || row.date <= above->date;
        if (afterBelow && beforeAbove) continue;
        std::string between;
        if (below != nullptr && above != nullptr) {
            between = "between " + placeOf(*below, row, texts) + " and " + placeOf(*above, row, texts);
        } else {
            between = std::string(below == nullptr ? "before " : "after ") + placeOf(below ? *below : *above, row, texts);
        }
        const std::string fits = fittingReadings(fills, order, dateRank[byReading[p]]);
        refused.emplace_back(byReading[p],
                             Refusal(row.line, "the reading " + readingText(whole(*row.odometer)) + " of " +
                                                   isoDate(row.date) + " breaks the date order " + between + "; " +
                                                   (fits.empty() ? "no reading one slip away fits its dates" : fits) +
                                                   "; correct it, or give --as-written to keep it"));
    }
    std::sort(refused.begin(), refused.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return refused;
}

}  // namespace odovo::import
