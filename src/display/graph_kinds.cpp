// Index: the economy graph, the costs graph, the table, the look-ups.
#include "display/graph_kinds.h"

#include <array>

#include "app_resources/commands.h"
#include "platform/text/format.h"
#include "statistics/shown_figure.h"

namespace odovo {

namespace {

// ---- Economy: consumption per 100 distance units. ----

ValueRange economyRange(const LogStatistics& statistics) {
    // The values fill lo, hi and average by position, so their order matters.
    return {statistics.minConsumption, statistics.maxConsumption, statistics.averageConsumption};
}

// Multiplied and divided in this order, which fixes the float result.
float economyPixels(const LogEntry& end, float distance, float scale) {
    // With a volume of 30, a distance of 400 and 10 pixels per unit: 30 * 10 * 100 / 400 = 75
    // pixels, which is 7.5 per 100 units.
    return ((end.volume * scale) * 100) / distance;
}

// "ø 7.5 l/100km": the volume unit's first letter in lower case.
void economyLegend(LegendText& legend, const LogStatistics& statistics, const LogbookHeader& header,
                   const CurrencyAbbreviation&) {
    // Setting bit 0x20 turns an ASCII capital into its small letter, L (0x4C) into l (0x6C), and
    // leaves a small letter as it is.
    const auto volumeLetter = static_cast<char16_t>(header.volumeUnit[0] | 0x20);
    ce::swprintf(legend, u"\u00F8 %.1f %c/100%s", shownFigure(statistics.averageConsumption, 1),
                 volumeLetter, header.distanceUnit);
}

void economyTable(const AppModel& model, TableText& text) {
    formatEconomyTable(model.statistics, model.book.header, text);
}

// ---- Costs: price per distance unit. ----

ValueRange costsRange(const LogStatistics& statistics) {
    return {statistics.minCostPerDistance, statistics.maxCostPerDistance,
            statistics.averageCostPerDistance};
}

// Divides first, unlike the economy: a price of 40 over 500 units is 0.08, and at 1000 pixels per
// unit the bar stands 80 pixels high.
float costsPixels(const LogEntry& end, float distance, float scale) {
    return (end.price / distance) * scale;
}

// "ø 0.08 €/km".
void costsLegend(LegendText& legend, const LogStatistics& statistics, const LogbookHeader& header,
                 const CurrencyAbbreviation& abbreviation) {
    // The 2 given to shownFigure matches the two decimals of the format, and both match the row's
    // labelDecimals.
    ce::swprintf(legend, u"\u00F8 %.2f %s/%s", shownFigure(statistics.averageCostPerDistance, 2),
                 abbreviation, header.distanceUnit);
}

// This table also reads the entries, so a row's table function is given the whole model.
void costsTable(const AppModel& model, TableText& text) {
    formatCostsTable(model.statistics, model.book.logbook, model.book.header, text);
}

// ---- The table. ----

constexpr std::array kGraphKinds = {
    GraphKindRow{GraphKind::Economy, "economy", CMD_ECONOMY, 0, u"Economy", economyRange, economyPixels, 1,
                 economyLegend, economyTable},
    GraphKindRow{GraphKind::Costs, "costs", CMD_COSTS, 1, u"Costs", costsRange, costsPixels, 2, costsLegend,
                 costsTable},
};

}  // namespace

std::span<const GraphKindRow> graphKinds() { return kGraphKinds; }

// The result points into the constant table, so it stays valid for the whole run and is not freed.
const GraphKindRow* graphKindRow(GraphKind kind) {
    for (const GraphKindRow& row : kGraphKinds) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

// The first match wins, so no two rows may share a command.
const GraphKindRow* graphKindOfCommand(int command) {
    for (const GraphKindRow& row : kGraphKinds) {
        if (row.command == command) return &row;
    }
    return nullptr;
}

}  // namespace odovo
