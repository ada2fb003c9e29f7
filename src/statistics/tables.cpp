/*
 * Turns the sums of the statistics pass into the two tables: float ratios are derived from the
 * sums, passed through shownFigure and printed with a format loaded from the string table.
 */
#include "statistics/tables.h"

#include "statistics/shown_figure.h"
#include "platform/text/format.h"
#include "platform/text/string_table.h"
#include "app_resources/message_texts.h"

namespace odovo {

namespace {

// Sizes the buffer and bounds the load alike, so both must change together.
constexpr int kFormatLimit = 299;

ce::FixedText<kFormatLimit> loadFormat(ce::UINT id) {
    ce::FixedText<kFormatLimit> format;
    ce::LoadStringW(nullptr, id, format.data(), kFormatLimit);
    return format;
}

}  // namespace

void formatCostsTable(const LogStatistics& statistics, const Logbook& logbook,
                      const LogbookHeader& header, TableText& tableText) {
    // daysSum spans the tracked entries, counted or not, while priceSumCounted holds the counted
    // intervals alone.
    const float dayFactor = 1 / static_cast<float>(statistics.daysSum);
    const float trackedPerDay = dayFactor * statistics.priceSumCounted;
    const float totalPerDay = dayFactor * statistics.priceSumAll;
    const float trackedPerDistance =
        statistics.priceSumCounted / static_cast<float>(statistics.distanceSum);
    // priceSumAll takes in untracked entries too, so it is spread over the first to the last
    // reading of the whole list, not over distanceSum.
    const float odometerSpan =
        static_cast<float>(unsignedOdometer(*logbook.tail) - unsignedOdometer(*logbook.head));
    const float totalPerDistance = statistics.priceSumAll / odometerSpan;
    // The first fill-up ends no interval, so its price lands in the rest. Prices 40, 48 and 42 at
    // 1000, 1500 and 2100, both intervals counted: tracked 90 / 1100 = 0.08, total 130 / 1100 =
    // 0.12, rest 0.04.
    const float restPerDay = totalPerDay - trackedPerDay;
    const float restPerDistance = totalPerDistance - trackedPerDistance;
    // Taken from the unrounded day figures, so a printed month may differ from thirty times the
    // printed day.
    const float trackedPerMonth = trackedPerDay * 30;
    const float restPerMonth = restPerDay * 30;
    const float totalPerMonth = totalPerDay * 30;

    // The rest is a difference of sums that may cancel to a tiny negative: never "-0.00".
    const auto cents = [](float value) { return shownFigure(value, 2); };
    ce::swprintf(tableText, loadFormat(IDS_COSTS_FORMAT).view(), header.trackedCategory,
                 header.currency, cents(trackedPerDay), cents(restPerDay), cents(totalPerDay), header.currency,
                 cents(trackedPerMonth), cents(restPerMonth), cents(totalPerMonth), header.currency,
                 header.distanceUnit, cents(trackedPerDistance), cents(restPerDistance), cents(totalPerDistance));
}

void formatEconomyTable(const LogStatistics& statistics, const LogbookHeader& header,
                        TableText& tableText) {
    const float distance = static_cast<float>(statistics.distanceSum);
    const float ratio = (statistics.volumeSum * 100) / distance;
    const float volumeFactor = 1 / statistics.volumeSum;
    const float pricePerVolume = volumeFactor * statistics.priceSumCounted;
    const float distancePerVolume = volumeFactor * distance;
    const float costPerDistance = statistics.priceSumCounted / distance;

    // distanceSum goes in as an integer among floating figures; the loaded format must match this
    // order and these types.
    ce::swprintf(tableText, loadFormat(IDS_ECONOMY_FORMAT).view(), header.volumeUnit, shownFigure(ratio, 1),
                 header.distanceUnit, shownFigure(statistics.volumeSum, 0), shownFigure(pricePerVolume, 2),
                 header.currency, header.distanceUnit, shownFigure(distancePerVolume, 1), header.volumeUnit,
                 statistics.distanceSum, shownFigure(costPerDistance, 2), header.currency);
}

}  // namespace odovo
