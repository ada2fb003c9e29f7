#include "display/graph_texts.h"

#include <cstdint>

#include "platform/text/format.h"
#include "statistics/shown_figure.h"

namespace odovo {

CurrencyAbbreviation currencyAbbreviation(std::u16string_view currency) {
    CurrencyAbbreviation abbreviation;
    if (currency.size() == 1) {
        abbreviation.assign(currency);
    } else if (currency.size() >= 2) {
        const char16_t capitals[] = {static_cast<char16_t>(currency[0] & 0xFFDF),
                                     static_cast<char16_t>(currency[1] & 0xFFDF)};
        abbreviation.assign(std::u16string_view(capitals, 2));
    }
    return abbreviation;
}

void formatLegend(LegendText& legend, bool costs, const LogStatistics& statistics,
                  const LogbookHeader& header, const CurrencyAbbreviation& abbreviation) {
    if (costs) {
        ce::swprintf(legend, u"\u00F8 %.2f %s/%s", shownFigure(statistics.averageCostPerDistance, 2),
                     abbreviation, header.distanceUnit);
    } else {
        const auto volumeLetter = static_cast<char16_t>(header.volumeUnit[0] | 0x20);
        ce::swprintf(legend, u"\u00F8 %.1f %c/100%s", shownFigure(statistics.averageConsumption, 1),
                     volumeLetter, header.distanceUnit);
    }
}

void formatValueLabel(LabelText& label, bool costs, float value) {
    ce::swprintf(label, costs ? u"%.2f" : u"%.1f", shownFigure(value, costs ? 2 : 1));
}

void formatAxisLabel(LabelText& label, bool byTime, const GraphWindow& window) {
    const LogEntry& start = *window.start();
    const LogEntry& end = *window.end();
    if (byTime) {
        ce::swprintf(label, u"%02d/%02d/%02d                           %02d/%02d/%02d",
                     start.date.wYear, start.date.wMonth, start.date.wDay, end.date.wYear,
                     end.date.wMonth, end.date.wDay);
        return;
    }
    // Readings subtract as unsigned numbers: the halved span is rounded down.
    const std::uint32_t span = unsignedOdometer(end) - unsignedOdometer(start);
    const auto middle = static_cast<std::int32_t>(unsignedOdometer(start) + span / 2);
    ce::swprintf(label, u"%06d              %06d              %06d", start.odometer, middle,
                 end.odometer);
}

}  // namespace odovo
