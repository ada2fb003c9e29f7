// The energy split as the text report's section and the JSON report's member; both empty
// for a logbook with no energy besides the tracked fuel.
#pragma once

#include <optional>
#include <string>

#include "report/energy_split.h"
#include "report/report.h"

namespace odovo::report {

std::string energySplitSection(const Report& report, const std::optional<EnergySplit>& split);

// The member's value; none when the logbook has no other energy.
std::optional<std::string> energySplitJson(const std::optional<EnergySplit>& split);

// Why an energy has no figure: "cannot tell: ...".
const char* energyDeclineText(EnergyDecline declined);

}  // namespace odovo::report
