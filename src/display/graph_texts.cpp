/*
 * Builds the strings a bar graph draws, the labels in fields the caller owns, with no state kept
 * between calls. The axis label dereferences both ends of the window, so it needs one that has an
 * end entry.
 */
#include "display/graph_texts.h"

#include <algorithm>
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
        // An empty currency takes neither branch and leaves the abbreviation as constructed.
        abbreviation.assign(std::u16string_view(capitals, 2));
    }
    return abbreviation;
}

void formatValueLabel(LabelText& label, int decimals, float value) {
    // The formatter takes no precision from its arguments.
    constexpr const char16_t* kFormats[] = {u"%.0f", u"%.1f", u"%.2f", u"%.3f"};
    // Keeps the index inside the four formats: 5 decimals become 3, and -1 becomes 0. The figure
    // is prepared with the same clamped count that picks its format.
    const int shown = std::clamp(decimals, 0, 3);
    ce::swprintf(label, kFormats[shown], shownFigure(value, shown));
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
    // Readings 1000 and 2001 give a span of 1001, half of it 500, and a middle of 1500.
    const auto middle = static_cast<std::int32_t>(unsignedOdometer(start) + span / 2);
    ce::swprintf(label, u"%06d              %06d              %06d", start.odometer, middle,
                 end.odometer);
}

}  // namespace odovo
