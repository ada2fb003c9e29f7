// The costs and the economy table of the table view: cells separated by TAB, lines by LF.
#pragma once

#include "logbook/logbook.h"
#include "logbook/logbook_header.h"
#include "platform/text/fixed_text.h"
#include "statistics/log_statistics.h"

namespace odovo {

using TableText = ce::FixedText<400>;

// Costs per day, per month of 30 days and per distance unit: tracked, rest and total.
// Needs a logbook with entries (head and tail); the paint asks for it only with two
// tracked entries. Infinite and undefined cells print as the formatter's inf and nan.
void formatCostsTable(const LogStatistics& statistics, const Logbook& logbook,
                      const LogbookHeader& header, TableText& tableText);

// Consumption, distance per volume unit, the sums, and the prices per unit.
void formatEconomyTable(const LogStatistics& statistics, const LogbookHeader& header,
                        TableText& tableText);

}  // namespace odovo
