// Each energy's figures for a person: the report's section, as cells for a page or as text,
// and how each figure is made.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/energy_figures.h"
#include "report/output.h"

namespace odovo::report {

// A table under the line that leads to it ("Energies between their own fills ...:"): its
// cells TAB between cells and LF between rows, the headings first. No cells: the lead
// alone says all there is.
struct LedTable {
    std::string lead;
    std::string cells;
};

// The lead on a line of its own, then the rows aligned into columns, each indented by two.
std::string ledTableText(const LedTable& table);

// The section in pieces, each name and unit made safe by as (host_logbook::shownText for a
// terminal): the two tables of each energy's figures, then the sentences of the figures of
// several energies together and of how sure the tracked fuel's averages are, each without
// indent or line end.
using ShownText = std::string (*)(std::string_view utf8);
struct EnergiesCells {
    LedTable use;    // per distance of all driving
    LedTable fills;  // between each one's own fills
    std::vector<std::string> sentences;
};
EnergiesCells energiesCells(const Report& report, const EnergyFigures& figures, ShownText as);

// The text report's section: the pieces above shown for a terminal.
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
