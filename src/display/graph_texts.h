// The texts of a bar graph: the currency's abbreviation, the legend, the value labels and
// the axis label, each in a field of its own capacity.
#pragma once

#include <string_view>

#include "display/graph_window.h"
#include "logbook/logbook_header.h"
#include "platform/text/fixed_text.h"
#include "statistics/log_statistics.h"

namespace odovo {

using CurrencyAbbreviation = ce::FixedText<3>;
using LegendText = ce::FixedText<400>;
using LabelText = ce::FixedText<80>;

// A one-character currency as it is; otherwise its first two units made capitals the
// device's way (bit 0x20 cleared), so "eur" reads EU.
CurrencyAbbreviation currencyAbbreviation(std::u16string_view currency);

// "ø 0.08 €/km" for the costs, "ø 7.5 l/100km" for the economy.
void formatLegend(LegendText& legend, bool costs, const LogStatistics& statistics,
                  const LogbookHeader& header, const CurrencyAbbreviation& abbreviation);

// One value label: two decimals for the costs, one for the economy.
void formatValueLabel(LabelText& label, bool costs, float value);

// The start and end dates over time; the start, middle and end readings over distance.
void formatAxisLabel(LabelText& label, bool byTime, const GraphWindow& window);

}  // namespace odovo
