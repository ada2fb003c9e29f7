// The export formats odovo-import reads, one reader per format. Each reads every file it
// is given and returns the rows in the export's own order.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "import/import_rows.h"

namespace odovo::import {

struct ExportFile {
    std::string name;  // for messages
    std::string text;
};

ImportData readFuelly(const std::vector<ExportFile>& files, const ReadOptions& options);
ImportData readAcar(const std::vector<ExportFile>& files, const ReadOptions& options);
ImportData readSpritmonitor(const std::vector<ExportFile>& files, const ReadOptions& options);
ImportData readFuelio(const std::vector<ExportFile>& files, const ReadOptions& options);
ImportData readLubelogger(const std::vector<ExportFile>& files, const ReadOptions& options);
ImportData readDrivvo(const std::vector<ExportFile>& files, const ReadOptions& options);
ImportData readCarReport(const std::vector<ExportFile>& files, const ReadOptions& options);
ImportData readFillUp(const std::vector<ExportFile>& files, const ReadOptions& options);
ImportData readRoadTrip(const std::vector<ExportFile>& files, const ReadOptions& options);
ImportData readTable(const std::vector<ExportFile>& files, const ReadOptions& options);

using FormatReader = ImportData (*)(const std::vector<ExportFile>&, const ReadOptions&);

// A format as the command line names it, its reader, and its line in the help.
struct ImportFormat {
    std::string_view name;
    FormatReader read;
    std::string_view help;
};

// Every format, in the order the help lists them: a new format is one more row here.
std::span<const ImportFormat> importFormats();

// The reader of a format by its name on the command line; null for an unknown name.
FormatReader formatReader(std::string_view name);

// The help's list of formats, one line each.
std::string formatsHelp();

}  // namespace odovo::import
