// Each energy's figures for a person: the report's section, and how each figure is made.
#pragma once

#include <string>

#include "report/energy_figures.h"

namespace odovo::report {

std::string energiesSection(const Report& report, const EnergyFigures& figures);

// The intervals and volumes of each energy figure, with the numbers put in; the rows are
// laid out by the caller's table of intervals.
using IntervalTable = std::string (*)(const Report& report, const Intervals& intervals);
std::string energiesExplanation(const Report& report, const EnergyFigures& figures, IntervalTable table);

}  // namespace odovo::report
