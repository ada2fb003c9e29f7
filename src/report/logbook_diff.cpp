/*
 * Compares two computed reports and writes their differences as plain text. The entries of each
 * side become lines with their readings and dates; a line diff finds the hunks that differ, and an
 * order callback helps to split each hunk into added, removed and changed entries. After the
 * entries come the statistics side by side, then the averages and the predicted fill-up as old and
 * new values. Names, units and lines taken from the logbooks are escaped on their way into the
 * text.
 */
#include "report/logbook_diff.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "host_logbook/entry_texts.h"
#include "host_logbook/host_logbook.h"
#include "host_logbook/shown_text.h"
#include "logbook/entry_line.h"
#include "logbook/line_diff.h"
#include "platform/text/codepage.h"
#include "platform/text/utf8.h"
#include "statistics/shown_figure.h"

namespace odovo::report {

namespace {

// The lines, each in a block of all of them, and what orders them as entries.
struct Entries {
    // One index means the same entry in all three members, so they must be filled together.
    host_logbook::EntryTexts texts;
    std::vector<std::uint32_t> readings;
    std::vector<std::int32_t> days;
};

Entries entriesOf(const Report& report) {
    const std::size_t count = static_cast<std::size_t>(report.state.logbook.count);
    Entries entries{host_logbook::EntryTexts(count), {}, {}};
    entries.readings.reserve(count);
    entries.days.reserve(count);
    for (const LogEntry* e = report.state.logbook.head; e != nullptr; e = e->next) {
        entries.texts.append(*e);
        entries.readings.push_back(unsignedOdometer(*e));
        // Packs the date into one number that sorts like the date: 5 March 2024 becomes 20240305.
        // Differences between such numbers are not days.
        entries.days.push_back(e->date.wYear * 10000 + e->date.wMonth * 100 + e->date.wDay);
    }
    return entries;
}

// A line or a field as the file holds it, with nothing in it that a terminal acts on.
std::string shown(std::string_view bytes) { return host_logbook::escapedControls(ce::toUtf8(ce::fromCodePage(bytes))); }

std::string shownUtf8(std::u16string_view text) { return host_logbook::shownText(ce::toUtf8(text)); }

std::string lineOf(const DiffSide& side, std::size_t index) {
    const std::vector<std::int32_t>& lines = side.report.entryLines;
    // Falls back to the entry's position, counted from 1, when its line is not known: index 0
    // reads as entry 1.
    const std::string number =
        index < lines.size() ? "line " + std::to_string(lines[index]) : "entry " + std::to_string(index + 1);
    return host_logbook::shownText(side.name) + " " + number;
}

// The fields as the reader takes them: the date's columns, then the tokens after them.
std::vector<std::string> fieldsOf(std::string_view line) {
    // A line shorter than the date's ten columns gives what it has; an empty line still gives one
    // empty field, so the date stays at index 0.
    std::vector<std::string> fields{std::string(line.substr(0, std::min<std::size_t>(line.size(), 10)))};
    std::size_t at = std::min(line.size(), kFirstTokenColumn);
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(";,\t ", at);
        // A run of delimiters counts as one, so there are no empty fields between them: "a;;b"
        // gives two tokens. Delimiters at the end of the line add nothing.
        if (start == std::string::npos) break;
        // When no delimiter follows, the search gives the largest possible value, and min turns
        // that into the end of the line.
        const std::size_t end = std::min(line.find_first_of(";,\t ", start), line.size());
        fields.emplace_back(line.substr(start, end - start));
        at = end;
    }
    return fields;
}

std::string fieldChanges(std::string_view older, std::string_view newer) {
    static const char* const kNames[] = {"date", "reading", "price", "volume", "category"};
    const std::vector<std::string> a = fieldsOf(older), b = fieldsOf(newer);
    std::string out;
    // Fields are matched by position up to the longer line. One that exists on a single side is
    // shown against (none), and a sixth token, beyond the known names, is called field 6.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string from = i < a.size() ? a[i] : "(none)", to = i < b.size() ? b[i] : "(none)";
        // The raw bytes are compared; escaping is applied only to what is shown.
        if (from == to) continue;
        const std::string name = i < std::size(kNames) ? kNames[i] : "field " + std::to_string(i + 1);
        out += "      " + name + ": " + shown(from) + " -> " + shown(to) + "\n";
    }
    return out;
}

std::string entriesSection(const DiffSide& older, const DiffSide& newer) {
    const Entries a = entriesOf(older.report), b = entriesOf(newer.report);
    // Gives 0 when the two entries share a reading or a date, and otherwise orders them by
    // reading. An old entry at 12000 and a new one at 12500 on another day give -1; on the same
    // day they give 0.
    const EntryOrder order = [&](std::size_t o, std::size_t n) {
        if (a.readings[o] == b.readings[n] || a.days[o] == b.days[n]) return 0;
        return a.readings[o] < b.readings[n] ? -1 : 1;
    };
    int added = 0, removed = 0, changed = 0;
    std::string lines;
    for (const DiffHunk& hunk : diffLines(a.texts.views(), b.texts.views())) {
        for (const HunkStep& step : hunkSteps(hunk, order)) {
            switch (step.kind) {
            case HunkStep::Kind::Added:
                ++added;
                lines += "  added    " + lineOf(newer, step.newIndex) + ": " + shown(b.texts[step.newIndex]) + "\n";
                break;
            case HunkStep::Kind::Removed:
                ++removed;
                lines += "  removed  " + lineOf(older, step.oldIndex) + ": " + shown(a.texts[step.oldIndex]) + "\n";
                break;
            case HunkStep::Kind::Changed:
                ++changed;
                // Shows the older line in full, then the fields that differ, so the newer line is
                // not repeated.
                lines += "  changed  " + lineOf(older, step.oldIndex) + ", " + lineOf(newer, step.newIndex) + ": " +
                         shown(a.texts[step.oldIndex]) + "\n" +
                         fieldChanges(a.texts[step.oldIndex], b.texts[step.newIndex]);
                break;
            }
        }
    }
    // The lines are gathered first because the counts, known only after the loop, stand above
    // them.
    if (added + removed + changed == 0) return "Entries: the same\n";
    return "Entries: " + std::to_string(added) + " added, " + std::to_string(removed) + " removed, " +
           std::to_string(changed) + " changed\n" + lines;
}

std::vector<std::string> statisticsLines(const Report& report) {
    if (report.state.logbook.count < 2) return {"(none: fewer than two entries)"};
    std::vector<std::string> lines;
    // The device's text ends its lines in CR LF; a lone LF is a name's.
    const std::string text = ce::toUtf8(report.statisticsText.view());
    std::size_t start = 0;
    // The comparison includes the end so that a text ending in CR LF yields a last empty line.
    // Without a further line end, the step of two passes the size and stops the loop.
    while (start <= text.size()) {
        std::size_t end = std::min(text.find("\r\n", start), text.size());
        lines.push_back(host_logbook::escapedControls(text.substr(start, end - start)));
        start = end + 2;
    }
    return lines;
}

// Characters, not bytes, so that a euro sign pads as one column.
std::size_t width(const std::string& utf8) {
    // Every UTF-8 byte after the first of a character has the form 10xxxxxx and is skipped, so the
    // three bytes of a euro sign count once.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string sideBySide(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::size_t column = 0;
    // The widest left line sets the column, so the padding computed below cannot fall under zero.
    for (const std::string& line : a) column = std::max(column, width(line));
    std::string out;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string left = i < a.size() ? a[i] : "", right = i < b.size() ? b[i] : "";
        // Rows are paired by position, and a star marks those that differ. The shorter side is
        // filled with empty text.
        out += (left == right ? "    " : "  * ") + left + std::string(column - width(left), ' ') + " | " + right + "\n";
    }
    return out;
}

std::string average(const Report& report, float value) {
    // An average needs one interval between two fill-ups.
    if (report.statistics.trackedCount < 2) return "-";
    char text[64];
    // The largest float has 39 digits before the point, so 64 bytes are enough.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(shownFigure(value, 2)));
    return text;
}

// Compares the formatted texts, not the values: 6.501 and 6.502 both arrive as 6.50 and are
// reported as the same. The unit is written once, after the last value.
std::string moved(const std::string& from, const std::string& to, const std::string& unit = "") {
    const std::string after = unit.empty() ? "" : " " + unit;
    return from == to ? from + after + " (same)" : from + " -> " + to + after;
}

std::string predictionLine(const Report& a, const Report& b) {
    // Only when both sides lack a prediction is there a single none; if one has it, the other
    // shows none for each part.
    if (!a.prediction && !b.prediction) return "  Next fill-up: none\n";
    auto part = [](const std::optional<NextFillPrediction>& p, int which) {
        if (!p) return std::string("none");
        return ce::toUtf8(which == 0 ? p->odometer.view() : which == 1 ? p->price.view() : p->volume.view());
    };
    return "  Next fill-up: odometer " + moved(part(a.prediction, 0), part(b.prediction, 0)) + ", price " +
           moved(part(a.prediction, 1), part(b.prediction, 1)) + ", volume " +
           moved(part(a.prediction, 2), part(b.prediction, 2)) + "\n";
}

std::string figuresSection(const DiffSide& older, const DiffSide& newer) {
    const Report& a = older.report;
    const Report& b = newer.report;
    // The newer header names the units for both sides, unless it has no header line; then the
    // older one does.
    const LogbookHeader& units = b.state.header.headerLine.empty() ? a.state.header : b.state.header;
    const std::string volume = shownUtf8(units.volumeUnit.view()), distance = shownUtf8(units.distanceUnit.view()),
                      currency = shownUtf8(units.currency.view());
    std::string out = "\nFigures (" + host_logbook::shownText(older.name) + " | " + host_logbook::shownText(newer.name) +
                      "):\n  Statistics:\n" +
                      sideBySide(statisticsLines(a), statisticsLines(b));
    out += "  Average consumption: " +
           moved(average(a, a.statistics.averageConsumption), average(b, b.statistics.averageConsumption),
                 volume + "/100 " + distance) + "\n";
    out += "  Average cost per " + distance + ": " +
           moved(average(a, a.statistics.averageCostPerDistance), average(b, b.statistics.averageCostPerDistance),
                 currency) + "\n";
    return out + predictionLine(a, b);
}

std::string headerLine(const Report& report) {
    // Line ends are cut off so that CR LF against LF alone does not count as a changed header.
    std::string_view line = report.state.header.headerLine.view();
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line.empty() ? "(no header line)" : shown(line);
}

}  // namespace

std::string formatLogbookDiff(const DiffSide& older, const DiffSide& newer) {
    std::string out = "--- " + host_logbook::shownText(older.name) + ": " +
                      std::to_string(older.report.state.logbook.count) + " entries\n" + "+++ " +
                      host_logbook::shownText(newer.name) + ": " + std::to_string(newer.report.state.logbook.count) + " entries\n";
    const std::string headerA = headerLine(older.report), headerB = headerLine(newer.report);
    // The header is mentioned only when it differs, while the entries and figures sections are
    // always written.
    if (headerA != headerB) out += "Header: " + headerA + " -> " + headerB + "\n";
    out += entriesSection(older, newer);
    return out + figuresSection(older, newer);
}

}  // namespace odovo::report
