// The energy split as cells for a page, as the text report's section and as the JSON
// report's member; none of them for a logbook with no energy besides the tracked fuel.
#pragma once

#include <optional>
#include <string>

#include "report/energy_split.h"
#include "report/energy_text.h"
#include "report/report.h"

namespace odovo::report {

// The split's lead and its table, each name and unit made safe by as; an energy it cannot
// tell has its name and why, two cells. Where the fit cannot tell the energies apart at
// all, the lead says so and there are no cells.
std::optional<LedTable> energySplitCells(const Report& report, const std::optional<EnergySplit>& split, ShownText as);

// The text report's section: those pieces shown for a terminal.
std::string energySplitSection(const Report& report, const std::optional<EnergySplit>& split);

// The member's value; none when the logbook has no other energy.
std::optional<std::string> energySplitJson(const std::optional<EnergySplit>& split);

// Why an energy has no figure: "cannot tell: ...".
const char* energyDeclineText(EnergyDecline declined);

}  // namespace odovo::report
