/*
 * Writes the logbook as CSV: a header row, then one row per entry in list order. Every row has 18
 * fields, or 20 when an energy split exists, so the branches that have nothing to say write bare
 * commas to keep the columns in step. Reminders and split figures are gathered before the walk and
 * matched to their row by the entry's address, so the list must stay in place until the last row
 * is written. Each fill-up is compared with the one before it in the list.
 */
#include "report/csv_report.h"

#include <cstdio>
#include <map>

#include "platform/text/utf8.h"
#include "report/energies.h"
#include "report/energy_split.h"
#include "report/row_buffer.h"

namespace odovo::report {

std::string csvField(std::string_view utf8) {
    // A field with a comma, quote or line break is wrapped in quotes and its inner quotes are
    // doubled: a"b becomes "a""b".
    if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(utf8);
    std::string out = "\"";
    for (const char c : utf8) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

namespace {

std::string utf8(std::u16string_view text) { return ce::toUtf8(text); }

std::string headerRow(const LogbookHeader& h, bool split) {
    const std::string distance = utf8(h.distanceUnit.view());
    const std::string currency = utf8(h.currency.view());
    const std::string volume = utf8(h.volumeUnit.view());
    const std::string cells[] = {
        "date",
        "odometer (" + distance + ")",
        "price (" + currency + ")",
        "volume (" + volume + ")",
        "category",
        "fill-up (" + utf8(h.trackedCategory.view()) + ")",
        "days since previous fill-up",
        "interval distance (" + distance + ")",
        "consumption (" + volume + "/100" + distance + ")",
        "cost per distance (" + currency + "/" + distance + ")",
        "counted",
        "usual interval (" + distance + ")",
        "usual interval (days)",
        "next due at (" + distance + ")",
        "next due by",
        "overdue",
        "energy",
        "energy unit",
    };
    std::string row;
    for (const std::string& cell : cells) {
        // The first cell is never empty, so an empty row means that no comma is due yet.
        row += (row.empty() ? "" : ",") + csvField(cell);
    }
    // These two names pair with the two cells that SplitCells::of adds; both depend on the split
    // being present.
    if (split) {
        row += "," + csvField("distance driven on the energy (" + distance + ")") + "," +
               csvField("cost per 100" + distance + " driven on the energy (" + currency + ")");
    }
    return row + "\r\n";
}

std::string optionalNumber(const std::optional<std::uint32_t>& value) {
    return value ? std::to_string(*value) : "";
}

// The reminder's cells, on the newest entry of its category.
std::string reminderCells(const Reminder& r) {
    char due[32] = "";
    if (r.dueDate) {
        std::snprintf(due, sizeof due, "%04u-%02u-%02u", r.dueDate->wYear, r.dueDate->wMonth, r.dueDate->wDay);
    }
    const char* overdue = r.overdueByDistance ? (r.overdueByDate ? "distance and date" : "distance")
                                              : (r.overdueByDate ? "date" : "");
    // Five cells without a leading comma, which the caller writes; a missing value leaves its cell
    // empty.
    return optionalNumber(r.everyDistance) + "," + optionalNumber(r.everyDays) + "," +
           optionalNumber(r.dueReading) + "," + due + "," + overdue;
}

// Whether the category is an energy, and its unit: the last two cells of its rows.
std::string energyCells(std::u16string_view category, const LogbookHeader& header) {
    const auto energy = energyOf(category, header);
    // Both forms start with a comma and hold two cells, so they can follow the reminder cells
    // directly.
    return energy ? ",1," + csvField(utf8(energy->unit)) : ",0,";
}

// The split's figures of each energy, on its newest entry, as the reminders' are; only
// for a logbook that names an energy besides the tracked fuel.
class SplitCells {
public:
    explicit SplitCells(const Report& report) : split_(energySplit(report.state.logbook, report.state.header)) {
        if (!split_) return;
        newest_.resize(split_->energies.size(), nullptr);
        for (const LogEntry* e = report.state.logbook.head; e != nullptr; e = e->next) {
            for (std::size_t k = 0; k < split_->energies.size(); ++k) {
                // Each match overwrites the one before, so the last entry of the energy in list
                // order remains; an energy without entries keeps null and gets no figures.
                if (e->category.view() == split_->energies[k].energy.category) newest_[k] = e;
            }
        }
    }
    bool shown() const { return split_.has_value(); }
    std::string of(const LogEntry& e) const {
        if (!split_) return "";
        for (std::size_t k = 0; k < newest_.size(); ++k) {
            if (newest_[k] != &e) continue;
            const EnergyEstimate& estimate = split_->energies[k];
            const std::optional<EnergyEstimate::Cost> cost = estimate.costOnIt();
            if (!cost) return ",cannot tell,cannot tell";
            char cells[64];
            std::snprintf(cells, sizeof cells, ",%.0f,%.2f", estimate.distance, cost->per100);
            return cells;
        }
        // Two empty cells, for an entry that carries no energy's figures.
        return ",,";
    }

private:
    std::optional<EnergySplit> split_;
    std::vector<const LogEntry*> newest_;  // of each energy
};

}  // namespace

void writeCsvReport(const Report& report, Output& out) {
    const LogbookHeader& header = report.state.header;
    const SplitCells split(report);
    out.write(headerRow(header, split.shown()));
    RowBuffer row(out);
    // A category's field is made once for each run of it.
    const LogEntry* categoryOf = nullptr;
    std::string categoryField;
    std::string energyFields;
    const LogEntry* previousFill = nullptr;
    std::map<const LogEntry*, const Reminder*> reminders;
    // If two reminders named the same entry, emplace would keep the first.
    for (const Reminder& r : report.reminders) reminders.emplace(r.last, &r);
    for (const LogEntry* e = report.state.logbook.head; e != nullptr; e = e->next) {
        // The texts are compared, so the quoted field and the energy cells are rebuilt just where
        // the category changes from one row to the next.
        if (categoryOf == nullptr || e->category.view() != categoryOf->category.view()) {
            categoryField = csvField(utf8(e->category.view()));
            energyFields = energyCells(e->category.view(), header);
            categoryOf = e;
        }
        const bool fill = isTracked(*e, header);
        row.padded(e->date.wYear, 4);
        row << '-';
        row.padded(e->date.wMonth, 2);
        row << '-';
        row.padded(e->date.wDay, 2);
        row << ',';
        row.number(e->odometer);
        row << ',';
        row.twoDecimals(e->price);
        row << ',';
        row.twoDecimals(e->volume);
        row << ',' << categoryField << (fill ? ",1" : ",0");
        // The first fill-up has none before it to measure from, so it gets the five empty cells as
        // other entries do.
        if (fill && previousFill != nullptr) {
            const std::uint32_t distance = unsignedOdometer(*e) - unsignedOdometer(*previousFill);
            row << ',';
            row.number(e->daysSincePrevious);
            row << ',';
            row.number(distance);
            row << ',';
            row.shortest(intervalConsumption(e->volume, distance));
            row << ',';
            row.shortest(e->price / static_cast<float>(distance));
            row << ',';
            row.number(e->counted);
        } else {
            row << ",,,,,";
        }
        const auto reminder = reminders.find(e);
        if (reminder == reminders.end()) {
            row << ",,,,,";
        } else {
            row << ',' << reminderCells(*reminder->second);
        }
        row << energyFields << split.of(*e) << "\r\n";
        row.endRow();
        // Set after the row is written, so that the interval above runs from the earlier fill-up;
        // entries of other categories in between leave it alone.
        if (fill) previousFill = e;
    }
}

}  // namespace odovo::report
