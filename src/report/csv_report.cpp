#include "report/csv_report.h"

#include <cstdio>
#include <map>

#include "platform/text/utf8.h"
#include "report/energies.h"
#include "report/row_buffer.h"

namespace odovo::report {

std::string csvField(std::string_view utf8) {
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

std::string headerRow(const LogbookHeader& h) {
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
        row += (row.empty() ? "" : ",") + csvField(cell);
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
    return optionalNumber(r.everyDistance) + "," + optionalNumber(r.everyDays) + "," +
           optionalNumber(r.dueReading) + "," + due + "," + overdue;
}

// Whether the category is an energy, and its unit: the last two cells of its rows.
std::string energyCells(std::u16string_view category, const LogbookHeader& header) {
    const auto energy = energyOf(category, header);
    return energy ? ",1," + csvField(utf8(energy->unit)) : ",0,";
}

}  // namespace

void writeCsvReport(const Report& report, Output& out) {
    const LogbookHeader& header = report.state.header;
    out.write(headerRow(header));
    RowBuffer row(out);
    // A category's field is made once for each run of it.
    const LogEntry* categoryOf = nullptr;
    std::string categoryField;
    std::string energyFields;
    const LogEntry* previousFill = nullptr;
    std::map<const LogEntry*, const Reminder*> reminders;
    for (const Reminder& r : report.reminders) reminders.emplace(r.last, &r);
    for (const LogEntry* e = report.state.logbook.head; e != nullptr; e = e->next) {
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
        row << energyFields << "\r\n";
        row.endRow();
        if (fill) previousFill = e;
    }
}

}  // namespace odovo::report
