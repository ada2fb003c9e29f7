// How the split of the distance between the energies is made, with the numbers put in:
// the intervals it rests on, the fit's residual, degrees of freedom, standard errors and
// t quantile, each energy's distance and its cost on it, or why it cannot tell; and, for one
// line, where its fill goes in the split.
#pragma once

#include <string>

#include "logbook/logbook.h"
#include "report/energy_split.h"
#include "report/report.h"

namespace odovo::report {

// Bounded whatever the logbook's length: of the intervals, the first and the last few.
std::string splitExplanation(const Report& report, const EnergySplit& split);

// For an energy's fill or a fill-up of the tracked fuel: the intervals of the split it goes
// to and the figures of its energy there.
std::string splitLineExplanation(const Report& report, const EnergySplit& split, const LogEntry& entry);

}  // namespace odovo::report
