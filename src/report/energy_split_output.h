// The energy split as the text report's section and the JSON report's member; both empty
// for a logbook with no energy besides the tracked fuel.
#pragma once

#include <optional>
#include <string>

#include "report/report.h"

namespace odovo::report {

std::string energySplitSection(const Report& report);

// The member's value; none when the logbook has no other energy.
std::optional<std::string> energySplitJson(const Report& report);

}  // namespace odovo::report
