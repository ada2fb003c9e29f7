// One run of odovo-import: the exports read by their format, the rows made entries, and
// the logbook written, new or appended to, with the logbook's atomic save.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "import/entries.h"
#include "import/import_rows.h"

namespace odovo::import {

struct ImportRequest {
    std::string format;
    std::vector<std::filesystem::path> exports;
    std::filesystem::path output;
    Units units;  // --units; what is missing comes from the export
    bool append = false;
    ReadOptions read;
    RowOptions rows;
};

// What one run wrote, for importSummary to tell.
struct ImportResult {
    std::filesystem::path output;
    bool appended = false;  // to an existing logbook
    std::vector<std::pair<std::u16string, int>> perCategory;  // entries written, in first-seen order
    int duplicates = 0;     // entries the logbook already held, left out
    EntrySummary entries;
    std::vector<std::string> skipped;  // rows --skip-bad-rows left out, as listed
    std::vector<std::string> notes;    // what the reader made of the export
    std::optional<std::pair<Date, Date>> dates;  // first and last date written; none without entries
    std::string unitsHint;  // for a new logbook whose currency the device cannot show whole
    std::u16string tracked;            // the tracked fuel, an energy in the header's unit
    std::u16string trackedUnit;
    std::vector<std::string> energies;  // the other energies the reader named, written or not
};

// Writes the logbook and returns what it wrote. Throws Refusal, and then writes nothing,
// when an export or a row cannot be read, the units are unknown, or the output exists
// without --append.
ImportResult runImport(const ImportRequest& request);

// What runImport does with the rows a reader gave before they become entries: the car
// picked, the full-tank flags checked. Returns how buildEntries is to take them.
RowOptions prepareRows(ImportData& data, const ImportRequest& request);

// The summary of a run for a person, as odovo-import prints it.
std::string importSummary(const ImportResult& result);

// The command line after the program's name (--help aside); throws Refusal for wrong use.
ImportRequest parseImportArguments(const std::vector<std::string>& args);

// "DISTANCE,CURRENCY,VOLUME,FUEL"; an empty piece is left to the export.
Units parseUnits(const std::string& text);
// "date=Datum,odometer=Km,..."
std::map<std::string, std::string> parseColumns(const std::string& text);

}  // namespace odovo::import
