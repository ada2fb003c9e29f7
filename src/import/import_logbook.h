// One run of odovo-import: the exports read by their format, the rows made entries, and
// the logbook written, new or appended to, with the logbook's atomic save.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "import/import_rows.h"

namespace odovo::import {

struct ImportRequest {
    std::string format;
    std::vector<std::filesystem::path> exports;
    std::filesystem::path output;
    Units units;  // --units; what is missing comes from the export
    bool append = false;
    ReadOptions read;
};

// Returns the summary for a person. Throws Refusal, and then writes nothing, when an export
// or a row cannot be read, the units are unknown, or the output exists without --append.
std::string runImport(const ImportRequest& request);

// The command line after the program's name (--help aside); throws Refusal for wrong use.
ImportRequest parseImportArguments(const std::vector<std::string>& args);

// "DISTANCE,CURRENCY,VOLUME,FUEL"; an empty piece is left to the export.
Units parseUnits(const std::string& text);
// "date=Datum,odometer=Km,..."
std::map<std::string, std::string> parseColumns(const std::string& text);

}  // namespace odovo::import
