// Every import fixture in the other shapes its app, or the person keeping it, may write:
// other line ends, a byte-order mark or none, every cell quoted or none, trailing empty
// columns, the columns in another order, readings grouped or not, money with its currency,
// the app's economy with its unit, the headers in the app's other language. Each variant
// must give the same logbook, or the same refusal on the same line, as the fixture itself,
// and the app's own economy must agree with it. A new variant is one row of kVariants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "economy_agreement.h"
#include "export_text.h"
#include "import/import_logbook.h"
#include "import/refusal.h"
#include "import_cases.h"
#include "logbook_test_support.h"

namespace odovo::import::testing {
namespace {

// What a format's export looks like to the variants.
struct FormatShape {
    std::string format;
    ExportDialect dialect;
    bool byHeader = true;  // its columns are found by their names, in any order
    std::vector<std::string> money;    // the columns of money, by their names as nameKey makes them
    std::vector<std::string> grouped;  // the readings, where the app groups their thousands
    char decimal = '.';
    std::vector<std::string> unitCells;  // the columns whose cells the app may write with their unit
    // The headers in the app's other language: each pair one header's two names.
    std::vector<std::pair<std::string, std::string>> otherLanguage;
};

const std::vector<std::pair<std::string, std::string>> kSpritmonitorEnglish = {
    {"Datum", "Date"}, {"Km-Stand", "Odometer"}, {"Teil-Km", "Trip"}, {"Spritmenge", "Quantity"},
    {"Kosten", "Total price"}, {"W\xC3\xA4hrung", "Currency"}, {"Tankart", "Type"}, {"Reifen", "Tires"},
    {"Strecke", "Routes"}, {"Fahrweise", "Driving style"}, {"Verbrauch", "Consumption"}, {"Bemerkung", "Note"},
    {"Bewertung", "Rating"}, {"Tankstelle", "Gas station"}};
const std::vector<std::pair<std::string, std::string>> kFuelioItalian = {
    {"Name", "Nome"}, {"Odo (km)", "Odometro (km)"}, {"Fuel (litres)", "Carburante (litres)"}, {"Full", "Pieno"},
    {"Price (optional)", "Prezzo (opzionale)"}, {"Missed", "Mancato"}, {"TankNumber", "NumeroSerbatoio"},
    {"VolumePrice", "PrezzoVolume"}, {"CostTitle", "Titolo"}, {"Odo", "Odometro"}, {"Cost", "Costo"},
    {"isIncome", "Entrata"}};

const std::vector<FormatShape> kShapes = {
    {"fuelly", {',', true, false}, true, {"price", "cost"}, {}, '.', {}, {}},
    {"acar", {}, true, {"priceperunit", "totalcost"}, {"odometerreading"}, '.', {}, {}},
    {"spritmonitor", {';', false, true}, true, {"kosten", "totalprice"}, {"kmstand", "odometer"}, ',', {},
     kSpritmonitorEnglish},
    // Fuelio fixes the order of its Log's columns, and names some by their unit alone.
    {"fuelio", {}, false, {"price", "volumeprice", "cost"}, {}, '.', {}, kFuelioItalian},
    {"lubelogger", {}, true, {"cost"}, {}, '.', {}, {}},
    // Drivvo writes its economy with the unit and the phone's decimal mark: "8,16 L/100km".
    {"drivvo", {}, true, {"priceperunit", "totalcost", "value"}, {}, '.', {"fuelefficiency"}, {}},
    {"carreport", {}, true, {"price"}, {}, '.', {}, {}},
    // FillUp's file has no header: its columns are known by their place.
    {"fillup", {}, false, {}, {}, '.', {}, {}},
    {"csv", {}, true, {"betrag", "price", "total"}, {}, '.', {}, {}},
    // Road Trip states its delimiter and decimal mark on a first line of its own.
    {"roadtrip", {',', false, false, true}, true, {"priceperunit", "totalprice", "cost"}, {}, '.', {}, {}},
};

// A header's name without its unit in parentheses, in lower case, letters and digits alone.
std::string nameKey(const std::string& name) {
    std::string key;
    int depth = 0;
    for (const char c : name) {
        if (c == '(') ++depth;
        else if (c == ')') depth = std::max(0, depth - 1);
        else if (depth == 0 && std::isalnum(static_cast<unsigned char>(c))) key += static_cast<char>(std::tolower(c));
    }
    return key;
}

// Changes every non-empty cell of the columns named, in every table, to what change makes
// of it and of the unit in its header's parentheses ("km/l" of "Fuel efficiency (km/l)").
template <typename Change>
void changeColumns(ExportText& text, const std::vector<std::string>& names, Change change) {
    for (const ExportTable& table : exportTables(text)) {
        const auto& header = text.records[table.header].cells;
        for (std::size_t column = 0; column < header.size(); ++column) {
            if (std::find(names.begin(), names.end(), nameKey(header[column].text)) == names.end()) continue;
            const std::string& name = header[column].text;
            const std::size_t open = name.find('(');
            const std::size_t close = name.find(')', open);
            const std::string unit =
                open == std::string::npos || close == std::string::npos ? "" : name.substr(open + 1, close - open - 1);
            for (std::size_t r = table.header + 1; r < table.end; ++r) {
                auto& cells = text.records[r].cells;
                if (column < cells.size() && !cells[column].text.empty()) cells[column].text = change(cells[column].text, unit);
            }
        }
    }
}

// Every header named in the pairs, in the other of its two names.
void translateHeaders(ExportText& text, const std::vector<std::pair<std::string, std::string>>& pairs) {
    for (const ExportTable& table : exportTables(text)) {
        for (ExportCell& cell : text.records[table.header].cells) {
            for (const auto& [one, other] : pairs) {
                if (cell.text == one || cell.text == other) {
                    cell.text = cell.text == one ? other : one;
                    break;
                }
            }
        }
    }
}

// The number of a money cell, without any currency before or after it.
std::string bareAmount(const std::string& cell) {
    const auto isNumber = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ',' || c == '-'; };
    std::size_t from = 0;
    std::size_t to = cell.size();
    while (from < to && !isNumber(cell[from])) ++from;
    while (to > from && !isNumber(cell[to - 1])) --to;
    return cell.substr(from, to - from);
}

// The readings' thousands grouped where they are not, and ungrouped where they are.
std::string toggledGrouping(const std::string& cell, char decimal) {
    const char group = decimal == ',' ? '.' : ',';
    if (cell.find(group) != std::string::npos) {
        std::string plain;
        for (const char c : cell) {
            if (c != group) plain += c;
        }
        return plain;
    }
    const std::size_t point = std::min(cell.find(decimal), cell.size());
    std::string whole = cell.substr(0, point);
    for (std::size_t at = whole.size(); at > 3; at -= 3) whole.insert(at - 3, 1, group);
    return whole + cell.substr(point);
}

FormatShape shapeOf(const ImportCase& c) {
    FormatShape shape;
    for (const FormatShape& s : kShapes) {
        if (s.format == c.format) shape = s;
    }
    const std::vector<fs::path> exports = c.exports();
    if (shape.dialect.firstLineVerbatim && !exports.empty()) {
        const std::string text = readFile(exports.front());
        const std::size_t quote = text.find('"');
        if (quote != std::string::npos && quote + 2 < text.size() && quote < text.find('\n')) {
            shape.dialect.delimiter = text[quote + 1];
            shape.decimal = text[quote + 2];
        }
    }
    const std::vector<std::string> args = c.args();
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--delimiter") shape.dialect.delimiter = args[i + 1] == "\\t" ? '\t' : args[i + 1][0];
    }
    return shape;
}

// The table's records, each as wide as the widest, the missing cells empty.
void padTable(ExportText& text, const ExportTable& table) {
    std::size_t width = 0;
    for (std::size_t r = table.header; r < table.end; ++r) width = std::max(width, text.records[r].cells.size());
    for (std::size_t r = table.header; r < table.end; ++r) text.records[r].cells.resize(width);
}

struct Variant {
    const char* name;
    bool (*applies)(const FormatShape&, const ImportCase&);
    // Changes the export's records; the line ends every record is written with.
    std::function<void(ExportText&, const FormatShape&, const ImportCase&)> change;
    std::vector<std::string> lineEnds;
};

bool always(const FormatShape&, const ImportCase&) { return true; }
bool readByHeader(const FormatShape& shape, const ImportCase& c) {
    const std::vector<std::string> args = c.args();
    return shape.byHeader && std::find(args.begin(), args.end(), "--no-header") == args.end();
}
bool writesUnitsInCells(const FormatShape& shape, const ImportCase&) { return !shape.unitCells.empty(); }
// The headers of some languages state the distance unit: the case must give it for the
// outcome to stay the same.
bool hasOtherLanguage(const FormatShape& shape, const ImportCase& c) {
    if (shape.otherLanguage.empty()) return false;
    const std::vector<std::string> args = c.args();
    const auto units = std::find(args.begin(), args.end(), "--units");
    return units != args.end() && units + 1 != args.end() && !units[1].empty() && units[1][0] != ',';
}
bool groupsReadings(const FormatShape& shape, const ImportCase&) { return !shape.grouped.empty(); }
// Money with its currency can be read only as the logbook's own.
bool writesMoney(const FormatShape& shape, const ImportCase& c) { return !shape.money.empty() && !c.refused(); }
void unchanged(ExportText&, const FormatShape&, const ImportCase&) {}

// The currency of the fixture's logbook, its header's third field.
std::string currencyOf(const ImportCase& c) {
    const std::string header = readFile(c.folder / "logbook.txt").substr(0, readFile(c.folder / "logbook.txt").find('\n'));
    std::vector<std::string> fields(1);
    for (const char ch : header) {
        if (ch == ',') fields.emplace_back();
        else fields.back() += ch;
    }
    // The logbook holds code page 1252; the export's cells are UTF-8.
    std::string utf8;
    for (const char ch : fields.size() > 2 ? fields[2] : "") {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == 0x80) utf8 += "\xE2\x82\xAC";
        else if (byte >= 0xA0) utf8 += {static_cast<char>(0xC0 | (byte >> 6)), static_cast<char>(0x80 | (byte & 0x3F))};
        else utf8 += ch;
    }
    return utf8;
}

const std::vector<Variant> kVariants = {
    {"lf", always, unchanged, {"\n"}},
    {"crlf", always, unchanged, {"\r\n"}},
    {"cr", always, unchanged, {"\r"}},
    {"mixed", always, unchanged, {"\r\n", "\n", "\r"}},
    {"space_after_delimiter", [](const FormatShape& shape, const ImportCase&) { return shape.dialect.spaceAfterDelimiter; },
     [](ExportText& t, const FormatShape& shape, const ImportCase&) {
         const std::string plain(1, shape.dialect.delimiter);
         t.separator = t.separator == plain ? plain + " " : plain;
     },
     {}},
    {"byte_order_mark", always, [](ExportText& t, const FormatShape&, const ImportCase&) { t.byteOrderMark = !t.byteOrderMark; }, {}},
    {"all_quoted", always,
     [](ExportText& t, const FormatShape&, const ImportCase&) {
         for (auto& r : t.records) {
             for (auto& c : r.cells) c.quoted = true;
         }
     },
     {}},
    {"none_quoted", always,
     [](ExportText& t, const FormatShape& shape, const ImportCase&) {
         for (auto& r : t.records) {
             for (auto& c : r.cells) {
                 if (c.after.empty() && safeUnquoted(c.text, shape.dialect)) c.quoted = false;
             }
         }
     },
     {}},
    {"trailing_empty_columns", always,
     [](ExportText& t, const FormatShape&, const ImportCase&) {
         for (auto& r : t.records) {
             if (!r.cells.empty()) r.cells.resize(r.cells.size() + 2);
         }
     },
     {}},
    {"columns_reversed", readByHeader,
     [](ExportText& t, const FormatShape&, const ImportCase&) {
         for (const ExportTable& table : exportTables(t)) {
             padTable(t, table);
             for (std::size_t r = table.header; r < table.end; ++r) {
                 std::reverse(t.records[r].cells.begin(), t.records[r].cells.end());
             }
         }
     },
     {}},
    {"readings_grouping_toggled", groupsReadings,
     [](ExportText& t, const FormatShape& shape, const ImportCase&) {
         changeColumns(t, shape.grouped, [&](const std::string& cell, const std::string&) { return toggledGrouping(cell, shape.decimal); });
     },
     {}},
    {"units_in_cells", writesUnitsInCells,
     [](ExportText& t, const FormatShape& shape, const ImportCase&) {
         changeColumns(t, shape.unitCells, [](const std::string& cell, const std::string& unit) { return cell + " " + unit; });
     },
     {}},
    {"units_in_cells_decimal_comma", writesUnitsInCells,
     [](ExportText& t, const FormatShape& shape, const ImportCase&) {
         changeColumns(t, shape.unitCells, [](std::string cell, const std::string& unit) {
             std::replace(cell.begin(), cell.end(), '.', ',');
             return cell + " " + unit;
         });
     },
     {}},
    {"headers_in_the_other_language", hasOtherLanguage,
     [](ExportText& t, const FormatShape& shape, const ImportCase&) { translateHeaders(t, shape.otherLanguage); }, {}},
    {"money_currency_before", writesMoney,
     [](ExportText& t, const FormatShape& shape, const ImportCase& c) {
         changeColumns(t, shape.money, [&](const std::string& cell, const std::string&) { return currencyOf(c) + " " + bareAmount(cell); });
     },
     {}},
    {"money_currency_after", writesMoney,
     [](ExportText& t, const FormatShape& shape, const ImportCase& c) {
         changeColumns(t, shape.money, [&](const std::string& cell, const std::string&) { return bareAmount(cell) + " " + currencyOf(c); });
     },
     {}},
};

struct VariantCase {
    ImportCase fixture;
    const Variant* variant;
    std::string name() const { return fixture.name() + "_" + variant->name; }
};
void PrintTo(const VariantCase& c, std::ostream* out) { *out << c.name(); }

std::vector<VariantCase> variantCases() {
    std::vector<VariantCase> cases;
    for (const bool refused : {false, true}) {
        for (const ImportCase& c : allCases(refused)) {
            for (const Variant& v : kVariants) {
                if (v.applies(shapeOf(c), c)) cases.push_back({c, &v});
            }
        }
    }
    return cases;
}

// With ODOVO_VARIANT_SEEDS naming a folder, every variant export is written there too, as a
// seed for the import's fuzzing (scripts/fuzz).
void keepAsSeed(const std::string& name, const std::string& bytes) {
    const char* folder = std::getenv("ODOVO_VARIANT_SEEDS");
    if (folder == nullptr || *folder == '\0') return;
    std::ofstream(fs::path(folder) / name, std::ios::binary) << bytes;
}

// The logbook written, or "refused: " and the refusal.
std::string outcome(const ImportRequest& request) {
    try {
        runImport(request);
        return readFile(request.output);
    } catch (const Refusal& refusal) {
        return std::string("refused: ") + refusal.what();
    }
}

class ImportVariant : public ::testing::TestWithParam<VariantCase> {
protected:
    void SetUp() override { odovo::testing::registerStrings(); }
    odovo::testing::TemporaryStore store;
};

TEST_P(ImportVariant, GivesTheFixturesLogbookOrRefusal) {
    const ImportCase& c = GetParam().fixture;
    const FormatShape shape = shapeOf(c);
    const Variant& variant = *GetParam().variant;
    std::vector<fs::path> exports;
    store.writeFile("variants", "");
    fs::remove(store.hostPath("variants"));
    fs::create_directory(store.hostPath("variants"));
    for (const fs::path& file : c.exports()) {
        ExportText text = parseExport(readFile(file), shape.dialect);
        variant.change(text, shape, c);
        const fs::path written = store.hostPath("variants") / file.filename();
        const std::string bytes = writeExport(text, shape.dialect, {variant.lineEnds});
        std::ofstream(written, std::ios::binary) << bytes;
        exports.push_back(written);
        keepAsSeed(GetParam().name() + "_" + file.filename().string(), bytes);
    }
    const std::string expected =
        c.refused() ? "refused: " + readFile(c.folder / "refused.txt") : readFile(c.folder / "logbook.txt");
    const ImportRequest request = c.request(store.hostPath("Odovo.txt"), exports);
    std::string actual = outcome(request);
    if (c.refused()) actual += "\n";
    // The refusal names the export by its path, which the variant's differs in.
    for (std::size_t at; (at = actual.find((store.hostPath("variants") / "").string())) != std::string::npos;) {
        actual.replace(at, (store.hostPath("variants") / "").string().size(), "");
    }
    EXPECT_EQ(actual, expected);
    // The app's own economy, as the variant writes it, still agrees with the logbook's.
    if (!c.refused() && actual == expected) expectEconomyAgreesWithTheApp(request);
}

INSTANTIATE_TEST_SUITE_P(Exports, ImportVariant, ::testing::ValuesIn(variantCases()),
                         [](const auto& info) { return info.param.name(); });

// The model itself: an export read and written again unchanged is the same bytes.
TEST(ExportText, ReadAndWrittenAgainIsTheSameBytes) {
    for (const ImportCase& c : allCases(false)) {
        for (const fs::path& file : c.exports()) {
            const std::string bytes = readFile(file);
            const FormatShape shape = shapeOf(c);
            EXPECT_EQ(writeExport(parseExport(bytes, shape.dialect), shape.dialect, {}), bytes) << file;
        }
    }
}

}  // namespace
}  // namespace odovo::import::testing
