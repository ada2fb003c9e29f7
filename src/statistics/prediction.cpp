/*
 * Projects the next fill-up from the last tracked entry: its reading plus the average interval
 * gives the odometer, and the average cost and consumption over that interval give price and
 * volume.
 */
#include "statistics/prediction.h"

#include "platform/text/format.h"
#include "statistics/shown_figure.h"

namespace odovo {

std::optional<NextFillPrediction> predictNextFill(const Logbook& logbook,
                                                  const LogStatistics& statistics) {
    if (logbook.head == nullptr) {
        return std::nullopt;
    }
    const LogEntry* base = nearestTrackedEntry(static_cast<const LogEntry*>(logbook.tail));
    if (base == nullptr) {
        return std::nullopt;
    }
    NextFillPrediction prediction;
    // Added as unsigned so that a sum beyond 32 bits wraps; signed overflow would be undefined.
    const auto odometer = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(base->odometer) +
        static_cast<std::uint32_t>(statistics.averageInterval));
    ce::swprintf(prediction.odometer, u"%06d", odometer);
    const float interval = static_cast<float>(statistics.averageInterval);
    ce::swprintf(prediction.price, u"%.2f", shownFigure(interval * statistics.averageCostPerDistance, 2));
    // Consumption is per 100 distance units: an interval of 550 at 7.5 gives 41.25.
    ce::swprintf(prediction.volume, u"%.2f", shownFigure((interval * statistics.averageConsumption) * 0.01f, 2));
    return prediction;
}

}  // namespace odovo
