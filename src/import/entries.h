// Rows into logbook entries: partial fill-ups carried into the next full one, missed
// fill-ups noted, costs given a reading, texts made writable, and the order of the logbook.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <deque>
#include <utility>
#include <vector>

#include "import/import_rows.h"

namespace odovo::import {

// Held at once for every row, as the rows are: its members lie so as to leave no gap.
struct NewEntry {
    std::int32_t line = 0;  // of the row that closed it
    Date date;
    std::int32_t odometer = 0;
    bool fill = false;
    bool missedBefore = false;
    bool economyPerHundred = false;
    std::int8_t economyDecimals = 0;
    double price = 0.0;  // rounded to cents
    double volume = 0.0;
    double economyValue = kNoEconomy;  // the app's economy of the interval (economyOf)
    std::u16string category;  // writable in the logbook's code page
};

// A row of the export named for a person: "fuelups.csv line 5".
struct RowPlace {
    std::string file;
    std::int64_t line = 0;
    double price = 0.0;  // rounded to cents
    std::string text() const;
    auto operator<=>(const RowPlace& other) const { return std::tie(file, line) <=> std::tie(other.file, other.line); }
    bool operator==(const RowPlace& other) const { return file == other.file && line == other.line; }
};

// A reading taken as the previous fill-up's plus the export's trip, not as written.
struct ReadingMend {
    RowPlace place;
    std::int32_t written = 0;
    std::int32_t taken = 0;
    std::int32_t previous = 0;
    double trip = 0.0;
};

struct EntrySummary {
    std::int32_t partialsCarried = 0;
    std::vector<RowPlace> copiesLeftOut;  // fill-ups saved twice; kept with --keep-duplicates
    std::vector<std::pair<std::int32_t, std::vector<RowPlace>>> addedAtOneReading;  // two pumps at one stop
    std::vector<std::int32_t> readingsAfterMissed;
    std::vector<RowPlace> trailingPartials;  // partials with no full fill-up after them, in file order
    std::vector<RowPlace> emptyCostsLeftOut;  // costs of 0 with no reading known by their date (reminders)
    std::vector<ReadingMend> readingsMended;  // by the export's trips; kept as written with --as-written
};

// The category of partial fill-ups that no full fill-up follows: kept, but not as fuel.
inline constexpr char16_t kTrailingPartialCategory[] = u"partial";

// Sorted by reading, then by date. texts: what the rows' texts are. fuel is the tracked
// category. A row that cannot become an entry refuses the import, or with skipped given is
// left out and listed there. Rows asWritten (a logbook's own, ImportData::asWritten) stay in
// their order, one entry each. A deque, which lets its front go as the entries are taken
// (into a logbook, say): they are not held whole beside what is made of them.
std::deque<NewEntry> buildEntries(std::vector<ImportRow> rows, const RowTexts& texts, const std::u16string& fuel,
                                   EntrySummary& summary, std::vector<std::string>* skipped = nullptr,
                                   const RowOptions& rowOptions = {});

// A text for the logbook: valid UTF-8, held by code page 1252, the file's delimiters
// (semicolon, comma, tab, space) replaced by "_", at most maxCharacters long. Refuses
// with the line otherwise (line 0: the units given or stated).
std::u16string logbookText(const std::string& utf8, std::size_t maxCharacters, std::int64_t line,
                           const std::string& what);

// A reading as the logbook writes it, zero-padded to six digits: 021690.
std::string readingText(std::int64_t reading);

}  // namespace odovo::import
