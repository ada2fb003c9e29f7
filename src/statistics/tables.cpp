#include "statistics/tables.h"

#include "platform/text/format.h"
#include "platform/text/string_table.h"
#include "app_resources/message_texts.h"

namespace odovo {

namespace {

constexpr int kFormatLimit = 299;

ce::FixedText<kFormatLimit> loadFormat(ce::UINT id) {
    ce::FixedText<kFormatLimit> format;
    ce::LoadStringW(nullptr, id, format.data(), kFormatLimit);
    return format;
}

}  // namespace

void formatCostsTable(const LogStatistics& statistics, const Logbook& logbook,
                      const LogbookHeader& header, TableText& tableText) {
    const float dayFactor = 1 / static_cast<float>(statistics.daysSum);
    const float trackedPerDay = dayFactor * statistics.priceSumCounted;
    const float totalPerDay = dayFactor * statistics.priceSumAll;
    const float trackedPerDistance =
        statistics.priceSumCounted / static_cast<float>(statistics.distanceSum);
    const float odometerSpan =
        static_cast<float>(unsignedOdometer(*logbook.tail) - unsignedOdometer(*logbook.head));
    const float totalPerDistance = statistics.priceSumAll / odometerSpan;
    const float restPerDay = totalPerDay - trackedPerDay;
    const float restPerDistance = totalPerDistance - trackedPerDistance;
    const float trackedPerMonth = trackedPerDay * 30;
    const float restPerMonth = restPerDay * 30;
    const float totalPerMonth = totalPerDay * 30;

    ce::swprintf(tableText, loadFormat(IDS_COSTS_FORMAT).view(), header.trackedCategory,
                 header.currency, trackedPerDay, restPerDay, totalPerDay, header.currency,
                 trackedPerMonth, restPerMonth, totalPerMonth, header.currency, header.distanceUnit,
                 trackedPerDistance, restPerDistance, totalPerDistance);
}

void formatEconomyTable(const LogStatistics& statistics, const LogbookHeader& header,
                        TableText& tableText) {
    const float distance = static_cast<float>(statistics.distanceSum);
    const float ratio = (statistics.volumeSum * 100) / distance;
    const float volumeFactor = 1 / statistics.volumeSum;
    const float pricePerVolume = volumeFactor * statistics.priceSumCounted;
    const float distancePerVolume = volumeFactor * distance;
    const float costPerDistance = statistics.priceSumCounted / distance;

    ce::swprintf(tableText, loadFormat(IDS_ECONOMY_FORMAT).view(), header.volumeUnit, ratio,
                 header.distanceUnit, statistics.volumeSum, pricePerVolume, header.currency,
                 header.distanceUnit, distancePerVolume, header.volumeUnit, statistics.distanceSum,
                 costPerDistance, header.currency);
}

}  // namespace odovo
