// Index: wrapping integer sums, the pass over the list, the statistics text.
#include "statistics/statistics.h"

#include <cmath>

#include "platform/text/format.h"
#include "platform/text/string_table.h"
#include "app_resources/message_texts.h"
#include "statistics/shown_figure.h"

namespace odovo {

namespace {

// The sums wrap modulo 2^32 and read as signed, as 32-bit registers do.
std::int32_t wrappingAdd(std::int32_t a, std::uint32_t b) {
    // Signed overflow would be undefined, so the addition is done unsigned: 2147483647 plus 1
    // becomes -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + b);
}

// Format strings are loaded with a limit of 299 units.
constexpr int kFormatLimit = 299;

void formatStatisticsText(const LogbookState& state, const LogStatistics& statistics,
                          StatisticsText& statisticsText) {
    const Logbook& logbook = state.logbook;
    if (logbook.head == logbook.tail) {
        statisticsText.clear();
        ce::LoadStringW(nullptr, IDS_NOT_ENOUGH_ENTRIES, statisticsText.data(), kFormatLimit);
        return;
    }
    ce::FixedText<kFormatLimit> format;
    ce::LoadStringW(nullptr, IDS_STATISTICS_FORMAT, format.data(), kFormatLimit);
    const LogbookHeader& header = state.header;
    ce::swprintf(statisticsText, format.view(), state.caption, logbook.count, statistics.daysSum,
                 header.distanceUnit, logbook.head->odometer, logbook.tail->odometer,
                 header.currency, shownFigure(statistics.priceSumCounted, 0), statistics.trackedCount,
                 header.currency, shownFigure(statistics.priceSumAll, 0));
}

}  // namespace

void computeStatistics(LogbookState& state, LogStatistics& statistics,
                       StatisticsText& statisticsText) {
    const float threshold = state.loadPeakConsumption * 0.5f;
    statistics = LogStatistics{};
    std::uint32_t previousOdometer = 0;
    std::int32_t countedIntervals = 0;

    for (LogEntry* entry = state.logbook.head; entry != nullptr; entry = entry->next) {
        if (isTracked(*entry, state.header)) {
            statistics.trackedCount += 1;
            entry->sequence = statistics.trackedCount;
            statistics.daysSum = wrappingAdd(statistics.daysSum,
                                             static_cast<std::uint32_t>(entry->daysSincePrevious));
            const std::uint32_t distance = unsignedOdometer(*entry) - previousOdometer;
            const float consumption = intervalConsumption(entry->volume, distance);
            // An interval of no distance (the same reading twice) has no consumption to
            // average: counted, it would add no distance and make every maximum infinite.
            // Nor has one beside two entries whose dates contradict their readings.
            if (statistics.trackedCount > 1 && consumption > threshold && std::isfinite(consumption) &&
                !entry->doubtfulInterval) {
                entry->counted = 1;
                countedIntervals += 1;
                statistics.volumeSum += entry->volume;
                statistics.priceSumCounted += entry->price;
                statistics.distanceSum = wrappingAdd(statistics.distanceSum, distance);
                if (statistics.minConsumption == 0 || statistics.minConsumption > consumption) {
                    statistics.minConsumption = consumption;
                }
                if (statistics.maxConsumption < consumption) {
                    statistics.maxConsumption = consumption;
                }
                const float costPerDistance = entry->price / static_cast<float>(distance);
                if (statistics.minCostPerDistance == 0 ||
                    statistics.minCostPerDistance > costPerDistance) {
                    statistics.minCostPerDistance = costPerDistance;
                }
                if (statistics.maxCostPerDistance < costPerDistance) {
                    statistics.maxCostPerDistance = costPerDistance;
                }
            }
            previousOdometer = unsignedOdometer(*entry);
        }
        statistics.priceSumAll += entry->price;
    }

    if (countedIntervals > 0) {
        // Of the final sums only: a division for every interval would cost more than the rest
        // of the pass.
        statistics.averageInterval = statistics.distanceSum / countedIntervals;
        const float distance = static_cast<float>(statistics.distanceSum);
        statistics.averageCostPerDistance = statistics.priceSumCounted / distance;
        statistics.averageConsumption = (statistics.volumeSum * 100) / distance;
    }
    formatStatisticsText(state, statistics, statisticsText);
}

}  // namespace odovo
