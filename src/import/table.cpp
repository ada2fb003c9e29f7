// Any other table, its columns named by --columns; and odovo-report's own --csv, which
// names its columns and units itself.
#include <map>
#include <utility>

#include "import/columns.h"
#include "import/fields.h"
#include "import/flags.h"
#include "import/formats.h"

namespace odovo::import {

namespace {

// Each column must be present. This check lets unitOf and readOdovoExport look the columns up by
// name without handling a missing one. An optional holding column 0 still counts as found.
bool isOdovoExport(const Columns& columns) {
    return columns.find({"date"}) && columns.find({"odometer"}) && columns.find({"price"}) &&
           columns.find({"volume"}) && columns.find({"category"}) && columns.find({"fill-up"});
}

// Dereferences the found column unchecked, so name must be a header that isOdovoExport has already
// required. An empty unit becomes none, which leaves that part of the stated units unset.
std::optional<std::string> unitOf(const Columns& columns, std::string_view name) {
    std::string unit = columns.unitOf(*columns.find({name}));
    if (unit.empty()) return std::nullopt;
    return unit;
}

// The format is fixed: dates year first and a point as decimal mark, whatever the options give for
// either.
void readOdovoExport(const Columns& columns, std::span<const CsvRecord> rows,
                     const ReadOptions& options, ImportData& data) {
    data.asWritten = true;
    // Filled by position, so the order here must follow the order of the members of stated.
    data.stated = {unitOf(columns, "odometer"), unitOf(columns, "price"), unitOf(columns, "volume"),
                   unitOf(columns, "fill-up")};
    const auto date = columns.find({"date"});
    const auto odometer = columns.find({"odometer"});
    const auto price = columns.find({"price"});
    const auto volume = columns.find({"volume"});
    const auto category = columns.find({"category"});
    const auto fill = columns.find({"fill-up"});
    readRows(rows, options, data, [&](const CsvRecord& r) {
        ImportRow row;
        row.line = r.line;
        row.date = readDate(cellOf(r, date), DateOrder::YearMonthDay, r.line);
        row.odometer = needNumber(cellOf(r, odometer), '.', r.line, "odometer");
        row.price = needMoney(cellOf(r, price), '.', r.line, "price", data.money);
        row.volume = needNumber(cellOf(r, volume), '.', r.line, "volume");
        // A fill-up's category cell is not looked at; only the other branch stores one.
        if (readFlag(cellOf(r, fill), r.line, "fill-up flag")) {
            row.kind = RowKind::Full;
        } else {
            // Another cost keeps its volume and its category, none included: what the
            // logbook held comes back.
            row.kind = RowKind::Cost;
            row.category = data.texts.add(cellOf(r, category));
        }
        data.rows.push_back(std::move(row));
    });
}

// These names must match the ones readNamedColumns looks up. A role known only there is refused
// before it is looked up, and one known only here is accepted and then ignored.
bool isRole(std::string_view role) {
    for (const std::string_view known : {"date", "odometer", "volume", "total", "price-per-unit", "category", "full",
                                         "partial", "missed"}) {
        if (role == known) return true;
    }
    return false;
}

// Only these roles may carry a ":YES/NO" suffix; for the others a colon stays part of the column's
// name.
bool isFlagRole(std::string_view role) { return role == "full" || role == "partial" || role == "missed"; }

// A cell as written, without the padding of hand-kept tables.
std::string_view cellAt(const CsvRecord& record, std::optional<std::size_t> column) {
    return trimSpace(cellOf(record, column));
}

// Tries each order in turn and takes a Refusal as "no". The line number 0 is never shown, since
// the refusal is swallowed here.
bool readsAsDate(std::string_view cell) {
    for (const DateOrder order : {DateOrder::YearMonthDay, DateOrder::DayMonthYear, DateOrder::MonthDayYear}) {
        try {
            readDate(cell, order, 0);
            return true;
        } catch (const Refusal&) {
        }
    }
    return false;
}

// A header has names: a line with a date, or with numbers in most of its cells, is data.
bool looksLikeData(const CsvRecord& first, char decimal) {
    std::size_t numbers = 0;
    for (std::size_t i = 0; i < first.cells.size(); ++i) {
        const std::string_view cell = trimSpace(first.cells[i]);
        if (readsAsDate(cell)) return true;
        if (readAmount(cell, decimal)) ++numbers;
    }
    // Strictly more than half, with empty cells counted in the total: 3 numbers in 6 cells still
    // pass as a header (6 > 6 is false), 4 make it data (8 > 6).
    return numbers * 2 > first.cells.size();
}

// Where the columns the user named are: by header name, or with --no-header by position
// from 1. A flag role may end in ":YES/NO", its two values.
class NamedColumns {
public:
    // Keeps a reference to options, which must outlive this object. The table needs at least one
    // record, as its first one supplies either the header or the width.
    NamedColumns(const CsvTable& table, const ReadOptions& options) : options_(options) {
        const CsvRecord& first = table.records.front();
        if (options.noHeader) {
            width_ = first.cells.size();
        } else {
            if (looksLikeData(first, options.decimal.value_or('.'))) {
                throw Refusal(first.line, "this looks like data, not a header of column names; give --no-header and "
                                          "name the columns by position (--columns date=1,odometer=2,...)");
            }
            header_.emplace(first);
        }
    }

    // None when the user did not name the role; a named column that cannot be found is refused
    // instead. It also records the column's name and any given flag values, so it has to run
    // before flagValues for the same role.
    std::optional<std::size_t> find(const std::string& role) {
        const auto named = options_.columns.find(role);
        if (named == options_.columns.end()) return std::nullopt;
        std::string name = named->second;
        if (isFlagRole(role)) {
            // The last colon splits, so a header may hold colons itself: "Tank: full:YES/NO" gives
            // the column "Tank: full". When what follows the colon does not parse as two values,
            // the whole text stays the name.
            if (const std::size_t colon = name.rfind(':'); colon != std::string::npos) {
                if (const auto values = parseFlagValues(name.substr(colon + 1))) {
                    flags_[role] = *values;
                    name.resize(colon);
                }
            }
        }
        // Stored after the suffix is cut, so that notes show the bare column name.
        names_[role] = name;
        if (header_) {
            const auto found = header_->find({name});
            if (!found) throw Refusal(header_->line(), "no column \"" + name + "\" for the " + role);
            return found;
        }
        return position(name, role);
    }

    // The two values of a flag column: as given, else decided from its cells, and then said.
    FlagValues flagValues(const std::string& role, std::size_t column, std::span<const CsvRecord> rows,
                          std::vector<std::string>& notes) const {
        // Values the user gave win, and no note is added for them.
        if (const auto given = flags_.find(role); given != flags_.end()) return given->second;
        std::vector<std::string_view> cells;
        for (const CsvRecord& r : rows) cells.push_back(cellAt(r, column));
        // Throws if find was not called for this role first.
        const std::string& name = names_.at(role);
        const FlagValues values = decideFlagValues(cells, role, name);
        notes.push_back("The " + role + " column \"" + name + "\" read " + flagValueText(values.yes) + " as yes and " +
                        flagValueText(values.no) + " as no");
        return values;
    }

    // Without a header the first record is data too, so nothing is skipped.
    std::span<const CsvRecord> rows(const CsvTable& table) const {
        return std::span(table.records).subspan(header_ ? 1 : 0);
    }

private:
    std::size_t position(const std::string& name, const std::string& role) const {
        std::size_t number = 0;
        for (const char c : name) {
            // Testing the width before each further digit stops a long run of digits from
            // overflowing. With 8 columns, "123" is refused at the 3, when number is already 12.
            if (c < '0' || c > '9' || number > width_) {
                throw Refusal(0, "--no-header names the columns by position from 1; \"" + name + "\" for the " + role +
                                     " is none");
            }
            number = number * 10 + static_cast<std::size_t>(c - '0');
        }
        // Zero comes from "0" and also from an empty name, for which the loop never runs.
        if (number == 0 || number > width_) {
            throw Refusal(0, "--columns: the " + role + " column " + name + " is beyond the " + std::to_string(width_) +
                                 " columns of the first line");
        }
        // Positions count from 1, cells from 0: "3" is index 2.
        return number - 1;
    }

    const ReadOptions& options_;
    // Empty means columns go by position; width_ is set only in that case.
    std::optional<Columns> header_;
    std::size_t width_ = 0;
    std::map<std::string, FlagValues> flags_;
    std::map<std::string, std::string> names_;
};

void readNamedColumns(const CsvTable& table, const ReadOptions& options, ImportData& data) {
    // Checked before any lookup, so a mistyped role is refused rather than silently left out.
    for (const auto& [role, name] : options.columns) {
        if (!isRole(role)) throw Refusal(0, "--columns: no role \"" + role + "\"");
    }
    NamedColumns columns(table, options);
    const auto date = columns.find("date");
    const auto odometer = columns.find("odometer");
    const auto volume = columns.find("volume");
    const auto total = columns.find("total");
    const auto perUnit = columns.find("price-per-unit");
    const auto category = columns.find("category");
    const auto full = columns.find("full");
    const auto partial = columns.find("partial");
    const auto missed = columns.find("missed");
    if (!date || !odometer || !volume || (!total && !perUnit)) {
        throw Refusal(0, "--columns must name date, odometer, volume and total or price-per-unit");
    }
    const std::span<const CsvRecord> rows = columns.rows(table);
    std::map<std::string, FlagValues> flags;
    // Flag values are settled once from the whole column, before any row is read, so each row is
    // judged by the same two values.
    for (const auto& [role, column] : {std::pair{"full", full}, {"partial", partial}, {"missed", missed}}) {
        if (column) flags[role] = columns.flagValues(role, *column, rows, data.notes);
    }
    // flags holds only the roles whose column was named, and at throws for the others; callers
    // test the column first.
    const auto flag = [&](const CsvRecord& r, const char* role, std::size_t column) {
        return readFlagAs(flags.at(role), cellAt(r, column), r.line, std::string(role) + " flag");
    };
    const char decimal = options.decimal.value_or('.');
    const DateOrder order = dateOrderFor(options, std::nullopt, rows, date);
    readRows(rows, options, data, [&](const CsvRecord& r) {
        ImportRow row;
        row.line = r.line;
        row.date = readDate(cellAt(r, date), order, r.line);
        row.odometer = needNumber(cellAt(r, odometer), decimal, r.line, "odometer");
        row.volume = needNumber(cellAt(r, volume), decimal, r.line, "volume");
        const auto totalCost = optionalMoney(cellAt(r, total), decimal, r.line, "total", data.money);
        const auto unitPrice = optionalMoney(cellAt(r, perUnit), decimal, r.line, "price per unit", data.money);
        // At least one price column exists, but either cell may be missing in a given row. The
        // volume is read earlier because a price per unit needs it.
        row.price = priceOf(totalCost, unitPrice, row.volume, r.line);
        // Either column can make a row partial: a "no" under full or a "yes" under partial is
        // enough, even if the other one says full. With neither column the row keeps its default
        // kind.
        if (full && !flag(r, "full", *full)) row.kind = RowKind::Partial;
        if (partial && flag(r, "partial", *partial)) row.kind = RowKind::Partial;
        row.missedBefore = missed && flag(r, "missed", *missed);
        // Comes after the flags because a category overrides them: a row marked full with the
        // category "Oil" is a cost.
        if (const std::string_view name = cellAt(r, category); !name.empty()) {
            row.kind = RowKind::Cost;
            row.category = data.texts.add(name);
        }
        data.rows.push_back(std::move(row));
    });
}

}  // namespace

// The rows of all files collect in one ImportData. Whether --columns was given decides the reader:
// without it, only odovo-report's own header is accepted.
ImportData readTable(const std::vector<ExportFile>& files, const ReadOptions& options) {
    ImportData data;
    eachFile(files, data, [&](const ExportFile& file) {
        // The records and spans below refer into this table, so it must live until the file's rows
        // are read.
        const CsvTable table = tableRecords(file, options, ',');
        if (options.columns.empty()) {
            if (options.noHeader) throw Refusal(0, "--no-header needs --columns, naming the columns by position");
            const std::vector<CsvRecord>& records = table.records;
            const Columns columns(records.front());
            const std::span<const CsvRecord> rows = std::span(records).subspan(1);
            if (!isOdovoExport(columns)) {
                throw Refusal(0, "not odovo-report's --csv; name the columns with --columns");
            }
            readOdovoExport(columns, rows, options, data);
            data.asWritten = true;
        } else {
            readNamedColumns(table, options, data);
        }
    });
    return data;
}

}  // namespace odovo::import
