#include "import/entries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "import/fields.h"
#include "import/numbers.h"
#include "import/reading_mends.h"
#include "import/refusal.h"
#include "logbook/field_text.h"
#include "platform/text/codepage.h"
#include "platform/text/utf8.h"

namespace odovo::import {

std::u16string logbookText(const std::string& utf8, std::size_t maxCharacters, std::int64_t line,
                           const std::string& what) {
    const auto text = ce::fromUtf8Strict(utf8);
    if (!text) throw Refusal(line, "the " + what + " is not UTF-8");
    std::u16string out;
    for (const char16_t c : *text) {
        // A line end would split the logbook's line; other control characters have no place either.
        if (c < u' ' && c != u'\t') {
            throw Refusal(line, "the " + what + " " + quotedCell(utf8) + " holds a line end or a control character");
        }
        const char16_t one[] = {c, u'\0'};
        // "?" is how the code page writes what it cannot hold.
        if (c != u'?' && ce::fromCodePage(ce::toCodePage(one)) != std::u16string_view(one, 1)) {
            throw Refusal(line, "the " + what + " " + quotedCell(utf8) + " holds a character that code page 1252 cannot hold");
        }
        out += isFieldDelimiter(c) ? u'_' : c;
    }
    if (out.size() > maxCharacters) {
        throw Refusal(line, "the " + what + " " + quotedCell(utf8) + " is longer than " +
                                std::to_string(maxCharacters) + " characters");
    }
    return out;
}

namespace {

// A number as a refusal shows it; made only for a refusal, as every row is checked.
std::string shown(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::int32_t wholeReading(double odometer, std::int64_t line) {
    const double rounded = std::round(odometer);
    if (rounded < 0) throw Refusal(line, "the reading " + shown(odometer) + " is negative");
    if (rounded > 2147483647.0) throw Refusal(line, "the reading " + shown(odometer) + " is out of range");
    return static_cast<std::int32_t>(rounded);
}

// The logbook holds an amount as a float and writes it with two decimals: a negative one
// is no cost or fill-up, and one beyond a float's finite range would be written as "inf".
void checkAmount(double value, std::int64_t line, const char* what) {
    if (value < 0) throw Refusal(line, std::string("a negative ") + what + " (" + shown(value) + ")");
    if (!std::isfinite(static_cast<float>(value))) {
        throw Refusal(line, std::string("the ") + what + " " + shown(value) + " is beyond what the logbook can hold (3.4e38)");
    }
}

bool byReadingThenDate(const NewEntry& a, const NewEntry& b) {
    if (a.odometer != b.odometer) return a.odometer < b.odometer;
    return a.date < b.date;
}

// The rows' categories as the logbook writes them, each converted and checked once however
// many rows name it; a category refused is refused again, on each row's own line.
class CategoryTexts {
public:
    explicit CategoryTexts(const RowTexts& texts) : texts_(texts), known_(texts.size()) {}

    const std::u16string& of(TextId category, std::int64_t line) { return of(category, texts_[category], line); }
    // The text named, kept under the number given (kNoText for a name of no row's).
    const std::u16string& of(TextId category, const std::string& name, std::int64_t line) {
        Known& known = category == kNoText ? fixed_[name] : known_[category];
        if (!known.done) {
            known.done = true;
            try {
                known.text = logbookText(name, 39, line, "category");
            } catch (const Refusal& refusal) {
                known.refused = refusal.reason();
            }
        }
        if (!known.refused.empty()) throw Refusal(line, known.refused);
        return known.text;
    }

private:
    struct Known {
        bool done = false;
        std::u16string text;
        std::string refused;
    };
    const RowTexts& texts_;
    std::vector<Known> known_;
    std::map<std::string, Known> fixed_;
};

NewEntry entryOf(const ImportRow& row, std::int32_t odometer, const std::u16string& category) {
    NewEntry e;
    e.line = row.line;
    e.date = row.date;
    e.odometer = odometer;
    e.price = roundToCents(row.price);
    e.volume = row.volume;
    e.category = category;
    setEconomy(e, economyOf(row));
    e.missedBefore = row.missedBefore;
    return e;
}

RowPlace placeOf(const ImportRow& row, const RowTexts& texts) {
    return {texts[row.file], row.line, roundToCents(row.price)};
}

bool sameFillUp(const ImportRow& a, const ImportRow& b) {
    return a.date == b.date && *a.odometer == *b.odometer && a.volume == b.volume &&
           roundToCents(a.price) == roundToCents(b.price) && a.kind == b.kind && a.category == b.category;
}

// A fill-up saved twice is the same in date, reading, volume, price and kind (the copy may
// lack the app's economy, which the one kept then takes). fills are sorted by reading.
void leaveOutCopies(std::vector<ImportRow>& fills, const RowTexts& texts, EntrySummary& summary) {
    // The rows kept move up in place, fills[0, kept).
    std::size_t kept = 0;
    for (std::size_t i = 0; i < fills.size(); ++i) {
        const ImportRow& row = fills[i];
        // Only the kept fill-ups at the same reading, the last ones, can be its original:
        // the search stops at the first other reading, or each row would walk all before it.
        ImportRow* original = nullptr;
        for (std::size_t k = kept; k > 0 && *fills[k - 1].odometer == *row.odometer; --k) {
            if (sameFillUp(fills[k - 1], row)) {
                original = &fills[k - 1];
                break;
            }
        }
        if (original == nullptr) {
            fills[kept++] = row;
            continue;
        }
        if (!economyOf(*original)) setEconomy(*original, economyOf(row));
        summary.copiesLeftOut.push_back(placeOf(row, texts));
    }
    fills.resize(kept);
}

// Fill-ups of one fuel at one reading (two pumps at one stop) are one entry holding both.
void addAtOneReading(std::vector<ImportRow>& fills, const RowTexts& texts, EntrySummary& summary) {
    // The entries so far are fills[0, out); the row at i joins the last of them or follows it.
    std::size_t out = 0;
    for (std::size_t i = 0; i < fills.size(); ++i) {
        const ImportRow& row = fills[i];
        ImportRow* last = out == 0 ? nullptr : &fills[out - 1];
        if (last == nullptr || std::round(*last->odometer) != std::round(*row.odometer) || last->category != row.category) {
            fills[out++] = row;
            continue;
        }
        const auto odometer = static_cast<std::int32_t>(std::round(*row.odometer));
        if (summary.addedAtOneReading.empty() || summary.addedAtOneReading.back().first != odometer) {
            summary.addedAtOneReading.push_back({odometer, {placeOf(*last, texts)}});
        }
        summary.addedAtOneReading.back().second.push_back(placeOf(row, texts));
        last->volume += row.volume;
        last->price = roundToCents(last->price) + roundToCents(row.price);
        last->date = std::max(last->date, row.date);
        last->line = row.line;
        if (row.kind == RowKind::Full) last->kind = RowKind::Full;
        last->missedBefore = last->missedBefore || row.missedBefore;
        if (economyOf(row)) setEconomy(*last, economyOf(row));
    }
    fills.resize(out);
}

// In a stable order by reading, then by date. Exports newest first are the other way round
// already, each row before one of a lower reading or date: for them the order is turned.
void sortByReadingThenDate(std::vector<ImportRow>& fills) {
    const auto before = [](const ImportRow& a, const ImportRow& b) {
        if (*a.odometer != *b.odometer) return *a.odometer < *b.odometer;
        return a.date < b.date;
    };
    // Strictly after each next one: no two rows are equal, whose order turning would swap.
    const auto descending = std::adjacent_find(fills.begin(), fills.end(),
                                               [&](const ImportRow& a, const ImportRow& b) { return !before(b, a); });
    if (descending == fills.end()) {
        std::reverse(fills.begin(), fills.end());
    } else {
        std::stable_sort(fills.begin(), fills.end(), before);
    }
}

// A fill-up recorded with its trip alone lies that far beyond the one before it, in time.
void fillReadingsFromTrips(std::vector<ImportRow>& rows) {
    // Most exports give every fill-up its reading: then there is nothing to order.
    if (std::none_of(rows.begin(), rows.end(), [](const ImportRow& row) {
            return row.kind != RowKind::Cost && !row.odometer && row.trip;
        })) {
        return;
    }
    std::vector<ImportRow*> fills;
    for (ImportRow& row : rows) {
        if (row.kind != RowKind::Cost) fills.push_back(&row);
    }
    std::stable_sort(fills.begin(), fills.end(), [](const ImportRow* a, const ImportRow* b) { return a->date < b->date; });
    MaybeNumber previous;
    for (ImportRow* row : fills) {
        if (!row->odometer && row->trip && previous) row->odometer = *previous + *row->trip;
        if (row->odometer) previous = row->odometer;
    }
}

// Fill-ups whose reading puts them among other years refuse the import, or are left out.
void leaveOutOfDateOrder(std::vector<ImportRow>& fills, const RowTexts& texts, const auto& attempt) {
    const auto refused = readingsOutOfDateOrder(fills, texts);
    if (refused.empty()) return;
    std::vector<bool> out(fills.size(), false);
    for (const auto& item : refused) {
        const std::size_t index = item.first;
        attempt(texts[fills[index].file], [&] { throw item.second; });
        out[index] = true;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < fills.size(); ++i) {
        if (!out[i]) fills[kept++] = fills[i];
    }
    fills.resize(kept);
}

// What can be refused of a row alone, before any row is combined with another.
void checkRow(const ImportRow& row, CategoryTexts& categories) {
    if (row.kind != RowKind::Cost && !row.odometer) throw Refusal(row.line, "a fill-up without a reading");
    if (row.odometer) wholeReading(*row.odometer, row.line);
    checkAmount(row.volume, row.line, "volume");
    checkAmount(roundToCents(row.price), row.line, "price");
    if (row.category != kNoText) categories.of(row.category, row.line);
}

// A logbook's own rows: each becomes its entry again, in the logbook's order, a cost
// without a category keeping none.
std::deque<NewEntry> entriesAsWritten(const std::vector<ImportRow>& rows, const RowTexts& texts,
                                       CategoryTexts& categories, const std::u16string& fuel, const auto& attempt) {
    std::deque<NewEntry> entries;
    for (const ImportRow& row : rows) {
        attempt(texts[row.file], [&] {
            checkRow(row, categories);
            const bool fill = row.kind != RowKind::Cost;
            NewEntry e = entryOf(row, wholeReading(*row.odometer, row.line),
                                 fill ? fuel : categories.of(row.category, row.line));
            e.fill = fill;
            entries.push_back(std::move(e));
        });
    }
    return entries;
}

// Checks each row and parts them: the fill-ups move up in place in rows, the costs, fewer,
// are returned.
std::vector<ImportRow> splitRows(std::vector<ImportRow>& rows, const RowTexts& texts, CategoryTexts& categories,
                                 const auto& attempt) {
    std::vector<ImportRow> costs;
    std::size_t fillCount = 0;
    for (const ImportRow& row : rows) {
        attempt(texts[row.file], [&] {
            checkRow(row, categories);
            if (row.kind == RowKind::Cost) costs.push_back(row);
            else rows[fillCount++] = row;
        });
    }
    rows.resize(fillCount);
    return costs;
}

// The fill-ups mended, in the order of their readings, and combined, as the options say.
void arrangeFills(std::vector<ImportRow>& fills, const RowTexts& texts, EntrySummary& summary,
                  const RowOptions& rowOptions, const auto& attempt) {
    // Before the sort by reading, which would put a mistyped reading among other years.
    if (!rowOptions.readingsAsWritten) {
        mendReadingsByTrips(fills, texts, summary.readingsMended);
        leaveOutOfDateOrder(fills, texts, attempt);
    }
    sortByReadingThenDate(fills);
    if (!rowOptions.keepDuplicates) leaveOutCopies(fills, texts, summary);
    addAtOneReading(fills, texts, summary);
}

// Partial fill-ups that no full one follows: kept, each as its own entry, but not as fuel.
void keepTrailingPartials(const std::vector<const ImportRow*>& pending, const RowTexts& texts,
                          std::deque<NewEntry>& entries, EntrySummary& summary) {
    for (const ImportRow* partial : pending) {
        entries.push_back(entryOf(*partial, wholeReading(*partial->odometer, partial->line), kTrailingPartialCategory));
        summary.trailingPartials.push_back(placeOf(*partial, texts));
    }
    std::sort(summary.trailingPartials.begin(), summary.trailingPartials.end());
}

// The fill-ups as entries, in their order: partial fill-ups wait for the next full one,
// which then holds the whole stretch; those that no full one follows come last, apart.
std::deque<NewEntry> carryPartials(const std::vector<ImportRow>& fills, const RowTexts& texts,
                                   CategoryTexts& categories, const std::u16string& fuel, EntrySummary& summary) {
    std::deque<NewEntry> entries;
    std::vector<const ImportRow*> pending;
    for (const ImportRow& row : fills) {
        const std::int32_t odometer = wholeReading(*row.odometer, row.line);
        if (row.kind == RowKind::Partial) {
            pending.push_back(&row);
            continue;
        }
        NewEntry e = entryOf(row, odometer, row.category == kNoText ? fuel : categories.of(row.category, row.line));
        e.fill = true;
        // Each fill-up's total in cents, as the app shows it, then their sum.
        double price = roundToCents(row.price);
        for (const ImportRow* partial : pending) {
            e.volume += partial->volume;
            price += roundToCents(partial->price);
            e.missedBefore = e.missedBefore || partial->missedBefore;
            summary.partialsCarried += 1;
        }
        e.price = roundToCents(price);
        pending.clear();
        // The first fill-up ends no interval, so nothing before it can be missing.
        if (entries.empty()) {
            e.missedBefore = false;
        }
        if (e.missedBefore) summary.readingsAfterMissed.push_back(e.odometer);
        entries.push_back(std::move(e));
    }
    keepTrailingPartials(pending, texts, entries, summary);
    return entries;
}

NewEntry costEntryOf(const ImportRow& row, std::int32_t odometer, CategoryTexts& categories) {
    if (row.category == kNoText) return entryOf(row, odometer, categories.of(kNoText, "other", row.line));
    return entryOf(row, odometer, categories.of(row.category, row.line));
}

// By date, the reading of every entry that has one: the last before a cost without one is
// the cost's reading.
std::vector<std::pair<Date, std::int32_t>> readingsByDate(const std::deque<NewEntry>& fills,
                                                          const std::vector<NewEntry>& costEntries) {
    std::vector<std::pair<Date, std::int32_t>> known;
    for (const NewEntry& e : fills) known.emplace_back(e.date, e.odometer);
    for (const NewEntry& e : costEntries) known.emplace_back(e.date, e.odometer);
    std::stable_sort(known.begin(), known.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return known;
}

// The costs without a reading, appended to costEntries at the last reading known by their
// date; a cost before every known reading is refused, or left out when nothing was paid.
void placeCostsWithoutReading(const std::vector<ImportRow>& costs,
                              const std::vector<std::pair<Date, std::int32_t>>& known, const RowTexts& texts,
                              CategoryTexts& categories, EntrySummary& summary, const auto& attempt,
                              std::vector<NewEntry>& costEntries) {
    for (const ImportRow& row : costs) {
        if (row.odometer) continue;
        attempt(texts[row.file], [&] {
            const auto after = std::upper_bound(known.begin(), known.end(), row.date,
                                                [](const Date& d, const auto& k) { return d < k.first; });
            if (after == known.begin()) {
                // Nothing paid and nowhere to place it: an app's reminder kept as a cost.
                if (roundToCents(row.price) == 0) {
                    summary.emptyCostsLeftOut.push_back(placeOf(row, texts));
                    return;
                }
                throw Refusal(row.line, "a cost without a reading, and no reading is known before its date");
            }
            costEntries.push_back(costEntryOf(row, (after - 1)->second, categories));
        });
    }
}

// The costs as entries: first those with a reading, then those without one, each of which
// takes the last reading known by its date, of a fill-up's or of a cost's.
std::vector<NewEntry> placeCosts(const std::vector<ImportRow>& costs, const std::deque<NewEntry>& fills,
                                 const RowTexts& texts, CategoryTexts& categories, EntrySummary& summary,
                                 const auto& attempt) {
    std::vector<NewEntry> costEntries;
    for (const ImportRow& row : costs) {
        if (row.odometer) costEntries.push_back(costEntryOf(row, wholeReading(*row.odometer, row.line), categories));
    }
    // Most exports have no cost without a reading.
    if (std::none_of(costs.begin(), costs.end(), [](const ImportRow& row) { return !row.odometer; })) {
        return costEntries;
    }
    placeCostsWithoutReading(costs, readingsByDate(fills, costEntries), texts, categories, summary, attempt,
                             costEntries);
    return costEntries;
}

// The logbook's order, by reading, then by date; entries equal in both keep their order.
void sortEntries(std::deque<NewEntry>& entries) {
    // Without costs or trailing partials the fill-ups are in order already.
    if (!std::is_sorted(entries.begin(), entries.end(), byReadingThenDate)) {
        std::stable_sort(entries.begin(), entries.end(), byReadingThenDate);
    }
}

}  // namespace

std::string RowPlace::text() const {
    return (file.empty() ? std::string() : file + " ") + "line " + std::to_string(line);
}

std::deque<NewEntry> buildEntries(std::vector<ImportRow> rows, const RowTexts& texts, const std::u16string& fuel,
                                   EntrySummary& summary, std::vector<std::string>* skipped,
                                   const RowOptions& rowOptions) {
    // A row refused here is skipped and listed like one the reader refused, when asked to.
    const auto attempt = [skipped](const std::string& file, auto&& step) {
        try {
            step();
        } catch (const Refusal& refusal) {
            if (refusal.line() == 0) throw;
            const std::string where = file.empty() ? std::string() : file + ": ";
            if (skipped == nullptr) throw Refusal(where + rowRefusal(refusal).what());
            skipped->push_back(where + refusal.what());
        }
    };
    CategoryTexts categories(texts);
    if (rowOptions.asWritten) return entriesAsWritten(rows, texts, categories, fuel, attempt);
    fillReadingsFromTrips(rows);
    const std::vector<ImportRow> costs = splitRows(rows, texts, categories, attempt);
    std::vector<ImportRow>& fills = rows;
    arrangeFills(fills, texts, summary, rowOptions, attempt);
    std::deque<NewEntry> entries = carryPartials(fills, texts, categories, fuel, summary);
    for (NewEntry& e : placeCosts(costs, entries, texts, categories, summary, attempt)) entries.push_back(std::move(e));
    sortEntries(entries);
    return entries;
}

std::string readingText(std::int64_t reading) {
    char text[32];
    std::snprintf(text, sizeof text, "%06lld", static_cast<long long>(reading));
    return text;
}

}  // namespace odovo::import
