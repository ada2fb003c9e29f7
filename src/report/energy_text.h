// Each energy's figures for a person: the report's section, and how each figure is made.
#pragma once

#include <string>

#include "report/energy_figures.h"
#include "report/output.h"

namespace odovo::report {

std::string energiesSection(const Report& report, const EnergyFigures& figures);

// The intervals and volumes of each energy figure, with the numbers put in; the rows are
// laid out by the caller's table of intervals, and go out as they are made.
using IntervalTable = void (*)(const Report& report, const Intervals& intervals, Output& out);
void writeEnergiesExplanation(const Report& report, const EnergyFigures& figures, IntervalTable table, Output& out);

// For one entry: the energy figures it enters, its own interval laid out by the caller's row.
using RowTable = std::string (*)(const Report& report, const IntervalRow& row, const CountingThreshold& threshold);
std::string energiesLineExplanation(const Report& report, const EnergyFigures& figures, const LogEntry& entry,
                                    RowTable table);

}  // namespace odovo::report
