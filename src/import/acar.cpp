// aCar's export (also Fuelly's Android app): sections, every field quoted, numbers as
// shown on screen ("$3.969", "106,421"), Yes/No flags, the date format in Metadata.
#include <map>

#include "import/app_figure.h"
#include "import/columns.h"
#include "import/fields.h"
#include "import/formats.h"
#include "import/sections.h"

namespace odovo::import {

namespace {

// Takes names in folded form, in lower case without spaces or hyphens. readAcar and VehicleNames
// look sections up by these same strings, so a spelling changed here must change there too. Trip
// records are recognised, but no reader below takes rows from them.
bool isSectionName(const std::string& name) {
    return name == "metadata" || name == "vehicles" || name == "filluprecords" || name == "eventrecords" ||
           name == "servicerecords" || name == "expenserecords" || name == "triprecords";
}

// Treats Metadata as a header with one row of values, so only the first row counts. A missing
// column and an empty cell both give nothing, because cellOf returns an empty view for a column
// that was not found.
std::optional<std::string> metadataValue(const Section& metadata, std::initializer_list<std::string_view> names) {
    if (metadata.rows.empty()) return std::nullopt;
    const Columns columns(metadata.header);
    const std::string_view value = cellOf(metadata.rows.front(), columns.find(names));
    if (value.empty()) return std::nullopt;
    return std::string(value);
}

// The vehicle a record names, by its name or by its ID in the Vehicles section.
class VehicleNames {
public:
    // Without a Vehicles section, or without both an ID and a name column in it, the map stays
    // empty and of() falls back to the bare ID. If an ID appears twice, the later row's name
    // stands.
    explicit VehicleNames(const std::map<std::string, Section>& sections) {
        const auto vehicles = sections.find("vehicles");
        if (vehicles == sections.end() || vehicles->second.header.cells.empty()) return;
        const Columns columns(vehicles->second.header);
        const auto id = columns.find({"id", "vehicle id"});
        const auto name = columns.find({"name", "vehicle name"});
        for (const CsvRecord& row : vehicles->second.rows) {
            if (id && name) names_[std::string(cellOf(row, id))] = std::string(cellOf(row, name));
        }
    }
    // A name column in the record wins over an ID column. An ID that the Vehicles section does not
    // list is returned as it stands, so records of different vehicles still differ.
    std::string of(const Columns& columns, const CsvRecord& record) const {
        if (const auto name = columns.find({"vehicle", "vehicle name"})) return std::string(cellOf(record, name));
        const std::string id(cellOf(record, columns.find({"vehicle id"})));
        const auto named = names_.find(id);
        return named == names_.end() ? id : named->second;
    }

private:
    std::map<std::string, std::string> names_;
};

// A section without a header is skipped, but one that has a header must also have a date and a
// cost column, or need() refuses. The odometer and the kind may be absent.
void readCosts(const Section& section, const ReadOptions& options, DateOrder order, const VehicleNames& vehicles,
               ImportData& data) {
    if (section.header.cells.empty()) return;
    const Columns columns(section.header);
    const auto date = columns.need({"date"}, "date");
    const auto odometer = columns.find({"odometer reading", "odometer"});
    const auto cost = columns.need({"total cost", "cost"}, "cost");
    // The order is a preference: a section with both a Type and a Subtype column takes its kind
    // from Type.
    const auto kind = columns.find({"type", "services", "subtype", "name"});
    const char decimal = options.decimal.value_or('.');
    readRows(section.rows, options, data, [&](const CsvRecord& r) {
        ImportRow row = costRow(r, {date, odometer, cost, kind}, order, decimal, data);
        row.car = data.texts.add(vehicles.of(columns, r));
        data.rows.push_back(std::move(row));
    });
}

}  // namespace

ImportData readAcar(const std::vector<ExportFile>& files, const ReadOptions& options) {
    ImportData data;
    eachFile(files, data, [&](const ExportFile& file) {
        // The sections' records point into the table, which must outlive them.
        const CsvTable table = readCsv(file.text, CsvOptions{});
        const auto sections = splitSections(table.records, isSectionName);
        const auto metadata = sections.find("metadata");
        std::optional<DateOrder> declared;
        if (metadata != sections.end()) {
            if (const auto format = metadataValue(metadata->second, {"date format"})) {
                // A stated format that is not known refuses the file instead of going on without
                // it: 03/04 reads as a date in either order, so a wrong one would go unnoticed.
                declared = parseDateFormat(*format);
                if (!declared) throw Refusal(metadata->second.rows.front().line, "the date format " + quotedCell(*format) + " is not known");
            }
            data.stated.distance = metadataValue(metadata->second, {"distance unit"});
            data.stated.volume = metadataValue(metadata->second, {"volume unit"});
            data.stated.currency = metadataValue(metadata->second, {"currency"});
        }
        const auto fills = sections.find("filluprecords");
        if (fills == sections.end()) throw Refusal(0, "no section \"Fill-Up Records\"");
        const Section& section = fills->second;
        const VehicleNames vehicles(sections);
        const Columns columns(section.header);
        const auto date = columns.need({"date"}, "date");
        const auto odometer = columns.need({"odometer reading", "odometer"}, "reading");
        const auto volume = columns.need({"volume"}, "volume");
        const auto perUnit = columns.find({"price per unit", "unit price"});
        const auto total = columns.find({"total cost", "total"});
        // One of the two price columns is enough. With neither, this call is made for its refusal
        // alone, since the search above has already failed to find a total cost.
        if (!perUnit && !total) columns.need({"total cost"}, "price");
        const auto partial = columns.find({"partial", "partial fill-up", "partial fill-up?"});
        const auto missed = columns.find({"previous missed fill-ups", "previously missed fill-ups?", "missed fill-up", "missed"});
        const auto economy = columns.find({"fuel economy", "fuel efficiency"});
        const auto economyUnit = columns.find({"fuel efficiency unit"});
        // Made anew for each file, so the lines it collects belong to the file being read. The
        // false is not used here, because the read call below passes its own direction for each
        // row.
        AppEconomyColumn appEconomy(economy, economy ? columns.name(*economy) : "", false);
        // Distance per volume unless the export says its economy is per 100.
        const bool perHundred = metadata != sections.end() &&
                                metadataValue(metadata->second, {"fuel efficiency unit", "fuel economy unit"})
                                    .value_or("")
                                    .find("100") != std::string::npos;
        const char decimal = options.decimal.value_or('.');
        const DateOrder order = dateOrderFor(options, declared, section.rows, date);
        readRows(section.rows, options, data, [&](const CsvRecord& r) {
            ImportRow row;
            row.line = r.line;
            row.date = readDate(cellOf(r, date), order, r.line);
            row.odometer = needNumber(cellOf(r, odometer), decimal, r.line, "odometer");
            row.volume = needNumber(cellOf(r, volume), decimal, r.line, "volume");
            // Both amounts are optional here, and an absent column reads as an empty cell. They
            // follow the volume because priceOf needs it along with them.
            const auto unitPrice = optionalMoney(cellOf(r, perUnit), decimal, r.line, "price per unit", data.money);
            const auto totalCost = optionalMoney(cellOf(r, total), decimal, r.line, "total cost", data.money);
            row.price = priceOf(totalCost, unitPrice, row.volume, r.line);
            row.kind = readFlag(cellOf(r, partial), r.line, "partial flag") ? RowKind::Partial : RowKind::Full;
            row.missedBefore = readFlag(cellOf(r, missed), r.line, "missed flag");
            row.car = data.texts.add(vehicles.of(columns, r));
            // A unit inside the economy cell decides first. A cell without one counts as per 100
            // when the unit in Metadata or the one in the row's own unit column contains "100", so
            // "8.16" in a row marked L/100km is taken as volume per distance.
            setEconomy(row, appEconomy.read(r, perHundred || cellOf(r, economyUnit).find("100") != std::string_view::npos));
            data.rows.push_back(std::move(row));
        });
        // Has to come after the rows, since reading them is what collects the lines this note
        // lists.
        appEconomy.noteIgnored(data);
        // The cost sections are read in the date order settled for the fill-ups, so a section
        // whose dates could be read both ways, such as 03/04, agrees with them. Each of the three
        // may be missing.
        for (const char* name : {"eventrecords", "servicerecords", "expenserecords"}) {
            if (const auto costs = sections.find(name); costs != sections.end()) {
                readCosts(costs->second, options, order, vehicles, data);
            }
        }
    });
    return data;
}

}  // namespace odovo::import
