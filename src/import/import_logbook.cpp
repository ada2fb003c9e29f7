#include "import/import_logbook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>

#include "host_logbook/host_logbook.h"
#include "host_logbook/logbook_shape.h"
#include "host_logbook/shown_text.h"
#include "import/cars.h"
#include "import/entries.h"
#include "import/formats.h"
#include "import/refusal.h"
#include "import/unit_hint.h"
#include "logbook/logbook_state.h"
#include "logbook/setup_texts.h"
#include "platform/files/host_read.h"
#include "platform/text/utf8.h"

namespace odovo::import {

namespace {

std::string readWhole(const std::filesystem::path& file) {
    std::string text;
    const ce::HostRead read = ce::ReadHostFile(file, text);
    if (read.result != ce::HostReadResult::Read) {
        throw Refusal(0, ce::DescribeHostRead(read, "the export " + host_logbook::shownName(file)));
    }
    // Read as UTF-8, such text would have no column of any name.
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        throw Refusal(0, "the export " + host_logbook::shownName(file) + " is UTF-16 text; save it as UTF-8");
    }
    if (text.find('\0') != std::string::npos) {
        throw Refusal(0, "the export " + host_logbook::shownName(file) + " holds zero bytes: binary data or UTF-16 text, no table");
    }
    return text;
}

struct HeaderTexts {
    std::u16string distance, currency, volume, fuel;
};

// Of the four header texts, those neither --units nor the export gives: named as a list,
// and the --units that would complete them.
struct MissingUnits {
    std::string named;
    std::string line;
};

struct UnitPiece {
    const std::optional<std::string>& given;
    const std::optional<std::string>& stated;
    const char* what;
    const char* placeholder;
    std::size_t capacity;
    const std::optional<std::string>& text() const { return given ? given : stated; }
};

std::optional<MissingUnits> missingUnits(const std::array<UnitPiece, 4>& pieces) {
    std::vector<std::string> missing;
    std::string line;
    for (std::size_t i = 0; i < 4; ++i) {
        const UnitPiece& p = pieces[i];
        if (i > 0) line += ",";
        if (p.text()) {
            line += *p.text();
        } else {
            missing.emplace_back(p.what);
            line += p.placeholder;
        }
    }
    if (missing.empty()) return std::nullopt;
    std::string list;
    for (std::size_t i = 0; i < missing.size(); ++i) {
        list += (i == 0 ? "" : i + 1 == missing.size() ? " and no " : ", no ") + missing[i];
    }
    return MissingUnits{list, line};
}

// The four pieces in the order of --units.
std::array<UnitPiece, 4> unitPieces(const Units& given, const Units& stated) {
    using Header = LogbookHeader;
    return {{{given.distance, stated.distance, "distance unit", "DISTANCE", decltype(Header::distanceUnit)::capacity},
             {given.currency, stated.currency, "currency", "CURRENCY", decltype(Header::currency)::capacity},
             {given.volume, stated.volume, "volume unit", "VOLUME", decltype(Header::volumeUnit)::capacity},
             {given.fuel, stated.fuel, "fuel (the tracked category)", "FUEL", decltype(Header::trackedCategory)::capacity}}};
}

// What a new logbook's header would lack, given these units.
std::optional<MissingUnits> missingUnits(const Units& given, const Units& stated) {
    return missingUnits(unitPieces(given, stated));
}

// The four header texts, each given by --units or stated by the export. What neither gives
// is named all at once, with the --units that would complete it.
HeaderTexts resolveUnits(const Units& given, const Units& stated) {
    if (const auto missing = missingUnits(given, stated)) {
        throw Refusal(0, "the export states no " + missing->named + "; complete them with --units " + missing->line);
    }
    const std::array<UnitPiece, 4> pieces = unitPieces(given, stated);
    std::u16string texts[4];
    for (std::size_t i = 0; i < 4; ++i) texts[i] = logbookText(*pieces[i].text(), pieces[i].capacity - 1, 0, pieces[i].what);
    return {texts[0], texts[1], texts[2], texts[3]};
}

void setHeader(LogbookHeader& header, const HeaderTexts& texts) {
    header.distanceUnit.assign(texts.distance);
    header.currency.assign(texts.currency);
    header.volumeUnit.assign(texts.volume);
    header.trackedCategory.assign(texts.fuel);
    buildHeaderLine(header);
}

// With --append, units the export states or --units gives must be the logbook's own.
void checkSameUnits(const LogbookHeader& header, const Units& given, const Units& stated) {
    const auto check = [](std::u16string_view own, const std::optional<std::string>& g,
                          const std::optional<std::string>& s, const char* what) {
        const std::optional<std::string>& text = g ? g : s;
        // A unit that neither side names is not compared; the logbook's own simply stays in force.
        if (!text) return;
        // The match is exact, case included: "Liter" in the logbook and "liter" from the export
        // are refused. Since a given text hides the stated one, repeating the logbook's own name
        // in --units gets past this, which is what the hint says.
        if (ce::fromUtf8(*text) != own) {
            throw Refusal(0, std::string("the logbook's ") + what + " is " + ce::toUtf8(own) + ", the import's " +
                                 *text + (g ? "" : " (give --units to confirm the logbook's)"));
        }
    };
    check(header.distanceUnit.view(), given.distance, stated.distance, "distance unit");
    check(header.currency.view(), given.currency, stated.currency, "currency");
    check(header.volumeUnit.view(), given.volume, stated.volume, "volume unit");
    check(header.trackedCategory.view(), given.fuel, stated.fuel, "fuel");
}

LogEntryData entryData(const NewEntry& e) {
    LogEntryData data;
    data.date.wYear = static_cast<ce::WORD>(e.date.year);
    data.date.wMonth = static_cast<ce::WORD>(e.date.month);
    data.date.wDay = static_cast<ce::WORD>(e.date.day);
    data.odometer = e.odometer;
    data.price = static_cast<float>(e.price);
    data.volume = static_cast<float>(e.volume);
    data.category.assign(e.category);
    return data;
}

// Each row's amounts fit a float; partial fill-ups carried into one entry can sum beyond it.
void checkStorable(const NewEntry& e) {
    if (!std::isfinite(static_cast<float>(e.price)) || !std::isfinite(static_cast<float>(e.volume))) {
        throw Refusal(e.line, "the fill-ups carried into this one sum to a price or volume beyond what the logbook can hold (3.4e38)");
    }
}


// An export in which most fill-ups are partial has flags that were never set: taken as they
// are, it would make one long stretch of the whole log. Unless the user says which, what
// the flags look like; none when they look set.
std::optional<std::string> unsetFullFlags(const std::vector<ImportRow>& rows, const RowOptions& options) {
    if (options.asMarked || options.allFull) return std::nullopt;
    int fills = 0;
    int partials = 0;
    for (const ImportRow& row : rows) {
        if (row.kind == RowKind::Cost) continue;
        ++fills;
        if (row.kind == RowKind::Partial) ++partials;
    }
    if (fills < 2 || partials * 2 <= fills) return std::nullopt;
    return std::to_string(partials) + " of " + std::to_string(fills) +
           " fill-ups are marked partial: the export's full-tank flags look unset";
}

void checkFullFlags(std::vector<ImportRow>& rows, const RowOptions& options, std::vector<std::string>& notes) {
    if (const auto unset = unsetFullFlags(rows, options)) {
        throw Refusal(0, *unset + "; give --all-full to take every fill-up as full, or --as-marked to keep them as they are");
    }
    if (!options.allFull) return;
    int partials = 0;
    for (ImportRow& row : rows) {
        if (row.kind != RowKind::Partial) continue;
        row.kind = RowKind::Full;
        ++partials;
    }
    if (partials > 0) notes.push_back("Taken as full (--all-full): " + std::to_string(partials) + " fill-ups marked partial");
}

// A new logbook's units missing and full-tank flags that look unset are told in one
// refusal, with the options that complete the command; each alone keeps its own.
void refuseUnitsAndFlagsMissing(const ImportData& data, const ImportRequest& request) {
    const auto units = missingUnits(request.units, data.stated);
    const auto flags = unsetFullFlags(data.rows, request.rows);
    if (!units || !flags) return;
    throw Refusal(0, "the export states no " + units->named + ", and " + *flags + "; complete the command with --units " +
                         units->line + " --all-full to take every fill-up as full (or --as-marked in place of --all-full "
                         "to keep the flags as they are)");
}

// An import that would write no entry is no success: it is refused, saying whether the
// export held no row or --skip-bad-rows left out every one.
void refuseWhenNothingUsable(std::size_t usable, const std::vector<std::string>& skipped) {
    if (usable > 0) return;
    if (skipped.empty()) throw Refusal(0, "the export holds no fill-up or cost; nothing is written");
    const std::string rows = std::to_string(skipped.size()) + (skipped.size() == 1 ? " row" : " rows");
    throw Refusal(0, "--skip-bad-rows left out every row (" + rows + " could not be read, the first " + skipped.front() +
                         "); nothing is written");
}

}  // namespace

namespace {

// The rows made ready; for a new logbook, all it lacks of units and flags told at once.
RowOptions prepareRowsFor(ImportData& data, const ImportRequest& request, bool newLogbook) {
    pickCar(data, request.read.car);
    if (newLogbook) refuseUnitsAndFlagsMissing(data, request);
    checkFullFlags(data.rows, request.rows, data.notes);
    RowOptions options = request.rows;
    options.asWritten = options.asWritten || data.asWritten;
    return options;
}

}  // namespace

RowOptions prepareRows(ImportData& data, const ImportRequest& request) { return prepareRowsFor(data, request, false); }

// Starts with one piece and adds one per comma, so three commas are required even when pieces are
// left empty. ",EUR,,Diesel" sets currency and fuel only; the other two fall back to what the
// export states.
Units parseUnits(const std::string& text) {
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == ',') pieces.emplace_back();
        else pieces.back() += c;
    }
    if (pieces.size() != 4) throw Refusal(0, "--units takes DISTANCE,CURRENCY,VOLUME,FUEL");
    const auto piece = [&](std::size_t i) { return pieces[i].empty() ? std::nullopt : std::optional(pieces[i]); };
    return {piece(0), piece(1), piece(2), piece(3)};
}

std::map<std::string, std::string> parseColumns(const std::string& text) {
    std::map<std::string, std::string> columns;
    std::size_t start = 0;
    // The <= lets an empty last piece be seen, so "a=b," and an empty text are refused. For
    // "date=Day,volume=L" the ends are 8 and 17; start then becomes 18, past the size of 17, and
    // the loop stops.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string pair = text.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == pair.size()) {
            throw Refusal(0, "--columns takes ROLE=COLUMN pairs, not \"" + pair + "\"");
        }
        // The split is at the first "=", so a column name may contain more of them. A role given
        // twice keeps the last column.
        columns[pair.substr(0, equals)] = pair.substr(equals + 1);
        start = end + 1;
    }
    return columns;
}

namespace {

char oneCharacter(const std::string& option, const std::string& value) {
    // Backslash and t typed as two characters stand for a tab. Otherwise the size is counted in
    // bytes, so a letter outside ASCII in UTF-8 is refused.
    if (value == "\\t") return '\t';
    if (value.size() != 1) throw Refusal(0, option + " takes one character");
    return value[0];
}

}  // namespace

ImportRequest parseImportArguments(const std::vector<std::string>& args) {
    ImportRequest request;
    bool outputGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw Refusal(0, arg + " needs a value (try --help)");
            return args[++i];
        };
        if (arg == "--output") {
            request.output = value();
            outputGiven = true;
        } else if (arg == "--append") {
            request.append = true;
        } else if (arg == "--skip-bad-rows") {
            request.read.skipBadRows = true;
        } else if (arg == "--car") {
            request.read.car = value();
        } else if (arg == "--keep-duplicates") {
            request.rows.keepDuplicates = true;
        } else if (arg == "--all-full") {
            request.rows.allFull = true;
        } else if (arg == "--as-marked") {
            request.rows.asMarked = true;
        } else if (arg == "--as-written") {
            request.rows.readingsAsWritten = true;
        } else if (arg == "--units") {
            request.units = parseUnits(value());
        } else if (arg == "--date-format") {
            const std::string pattern = value();
            request.read.dateOrder = parseDateFormat(pattern);
            if (!request.read.dateOrder) throw Refusal(0, "--date-format: \"" + pattern + "\" has no order of d, M and y");
        } else if (arg == "--decimal") {
            const char decimal = oneCharacter(arg, value());
            if (decimal != '.' && decimal != ',') throw Refusal(0, "--decimal takes . or ,");
            request.read.decimal = decimal;
        } else if (arg == "--delimiter") {
            request.read.delimiter = oneCharacter(arg, value());
        } else if (arg == "--columns") {
            request.read.columns = parseColumns(value());
        } else if (arg == "--no-header") {
            request.read.noHeader = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw Refusal(0, "unknown option " + arg + " (try --help)");
        } else if (request.format.empty()) {
            request.format = arg;
        } else {
            request.exports.emplace_back(arg);
        }
    }
    if (request.format.empty() || request.exports.empty()) throw Refusal(0, "give a format and an export (try --help)");
    if (!outputGiven) throw Refusal(0, "give the logbook to write with --output (try --help)");
    if (request.rows.allFull && request.rows.asMarked) throw Refusal(0, "--all-full and --as-marked exclude each other");
    request.read.fuel = request.units.fuel;
    request.read.volume = request.units.volume;
    request.read.currency = request.units.currency;
    return request;
}

namespace {

// Every export read by the format's reader. The rows hold nothing of the exports' texts,
// which are let go as soon as they are read: a large export is not held beside its entries.
ImportData readExports(FormatReader reader, const ImportRequest& request, const ReadOptions& read) {
    std::vector<ExportFile> files;
    for (const auto& path : request.exports) files.push_back({path.filename().string(), readWhole(path)});
    return reader(files, read);
}

// Money cells that wrote their currency: a new logbook whose currency neither --units nor
// the export states takes theirs, and the summary says which it was, unless the export
// stated it itself.
void takeCurrency(ImportData& data, bool exists) {
    if (data.money.read.empty() || data.stated.currency) return;
    if (!exists) data.stated.currency = data.money.read;
    data.notes.push_back("Money read in " + data.money.read);
}

// The first and last date of the entries; none without entries.
std::optional<std::pair<Date, Date>> datesOf(const std::deque<NewEntry>& entries) {
    if (entries.empty()) return std::nullopt;
    Date first = entries.front().date;
    Date last = first;
    for (const NewEntry& e : entries) {
        first = std::min(first, e.date);
        last = std::max(last, e.date);
    }
    return std::make_pair(first, last);
}

// One more entry of the category, in first-seen order.
void count(std::vector<std::pair<std::u16string, int>>& perCategory, const std::u16string& category) {
    auto counted = std::find_if(perCategory.begin(), perCategory.end(), [&](const auto& c) { return c.first == category; });
    if (counted == perCategory.end()) {
        perCategory.emplace_back(category, 0);
        counted = perCategory.end() - 1;
    }
    counted->second += 1;
}

}  // namespace

ImportResult runImport(const ImportRequest& request) {
    const FormatReader reader = formatReader(request.format);
    if (reader == nullptr) throw Refusal(0, "no format \"" + request.format + "\" (try --help)");
    const bool exists = host_logbook::somethingAt(request.output);
    if (exists && !request.append) {
        throw Refusal(0, host_logbook::shownName(request.output) + " exists; give --append to add to it");
    }
    auto state = std::make_unique<LogbookState>();
    // From the load to the save no other writer may change the logbook. A new one is locked
    // only once its exports are read: a refused import leaves nothing where it was to be.
    ReadOptions read = request.read;
    if (exists) {
        state->writerLock = host_logbook::lockHostLogbook(request.output, u"odovo-import");
        host_logbook::LogbookShape shape;
        host_logbook::loadHostLogbook(request.output, *state, {}, &shape);
        shape.refuseUnlessLogbook(request.output);
        host_logbook::requireHeaderLine(request.output, *state);
        // Money written with a currency is held to the logbook's.
        if (!read.currency) read.currency = ce::toUtf8(state->header.currency.view());
        if (!read.volume) read.volume = ce::toUtf8(state->header.volumeUnit.view());
    }
    ImportData data = readExports(reader, request, read);
    const RowOptions rowOptions = prepareRowsFor(data, request, !exists);
    refuseWhenNothingUsable(data.rows.size(), data.skipped);
    takeCurrency(data, exists);
    if (!exists) state->writerLock = host_logbook::lockHostLogbook(request.output, u"odovo-import");
    std::set<std::string> present;
    if (exists) {
        checkSameUnits(state->header, request.units, data.stated);
        for (const LogEntry* e = state->logbook.head; e != nullptr; e = e->next) present.insert(host_logbook::entryLineOf(*e));
    } else {
        setHeader(state->header, resolveUnits(request.units, data.stated));
    }

    EntrySummary summary;
    std::deque<NewEntry> entries =
        buildEntries(std::move(data.rows), data.texts, std::u16string(state->header.trackedCategory.view()), summary,
                     request.read.skipBadRows ? &data.skipped : nullptr, rowOptions);
    refuseWhenNothingUsable(entries.size(), data.skipped);
    ImportResult result{request.output, exists, {}, 0, std::move(summary), std::move(data.skipped),
                        std::move(data.notes), datesOf(entries), {}, {}, {}, {}};
    std::vector<std::unique_ptr<LogEntry>> added;
    // Each entry lets go of its room once it is in the logbook.
    for (; !entries.empty(); entries.pop_front()) {
        const NewEntry& e = entries.front();
        checkStorable(e);
        if (exists) {
            auto entry = std::make_unique<LogEntry>();
            entry->data() = entryData(e);
            if (!present.insert(host_logbook::entryLineOf(*entry)).second) {
                ++result.duplicates;
                continue;
            }
            added.push_back(std::move(entry));
        } else {
            // A new logbook's entries come from its blocks, one allocation for many.
            LogEntry* entry = state->logbook.allocateEntry();
            if (entry == nullptr) throw Refusal(0, "not enough memory for the entries");
            entry->data() = entryData(e);
            state->logbook.appendAllocated(entry);
        }
        count(result.perCategory, e.category);
    }
    result.tracked = state->header.trackedCategory.view();
    result.trackedUnit = state->header.volumeUnit.view();
    result.energies = std::move(data.energies);
    // A new logbook's entries are appended in order already; the insert would only walk them.
    if (!added.empty()) state->logbook.insertAllByOdometer(std::move(added));
    host_logbook::saveHostLogbook(request.output, *state);
    if (!exists) result.unitsHint = unitsHint(state->header);
    return result;
}

namespace {

// The energies written, the tracked one first; none told when the tracked is the only one,
// as in a logbook of one fuel.
std::string energiesLine(const ImportResult& result) {
    std::string others;
    std::set<std::string> told;
    for (const std::string& energy : result.energies) {
        const std::u16string category = ce::fromUtf8(energy);
        const bool written = std::any_of(result.perCategory.begin(), result.perCategory.end(),
                                         [&](const auto& c) { return c.first == category; });
        if (written && told.insert(energy).second) others += ", " + energy;
    }
    if (others.empty()) return "";
    return "Energies written: " + ce::toUtf8(result.tracked) + " (the tracked fuel, in " + ce::toUtf8(result.trackedUnit) +
           ")" + others + "\n";
}

}  // namespace

std::string importSummary(const ImportResult& result) {
    int written = 0;
    for (const auto& c : result.perCategory) written += c.second;
    std::string out = "Wrote " + std::to_string(written) + (written == 1 ? " entry" : " entries") + " to " +
                      result.output.string() + (result.appended ? " (appended)" : "") + "\n";
    for (const auto& [category, count] : result.perCategory) {
        out += "  " + ce::toUtf8(category) + ": " + std::to_string(count) + "\n";
    }
    out += result.unitsHint;
    if (result.appended) out += "Already in the logbook, left out: " + std::to_string(result.duplicates) + "\n";
    const EntrySummary& summary = result.entries;
    out += "Partial fill-ups carried into the next full one: " + std::to_string(summary.partialsCarried);
    out += summary.partialsCarried > 0 ? " (Odovo measures each such stretch from the last full tank)\n" : "\n";
    for (const RowPlace& partial : summary.trailingPartials) {
        out += "  " + partial.text() + ": a partial fill-up with no full one after it, kept as \"" +
               ce::toUtf8(kTrailingPartialCategory) + "\"\n";
    }
    if (!summary.copiesLeftOut.empty()) {
        out += "Fill-ups saved twice, left out: " + std::to_string(summary.copiesLeftOut.size()) +
               " (--keep-duplicates keeps them)\n";
        for (const RowPlace& copy : summary.copiesLeftOut) out += "  " + copy.text() + "\n";
    }
    if (!summary.emptyCostsLeftOut.empty()) {
        out += "Costs of 0 with no reading, dated before any known one, left out: " +
               std::to_string(summary.emptyCostsLeftOut.size()) + "\n";
        for (const RowPlace& cost : summary.emptyCostsLeftOut) out += "  " + cost.text() + "\n";
    }
    for (const auto& [odometer, places] : summary.addedAtOneReading) {
        out += "Fill-ups at one reading " + readingText(odometer) + ", added into one entry:";
        for (std::size_t i = 0; i < places.size(); ++i) out += (i == 0 ? " " : ", ") + places[i].text();
        out += "\n";
    }
    if (!summary.readingsMended.empty()) {
        out += "Readings mended by the export's trips: " + std::to_string(summary.readingsMended.size()) +
               " (--as-written keeps them as written)\n";
        for (const ReadingMend& mend : summary.readingsMended) {
            char trip[64];
            std::snprintf(trip, sizeof trip, "%.10g", mend.trip);
            out += "  " + mend.place.text() + ": reading " + readingText(mend.written) + " taken as " + readingText(mend.taken) +
                   " (the previous reading " + readingText(mend.previous) + " plus the trip " + trip + ")\n";
        }
    }
    out += "Missed fill-ups: " + std::to_string(summary.readingsAfterMissed.size());
    if (!summary.readingsAfterMissed.empty()) {
        out += "; unknown are the intervals ending at";
        for (const std::int32_t odometer : summary.readingsAfterMissed) out += " " + readingText(odometer);
    }
    out += "\nRows skipped: " + std::to_string(result.skipped.size()) + "\n";
    for (const std::string& skipped : result.skipped) out += "  " + skipped + "\n";
    for (const std::string& note : result.notes) out += note + "\n";
    out += energiesLine(result);
    if (result.dates) out += "Dates: " + isoDate(result.dates->first) + " to " + isoDate(result.dates->second) + "\n";
    out += "See the result with: odovo-report " + result.output.string() + "\n";
    return out;
}

}  // namespace odovo::import
