// What an importer reads out of an export: rows in the export's own terms, before they
// become logbook entries.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "import/dates.h"

namespace odovo::import {

enum class RowKind { Full, Partial, Cost };

// The app's own economy of the interval ending at a fill-up, as printed in the export.
struct AppEconomy {
    double value = 0.0;
    int decimals = 0;
    bool perHundred = true;  // volume per 100 distance; otherwise distance per volume (mpg)
};

struct ImportRow {
    std::int64_t line = 0;
    std::string file;  // the export's name, for messages
    std::string car;   // the car the row belongs to, where the export holds several
    Date date;
    std::optional<double> odometer;  // none: a cost takes the last known reading
    std::optional<double> trip;      // distance since the previous fill-up, where the export has it
    double volume = 0.0;
    double price = 0.0;  // the total, in currency
    std::string category;  // UTF-8; empty for the tracked fuel
    RowKind kind = RowKind::Full;
    bool missedBefore = false;  // a fill-up before this one was not recorded
    std::optional<AppEconomy> economy;
};

// The header texts; each is what the export states, or what --units gives.
struct Units {
    std::optional<std::string> distance;
    std::optional<std::string> currency;
    std::optional<std::string> volume;
    std::optional<std::string> fuel;
};

struct ImportData {
    std::vector<ImportRow> rows;
    Units stated;
    std::vector<std::string> skipped;  // "line N: reason", with --skip-bad-rows
    std::vector<std::string> notes;    // what the reader made of the export, for the summary
    std::string file;                  // the export being read, whose name its rows carry
    // The rows are a logbook's own entries (odovo-report --csv): each comes back as it was,
    // in its order, rather than sorted and combined as another app's rows are.
    bool asWritten = false;
};

struct ReadOptions {
    std::optional<DateOrder> dateOrder;  // --date-format
    std::optional<char> decimal;         // --decimal
    std::optional<char> delimiter;       // --delimiter
    std::map<std::string, std::string> columns;  // --columns, for the generic table
    bool skipBadRows = false;
    std::optional<std::string> fuel;  // the tracked category --units names
    std::optional<std::string> car;   // --car, of an export that holds several
};

// What runImport does with the rows, whatever the format.
struct RowOptions {
    bool allFull = false;         // --all-full: the export's full-tank flags are not set
    bool asMarked = false;        // --as-marked: keep them, however many are partial
    bool keepDuplicates = false;  // --keep-duplicates: keep fill-ups saved twice
    bool asWritten = false;       // every row one entry, as a logbook's own export holds them
};

}  // namespace odovo::import
