/*
 * Words a finished energy split for three readers: a page's cells, the text report and the JSON
 * report. The text section is built on the cells, made with the terminal's way of showing names
 * and then aligned, so the two cannot drift apart in content. The JSON takes its own path from the
 * same split and writes null where the cells give a reason or no cell. A missing split passes
 * through as nothing: no cells, an empty section, no member. Nothing is fitted here; consumption
 * is the reciprocal of the fitted coefficient, and costs come from the split's own functions.
 */
#include "report/energy_split_output.h"

#include <cstdio>

#include "host_logbook/shown_text.h"
#include "platform/text/utf8.h"
#include "report/energy_split.h"
#include "report/json_report.h"

namespace odovo::report {

namespace {

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

const char* energyDeclineText(EnergyDecline declined) {
    switch (declined) {
    case EnergyDecline::NoVolume: return "cannot tell: none bought between two fill-ups";
    case EnergyDecline::NoDistance: return "cannot tell: the fit gives it no distance";
    case EnergyDecline::RangeTooWide: return "cannot tell: its range is wider than the figure";
    // An energy that has its figure gets the empty string, so callers test declined before they
    // use the text.
    case EnergyDecline::None: break;
    }
    return "";
}

namespace {

// The quotes belong to the returned text because it is pasted into the JSON as it stands; an
// energy that did not decline gives a bare null.
const char* declineKey(EnergyDecline declined) {
    switch (declined) {
    case EnergyDecline::NoVolume: return "\"noVolume\"";
    case EnergyDecline::NoDistance: return "\"noDistance\"";
    case EnergyDecline::RangeTooWide: return "\"rangeWiderThanFigure\"";
    case EnergyDecline::None: break;
    }
    return "null";
}

std::string intervalsText(std::size_t count, const LogbookHeader& header) {
    return std::to_string(count) + (count == 1 ? " interval" : " intervals") + " between fill-ups of " +
           host_logbook::quotedText(ce::toUtf8(header.trackedCategory.view()));
}

std::string energyRow(const EnergyEstimate& e, const std::string& distanceUnit, ShownText as) {
    std::string row = as(ce::toUtf8(e.energy.category)) + "\t";
    // The row stops at two cells here. The figures after it would divide by a coefficient that may
    // be 0.
    if (e.declined != EnergyDecline::None) return row + energyDeclineText(e.declined);
    const std::string unit = as(ce::toUtf8(e.energy.unit));
    row += fixed(consumptionOf(e.distancePerUnit), 2) + " " + unit + "\t";
    // High comes first because consumption is 100 / coefficient: a range of 5 to 8 per unit reads
    // "12.50 to 20.00".
    row += fixed(consumptionOf(e.high), 2) + " to " + fixed(consumptionOf(e.low), 2) + "\t";
    row += fixed(e.distancePerUnit, 2) + " " + distanceUnit + "/" + unit + "\t";
    row += fixed(e.distance, 0) + " " + distanceUnit + "\t" + fixed(e.share * 100.0, 1) + "%";
    // Without a cost the row ends one cell short, with no placeholder.
    if (const std::optional<EnergyEstimate::Cost> cost = e.costOnIt()) {
        row += "\t" + fixed(cost->per100, 2) + " (" + fixed(cost->low, 2) + " to " + fixed(cost->high, 2) + ")";
    }
    return row;
}

// Narrowed to float first, so the JSON carries about seven significant digits of the fit's double.
std::string number(double value) { return jsonFloat(static_cast<float>(value)); }

// Without a fit, or where the energy declines, its figures are null.
std::string energyJson(const EnergyEstimate& e, bool fitted) {
    // Both tests are needed: when the whole split declined, an energy's own declined field can
    // still be None. Volume and price are printed regardless, as they are sums of what was bought
    // and not results of the fit.
    const bool shownFigure = fitted && e.declined == EnergyDecline::None;
    // The argument is worked out before the test, so consumptionOf may divide by 0 for a declined
    // energy; the infinite result is dropped and null printed.
    const auto figure = [shownFigure](double value) { return shownFigure ? number(value) : std::string("null"); };
    const std::optional<EnergyEstimate::Cost> cost = fitted ? e.costOnIt() : std::nullopt;
    // A pointer to member lets one lambda serve the cost and both ends of its range, with the same
    // null rule.
    const auto costFigure = [&cost](double EnergyEstimate::Cost::*member) {
        return cost ? number((*cost).*member) : std::string("null");
    };
    return "{\"category\": " + jsonString(e.energy.category) + ", \"unit\": " + jsonString(e.energy.unit) +
           ", \"volume\": " + number(e.volume) + ", \"distancePerUnit\": " + figure(e.distancePerUnit) +
           ", \"distancePerUnitLow\": " + figure(e.low) + ", \"distancePerUnitHigh\": " + figure(e.high) +
           ", \"consumption\": " + figure(consumptionOf(e.distancePerUnit)) +
           ", \"consumptionLow\": " + figure(consumptionOf(e.high)) +
           ", \"consumptionHigh\": " + figure(consumptionOf(e.low)) + ", \"distance\": " + figure(e.distance) +
           ", \"share\": " + figure(e.share) + ", \"price\": " + number(e.price) +
           ", \"costPer100\": " + costFigure(&EnergyEstimate::Cost::per100) +
           ", \"costPer100Low\": " + costFigure(&EnergyEstimate::Cost::low) +
           ", \"costPer100High\": " + costFigure(&EnergyEstimate::Cost::high) +
           ", \"declined\": " + declineKey(e.declined) + "}";
}

}  // namespace

std::optional<LedTable> energySplitCells(const Report& report, const std::optional<EnergySplit>& split, ShownText as) {
    const LogbookHeader& header = report.state.header;
    if (!split) return std::nullopt;
    // Built ahead of the switch because both refusals and the normal lead end in it.
    const std::string over = intervalsText(split->intervals, header);
    switch (split->declined) {
    case SplitDecline::TooFewIntervals:
        return LedTable{"Energy split: cannot tell the energies apart from only " + over + "; it needs " +
                            std::to_string(split->neededIntervals),
                        {}};
    case SplitDecline::FixedProportion:
        return LedTable{"Energy split: cannot tell the energies apart: their volumes are in fixed proportion over " + over,
                        {}};
    case SplitDecline::None: break;
    }
    const std::string distanceUnit = as(ce::toUtf8(header.distanceUnit.view()));
    const std::string currency = as(ce::toUtf8(header.currency.view()));
    std::string table = "ENERGY\tPER 100" + distanceUnit + "\t95% RANGE\tPER UNIT\tDISTANCE\tSHARE\t" + currency +
                        " PER 100" + distanceUnit + " ON IT";
    // One row per energy in the split's order, the tracked fuel first; declined energies keep
    // their place.
    for (const EnergyEstimate& e : split->energies) table += "\n" + energyRow(e, distanceUnit, as);
    return LedTable{"Energy split, fitted over " + over + ":", table};
}

std::string energySplitSection(const Report& report, const std::optional<EnergySplit>& split) {
    const std::optional<LedTable> cells = energySplitCells(report, split, host_logbook::shownText);
    return cells ? "\n" + ledTableText(*cells) : "";
}

// A declined split still gives a whole object: its energies are listed with null figures, and the
// declined key says why.
std::optional<std::string> energySplitJson(const std::optional<EnergySplit>& split) {
    if (!split) return std::nullopt;
    const char* declined = split->declined == SplitDecline::TooFewIntervals   ? "\"tooFewIntervals\""
                           : split->declined == SplitDecline::FixedProportion ? "\"fixedProportion\""
                                                                              : "null";
    std::string energies;
    for (const EnergyEstimate& e : split->energies) {
        // The opening bracket comes with the first energy, so the list must not be empty; the
        // closing one is added at the end. For perUnit both brackets are in the final expression,
        // so no shared unit gives "[]".
        energies += (energies.empty() ? "[\n    " : ",\n    ") + energyJson(e, split->declined == SplitDecline::None);
    }
    std::string units;
    for (const UnitCost& u : sharedUnitCosts(*split)) {
        std::string names;
        for (const std::size_t k : u.energies) names += (names.empty() ? "" : ", ") + jsonString(split->energies[k].energy.category);
        units += (units.empty() ? "\n    " : ",\n    ") + std::string("{\"unit\": ") + jsonString(u.unit) +
                 ", \"categories\": [" + names + "], \"price\": " + number(u.price) +
                 ", \"distance\": " + (u.per100 ? number(u.distance) : "null") +
                 ", \"costPer100\": " + (u.per100 ? number(*u.per100) : "null") + "}";
    }
    return "{\"intervals\": " + std::to_string(split->intervals) +
           ", \"neededIntervals\": " + std::to_string(split->neededIntervals) + ", \"declined\": " + declined +
           ", \"energies\": " + energies + "\n  ], \"perUnit\": [" + units + (units.empty() ? "]}" : "\n  ]}");
}

}  // namespace odovo::report
