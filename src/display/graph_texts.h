// The texts of a bar graph: the currency's abbreviation, the value labels and the axis
// label, each in a field of its own capacity; each graph kind writes its own legend.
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

// One value label with 0 to 3 decimals, as the value is shown elsewhere.
void formatValueLabel(LabelText& label, int decimals, float value);

// The start and end dates over time; the start, middle and end readings over distance.
void formatAxisLabel(LabelText& label, bool byTime, const GraphWindow& window);

}  // namespace odovo
