/*
 * Ties each format's name to its reader and help line in one constant table. The lookup by name
 * and the help text both walk that table, so they cannot disagree about which formats exist.
 */
#include "import/formats.h"

#include <array>

namespace odovo::import {

namespace {

// Names must differ, as formatReader takes the first match.
constexpr std::array kFormats = {
    ImportFormat{"fuelly", readFuelly, "Fuelly: fuelups.csv, and services.csv"},
    ImportFormat{"acar", readAcar, "aCar"},
    ImportFormat{"spritmonitor", readSpritmonitor, "Spritmonitor"},
    ImportFormat{"fuelio", readFuelio, "Fuelio: vehicle-N-sync.csv"},
    ImportFormat{"lubelogger", readLubelogger, "LubeLogger"},
    ImportFormat{"drivvo", readDrivvo, "Drivvo"},
    ImportFormat{"carreport", readCarReport, "Car Report: refueling.csv, other_cost.csv and the tables beside them"},
    ImportFormat{"fillup", readFillUp, "FillUp: its CSV file of one vehicle"},
    ImportFormat{"roadtrip", readRoadTrip, "Road Trip: its CSV export of one vehicle"},
    ImportFormat{"csv", readTable, "odovo-report --csv, or any table with --columns"},
};

}  // namespace

std::span<const ImportFormat> importFormats() { return kFormats; }

// The match is exact, case included; check for null before calling the result.
FormatReader formatReader(std::string_view name) {
    for (const ImportFormat& format : kFormats) {
        if (format.name == name) return format.read;
    }
    return nullptr;
}

std::string formatsHelp() {
    std::string text;
    for (const ImportFormat& format : kFormats) {
        std::string name(format.name);
        // Pads to 14 columns, but would cut a longer name; "spritmonitor", with 12 letters, leaves
        // two spaces.
        name.resize(14, ' ');
        text += "  " + name + std::string(format.help) + "\n";
    }
    return text;
}

}  // namespace odovo::import
