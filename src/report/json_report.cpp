// Index: jsonString, jsonFloat, the object builders, writeJsonReport.
#include "report/json_report.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/text/codepage.h"
#include "platform/text/utf8.h"
#include "report/energy_split_output.h"
#include "report/energy_figures.h"
#include "report/float_text.h"
#include "report/row_buffer.h"

namespace odovo::report {

// The text is turned into UTF-8 first and then walked byte by byte. Bytes from 0x80 up are copied
// as they stand, so a multi-byte character reaches the output whole and unescaped. The result
// carries its own quotes, so callers add none.
std::string jsonString(std::u16string_view text) {
    const std::string utf8 = ce::toUtf8(text);
    std::string out = "\"";
    for (const char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Where char is signed, bytes from 0x80 up are negative. Without the cast they would
            // count as below 0x20 and break multi-byte characters apart into escapes.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string jsonFloat(float value) {
    // JSON has no infinite or undefined number: those are named in a string.
    return std::isfinite(value) ? exactFloat(value) : "\"" + exactFloat(value) + "\"";
}

namespace {

// Taking long long lets signed and unsigned 32-bit values both through unchanged, so a large
// unsigned distance does not turn negative.
std::string number(long long value) { return std::to_string(value); }

// Builds one object's members in order: "key": value, separated by commas.
class Members {
public:
    // The indent is that of the closing brace; members stand two spaces deeper. An indent of two
    // spaces therefore puts the keys at four.
    explicit Members(std::string indent) : indent_(std::move(indent)) {}
    // The value must already be JSON text, quotes included, and the key is written without
    // escaping, so it has to be a plain name. Returning the object itself lets calls be chained,
    // and the order of the calls is the order of the members.
    Members& add(std::string_view key, const std::string& value) {
        text_ += first_ ? "" : ",";
        text_ += "\n" + indent_ + "  \"" + std::string(key) + "\": " + value;
        first_ = false;
        return *this;
    }
    // Adds the braces around what has been gathered without changing the object.
    std::string close() const { return "{" + text_ + "\n" + indent_ + "}"; }
    // All members on one line, for the entries of a list.
    static std::string inlineObject(std::initializer_list<std::pair<std::string_view, std::string>> members) {
        // Follows the same rules as add: keys go out unescaped and values are finished JSON, which
        // is how one inline object can be nested as a value of another.
        std::string text = "{";
        bool first = true;
        for (const auto& [key, value] : members) {
            text += (first ? "\"" : ", \"") + std::string(key) + "\": " + value;
            first = false;
        }
        return text + "}";
    }

private:
    std::string indent_;
    std::string text_;
    // Stays true until the first add, so the comma goes before each later member and none trails,
    // which JSON would reject.
    bool first_ = true;
};

std::string headerObject(const LogbookHeader& header) {
    // The header line is held as code page bytes and has to be decoded before jsonString, which
    // takes UTF-16; the other four fields are UTF-16 already. A line end still in the header line
    // comes out as an escape.
    return Members("  ")
        .add("distanceUnit", jsonString(header.distanceUnit.view()))
        .add("currency", jsonString(header.currency.view()))
        .add("volumeUnit", jsonString(header.volumeUnit.view()))
        .add("trackedCategory", jsonString(header.trackedCategory.view()))
        .add("headerLine", jsonString(ce::fromCodePage(header.headerLine.view())))
        .close();
}

// A float as jsonFloat gives it; the finite ones, nearly all, without a string.
void jsonFloatInto(RowBuffer& row, float value) {
    if (std::isfinite(value)) {
        row.shortest(value);
    } else {
        row << jsonFloat(value);
    }
}

// One entry per line, formatted into a reused buffer: the list is never held as one text.
void writeEntries(const Logbook& logbook, Output& out) {
    // An empty logbook gives a bare [] and returns before a row buffer is set up.
    if (logbook.head == nullptr) {
        out.write("[]");
        return;
    }
    RowBuffer row(out);
    row << '[';
    // A category's text is made once for each run of it.
    const LogEntry* categoryOf = nullptr;
    std::string category;
    for (const LogEntry* e = logbook.head; e != nullptr; e = e->next) {
        // Only the latest category is remembered, by the entry it was made from. A run of A, A, B,
        // A makes the text three times: for the first A, for B, and again for the last A.
        if (categoryOf == nullptr || e->category.view() != categoryOf->category.view()) {
            category = jsonString(e->category.view());
            categoryOf = e;
        }
        // The separator goes in front of the entry, so the last one is followed by no comma.
        row << (e == logbook.head ? "\n    {\"date\": [" : ",\n    {\"date\": [");
        row.number(e->date.wYear);
        row << ", ";
        row.number(e->date.wMonth);
        row << ", ";
        row.number(e->date.wDay);
        row << "], \"odometer\": ";
        row.number(e->odometer);
        row << ", \"price\": ";
        jsonFloatInto(row, e->price);
        row << ", \"volume\": ";
        jsonFloatInto(row, e->volume);
        row << ", \"category\": " << category << ", \"daysSincePrevious\": ";
        row.number(e->daysSincePrevious);
        row << ", \"sequence\": ";
        row.number(e->sequence);
        // This flag goes out as a number, whereas the flags of reminders and energies are true or
        // false; programs that read the output depend on the difference.
        row << ", \"counted\": ";
        row.number(e->counted);
        row << '}';
        row.endRow();
    }
    row << "\n  ]";
}

// null means there is no value. It differs from a value that is infinite, which jsonFloat gives as
// a string.
std::string optionalFloat(const std::optional<float>& value) {
    return value ? jsonFloat(*value) : "null";
}

// A list of the report's second level, one item a line.
template <typename Item, typename Text>
std::string listOf(const std::vector<Item>& items, const Text& text) {
    // The callback must return finished JSON for its item. No items give [] on the same line,
    // without the line breaks of a filled list.
    if (items.empty()) return "[]";
    std::string list = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        list += (i == 0 ? "\n    " : ",\n    ") + text(items[i]);
    }
    return list + "\n  ]";
}

std::string warningsList(const std::vector<LineWarning>& warnings) {
    return listOf(warnings, [](const LineWarning& w) {
        // The warning's text is UTF-8 while jsonString takes UTF-16, hence the conversion here. A
        // line of 0 is passed on unchanged and stands for the file as a whole.
        return Members::inlineObject({{"line", number(w.line)}, {"text", jsonString(ce::fromUtf8(w.text))}});
    });
}

std::string categoriesList(const std::vector<CategoryCosts>& categories) {
    return listOf(categories, [](const CategoryCosts& c) {
        return Members::inlineObject({{"category", jsonString(c.category)},
                                      {"entries", number(c.entries)},
                                      {"totalPrice", jsonFloat(c.totalPrice)},
                                      {"share", optionalFloat(c.share)},
                                      {"costPerMonth", optionalFloat(c.perMonth)}});
    });
}

std::string textList(const std::vector<std::u16string>& texts) {
    return listOf(texts, [](const std::u16string& text) { return jsonString(text); });
}

// Year, month and day are separate numbers without leading zeros, which JSON does not allow: 5
// March 2024 becomes [2024, 3, 5]. The entries write their dates in the same form.
std::string dateArray(const ce::SYSTEMTIME& date) {
    return "[" + number(date.wYear) + ", " + number(date.wMonth) + ", " + number(date.wDay) + "]";
}

// Each reminder must have its last entry set, since that pointer is followed without a check. The
// due reading and due date may each be absent and are then null. The header serves only to word
// the reminder's text.
std::string remindersList(const std::vector<Reminder>& reminders, const LogbookHeader& header) {
    const auto optionalNumber = [](const std::optional<std::uint32_t>& value) {
        return value ? number(*value) : std::string("null");
    };
    return listOf(reminders, [&](const Reminder& r) {
        return Members::inlineObject({{"category", jsonString(r.category)},
                                      {"entries", number(r.entries)},
                                      {"everyDistance", optionalNumber(r.everyDistance)},
                                      {"everyDays", optionalNumber(r.everyDays)},
                                      {"lastOdometer", number(r.last->odometer)},
                                      {"lastDate", dateArray(r.last->date)},
                                      {"dueOdometer", optionalNumber(r.dueReading)},
                                      {"dueDate", r.dueDate ? dateArray(*r.dueDate) : "null"},
                                      {"overdueByDistance", r.overdueByDistance ? "true" : "false"},
                                      {"overdueByDate", r.overdueByDate ? "true" : "false"},
                                      {"text", jsonString(ce::fromUtf8(reminderText(r, header)))}});
    });
}

// Whole numbers go through number and floats through jsonFloat, so a float that is infinite
// appears as a string while its neighbours stay numbers.
std::string statisticsObject(const LogStatistics& s) {
    return Members("  ")
        .add("averageInterval", number(s.averageInterval))
        .add("distanceSum", number(s.distanceSum))
        .add("daysSum", number(s.daysSum))
        .add("trackedCount", number(s.trackedCount))
        .add("volumeSum", jsonFloat(s.volumeSum))
        .add("priceSumAll", jsonFloat(s.priceSumAll))
        .add("priceSumCounted", jsonFloat(s.priceSumCounted))
        .add("minConsumption", jsonFloat(s.minConsumption))
        .add("maxConsumption", jsonFloat(s.maxConsumption))
        .add("averageConsumption", jsonFloat(s.averageConsumption))
        .add("minCostPerDistance", jsonFloat(s.minCostPerDistance))
        .add("maxCostPerDistance", jsonFloat(s.maxCostPerDistance))
        .add("averageCostPerDistance", jsonFloat(s.averageCostPerDistance))
        .close();
}

// A table becomes one JSON string with its line ends escaped; null tells that there is no table,
// which is not the same as an empty one.
std::string optionalTable(const std::optional<TableText>& table) {
    return table ? jsonString(table->view()) : "null";
}

std::string predictionObject(const std::optional<NextFillPrediction>& prediction) {
    // The three values are texts already formatted for display, so they are written as JSON
    // strings and not as numbers.
    if (!prediction) return "null";
    return Members("  ")
        .add("odometer", jsonString(prediction->odometer.view()))
        .add("price", jsonString(prediction->price.view()))
        .add("volume", jsonString(prediction->volume.view()))
        .close();
}

// The energies' figures are computed in doubles: the shortest text that reads back as each.
std::string jsonDouble(const std::optional<double>& value) {
    // A missing value and one that is not finite both become null, unlike in jsonFloat, which
    // names the latter in a string. A plain double converts to the optional, so both kinds of
    // field can be passed.
    if (!value || !std::isfinite(*value)) return "null";
    char text[64];
    // to_chars writes no closing zero, so the string is cut at the returned end. The shortest form
    // of a double needs at most 24 characters, so the buffer always suffices and the error code
    // needs no look. The locale has no influence on the decimal point.
    const auto end = std::to_chars(text, text + sizeof text, *value).ptr;
    return std::string(text, end);
}

std::string energyUseObject(const EnergyUse& u) {
    // The first and last entries may be null, and each is tested before its reading is taken.
    return Members::inlineObject({{"fills", number(u.fills)},
                                  {"firstOdometer", u.first ? number(u.first->odometer) : "null"},
                                  {"lastOdometer", u.last ? number(u.last->odometer) : "null"},
                                  {"distance", number(u.distance)},
                                  {"volume", jsonDouble(u.volume)},
                                  {"price", jsonDouble(u.price)},
                                  {"volumePer100", jsonDouble(u.volumePer100)},
                                  {"distancePerUnit", jsonDouble(u.distancePerUnit)},
                                  {"costPerDistance", jsonDouble(u.costPerDistance)},
                                  {"shareOfEnergyCost", jsonDouble(u.share)}});
}

std::string energyFillsObject(const EnergyFills& f) {
    // The threshold is a float and goes through jsonFloat; the figures beside it go through
    // jsonDouble. If not finite, the threshold is therefore a string where the others are null.
    return Members::inlineObject({{"counted", number(f.counted)},
                                  {"distance", number(static_cast<long long>(f.distance))},
                                  {"volume", jsonDouble(f.volume)},
                                  {"price", jsonDouble(f.price)},
                                  {"threshold", jsonFloat(f.intervals.threshold.threshold)},
                                  {"consumption", jsonDouble(f.consumption)},
                                  {"costPerDistance", jsonDouble(f.costPerDistance)}});
}

// The scale applies to the standard error and both bounds as well as to the average, because all
// four are in the same unit. At a scale of 100, a ratio of 0.25 with an error of 0.01 becomes 25
// with an error of 1.
std::string rangeObject(const std::optional<RatioRange>& r, double scale) {
    if (!r) return "null";
    return Members::inlineObject({{"average", jsonDouble(r->ratio * scale)},
                                  {"standardError", jsonDouble(r->standardError * scale)},
                                  {"low", jsonDouble(r->low * scale)},
                                  {"high", jsonDouble(r->high * scale)}});
}

std::string energiesObject(const EnergyFigures& f) {
    // Built by hand because listOf indents for the second level, and these two lists stand one
    // level deeper, with their items at six spaces.
    std::string list = "[";
    for (std::size_t i = 0; i < f.energies.size(); ++i) {
        const EnergyReport& r = f.energies[i];
        list += (i == 0 ? "\n      " : ",\n      ") +
                Members::inlineObject({{"category", jsonString(r.energy.category)},
                                       {"unit", jsonString(r.energy.unit)},
                                       {"tracked", r.energy.tracked ? "true" : "false"},
                                       {"perDistance", energyUseObject(r.use)},
                                       {"betweenOwnFills", energyFillsObject(r.fills)}});
    }
    list += "\n    ]";
    std::string units = "[";
    for (std::size_t i = 0; i < f.units.size(); ++i) {
        const UnitSum& u = f.units[i];
        std::string names = "[";
        // A unit holds indexes into the energies list of the same figures, so that list must keep
        // its order and size. The names text starts as a lone bracket; a length above 1 means a
        // name is already in it and a comma is due.
        for (std::size_t k : u.energies) names += (names.size() > 1 ? ", " : "") + jsonString(f.energies[k].energy.category);
        units += (i == 0 ? "\n      " : ",\n      ") +
                 Members::inlineObject({{"unit", jsonString(u.unit)},
                                        {"categories", names + "]"},
                                        {"volumePer100", jsonDouble(u.volumePer100)},
                                        {"costPerDistance", jsonDouble(u.costPerDistance)}});
    }
    units += "\n    ]";
    // Consumption is scaled to 100 units of distance, while the cost stays per single unit, hence
    // the scales 100 and 1.
    return Members("  ")
        .add("energies", list)
        .add("perUnit", units)
        .add("costPerDistance", jsonDouble(f.costPerDistance))
        .add("trackedIntervals", number(f.trackedIntervals))
        .add("trackedConsumptionPer100", rangeObject(f.consumption, 100))
        .add("trackedCostPerDistance", rangeObject(f.trackedCost, 1))
        .close();
}

}  // namespace

void writeJsonReport(const Report& report, Output& out) {
    // Writes the separator and the key only. The caller must write exactly one value before the
    // next call, and only the very first call may pass true, since that one opens the object.
    const auto member = [&out](bool first, std::string_view key) {
        out.write(first ? "{\n  \"" : ",\n  \"");
        out.write(key);
        out.write("\": ");
    };
    // Computed once, because both the energies member and the energy split at the end draw on it.
    const EnergyFigures energies = energyFiguresOf(report);
    member(true, "header");
    out.write(headerObject(report.state.header));
    member(false, "entries");
    // Goes straight to the output between two member calls, so the size of the logbook does not
    // show up as one large string.
    writeEntries(report.state.logbook, out);
    // Unlike the entries, these values are all formed as strings before the first of them is
    // written. Their order here is their order in the output.
    const std::pair<std::string_view, std::string> rest[] = {
        {"loadPeakConsumption", jsonFloat(report.state.loadPeakConsumption)},
        {"databaseErrors", textList(report.databaseErrors)},
        {"statistics", statisticsObject(report.statistics)},
        {"statisticsText", jsonString(report.statisticsText.view())},
        {"costsTable", optionalTable(report.costsTable)},
        {"economyTable", optionalTable(report.economyTable)},
        {"prediction", predictionObject(report.prediction)},
        {"databaseErrorsNotListed", number(report.databaseErrorsNotListed)},
        {"warnings", warningsList(report.warnings)},
        {"categories", categoriesList(report.categories)},
        {"reminders", remindersList(report.reminders, report.state.header)},
        {"energies", energiesObject(energies)},
    };
    for (const auto& [key, value] : rest) {
        member(false, key);
        out.write(value);
    }
    // Without a split the key is left out altogether, where other absent values are written as
    // null.
    if (const std::optional<std::string> split = energySplitJson(energies.split)) {
        member(false, "energySplit");
        out.write(*split);
    }
    // Closes the brace that the first member call opened.
    out.write("\n}\n");
}

// Holds the whole text in memory, entries included; writeJsonReport avoids that for large
// logbooks.
std::string formatJsonReport(const Report& report) {
    StringOutput out;
    writeJsonReport(report, out);
    return out.text();
}

}  // namespace odovo::report
