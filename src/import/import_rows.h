// What an importer reads out of an export: rows in the export's own terms, before they
// become logbook entries.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "import/dates.h"
#include "import/row_texts.h"

namespace odovo::import {

enum class RowKind : std::uint8_t { Full, Partial, Cost };

// The app's own economy of the interval ending at a fill-up, as printed in the export.
struct AppEconomy {
    double value = 0.0;
    int decimals = 0;
    bool perHundred = true;  // volume per 100 distance; otherwise distance per volume (mpg)
};

inline constexpr double kNoEconomy = std::numeric_limits<double>::quiet_NaN();

// A number a row may lack, in the room of the number alone: none is a NaN, which no
// export's number reads as.
class MaybeNumber {
public:
    MaybeNumber() = default;
    MaybeNumber(double value) : value_(value) {}
    MaybeNumber(std::nullopt_t) {}
    MaybeNumber(const std::optional<double>& value) : value_(value.value_or(kNone)) {}
    bool has_value() const { return !std::isnan(value_); }
    explicit operator bool() const { return has_value(); }
    double operator*() const { return value_; }

private:
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    double value_ = kNone;
};

// One row, small and without an allocation of its own: an export's hundred thousand rows
// are held at once. Its texts are numbers in the reading's RowTexts.
struct ImportRow {
    std::int32_t line = 0;  // a text under 2 GiB, as the CSV reader takes, has fewer lines
    Date date;
    MaybeNumber odometer;  // none: a cost takes the last known reading
    MaybeNumber trip;      // distance since the previous fill-up, where the export has it
    double volume = 0.0;
    double price = 0.0;  // the total, in currency
    double economyValue = kNoEconomy;  // the app's economy (economyOf)
    TextId file = kNoText;      // the export's name, for messages
    TextId car = kNoText;       // the car the row belongs to, where the export holds several
    TextId category = kNoText;  // UTF-8; none for the tracked fuel
    RowKind kind = RowKind::Full;
    bool missedBefore = false;  // a fill-up before this one was not recorded
    bool economyPerHundred = false;
    std::int8_t economyDecimals = 0;
};

// The app's economy of a row or an entry, which hold it in three members of their own so
// that it takes a number's room: none when economyValue is NaN.
template <typename Holder>
std::optional<AppEconomy> economyOf(const Holder& holder) {
    if (std::isnan(holder.economyValue)) return std::nullopt;
    return AppEconomy{holder.economyValue, holder.economyDecimals, holder.economyPerHundred};
}
template <typename Holder>
void setEconomy(Holder& holder, const std::optional<AppEconomy>& economy) {
    holder.economyValue = economy ? economy->value : kNoEconomy;
    // Beyond 100 digits the rounding is finer than a double tells apart.
    holder.economyDecimals = static_cast<std::int8_t>(economy ? std::clamp(economy->decimals, 0, 100) : 0);
    holder.economyPerHundred = economy && economy->perHundred;
}

// The header texts; each is what the export states, or what --units gives.
struct Units {
    std::optional<std::string> distance;
    std::optional<std::string> currency;
    std::optional<std::string> volume;
    std::optional<std::string> fuel;
};

// What an import's money cells are written in, held to one currency: the logbook's, else
// the one the export states, else the first a cell writes.
struct MoneyCurrency {
    std::optional<std::string> expected;
    bool expectedIsLogbooks = false;  // else the export's own
    std::string read;                 // the first currency a cell wrote, or empty
    std::int64_t line = 0;            // where
};

struct ImportData {
    std::vector<ImportRow> rows;
    RowTexts texts;  // what the rows' texts are
    Units stated;
    std::vector<std::string> skipped;  // "line N: reason", with --skip-bad-rows
    std::vector<std::string> notes;    // what the reader made of the export, for the summary
    std::vector<std::string> energies;  // categories the reader named as energies of their own ("petrol(l)")
    std::string file;                  // the export being read, whose name its rows carry
    // The rows are a logbook's own entries (odovo-report --csv): each comes back as it was,
    // in its order, rather than sorted and combined as another app's rows are.
    bool asWritten = false;
    MoneyCurrency money;
};

struct ReadOptions {
    std::optional<DateOrder> dateOrder;  // --date-format
    std::optional<char> decimal;         // --decimal
    std::optional<char> delimiter;       // --delimiter
    std::map<std::string, std::string> columns;  // --columns, for the generic table
    bool noHeader = false;  // --no-header: the table's first line is data, its columns named by position
    bool skipBadRows = false;
    std::optional<std::string> fuel;  // the tracked category --units names
    std::optional<std::string> volume;  // the logbook's unit: --units, or the logbook appended to
    std::optional<std::string> currency;  // the logbook's: --units, or the logbook appended to
    std::optional<std::string> car;   // --car, of an export that holds several
};

// What runImport does with the rows, whatever the format.
struct RowOptions {
    bool allFull = false;         // --all-full: the export's full-tank flags are not set
    bool asMarked = false;        // --as-marked: keep them, however many are partial
    bool keepDuplicates = false;  // --keep-duplicates: keep fill-ups saved twice
    bool asWritten = false;       // every row one entry, as a logbook's own export holds them
    bool readingsAsWritten = false;  // --as-written: no reading mended by a trip nor refused by its date
};

}  // namespace odovo::import
