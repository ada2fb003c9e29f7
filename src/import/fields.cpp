/*
 * Turns the text cells of an export's records into numbers, money, readings, flags and whole rows,
 * or throws a Refusal that carries the record's line. The optional readers return nothing for a
 * blank cell, and the need readers build on them and refuse it. Money goes through a MoneyCurrency
 * that the caller keeps from row to row, so each amount is checked against the currency read
 * before it. Costs and fill-ups have their own row builders, and a price can come from a total, a
 * price per unit or both.
 */
#include "import/fields.h"

#include <cmath>
#include <cstdio>

#include "import/columns.h"
#include "import/currency.h"
#include "import/flags.h"

namespace odovo::import {

// Blank and unreadable are kept apart: a cell of spaces gives nullopt, while text that is no
// number is refused. The whole Number is returned because checkTotal needs its count of decimals
// as well as its value.
std::optional<Number> optionalNumber(std::string_view cell, char decimal, std::int64_t line,
                                     std::string_view what) {
    cell = trimSpace(cell);
    if (cell.empty()) return std::nullopt;
    const auto number = readNumber(cell, decimal);
    if (!number) {
        throw Refusal(line, "the " + std::string(what) + " " + quotedCell(cell) + " is not a number");
    }
    return number;
}

double needNumber(std::string_view cell, char decimal, std::int64_t line, std::string_view what) {
    const auto number = optionalNumber(cell, decimal, line, what);
    if (!number) throw Refusal(line, "no " + std::string(what));
    return number->value;
}

namespace {

// An amount without a currency agrees with anything and leaves money as it was. Both checks throw
// before money is changed, so a refused amount never sets the currency that later rows are held
// to.
void checkCurrency(const std::string& currency, std::string_view cell, std::int64_t line, std::string_view what,
                   MoneyCurrency& money) {
    if (currency.empty()) return;
    const std::string said = "the " + std::string(what) + " " + quotedCell(cell) + " is in " + currency;
    if (money.expected && !sameCurrency(currency, *money.expected)) {
        throw Refusal(line, said + ", the " + (money.expectedIsLogbooks ? "logbook's" : "export's") + " currency is " +
                                *money.expected);
    }
    if (!money.read.empty() && !sameCurrency(currency, money.read)) {
        throw Refusal(line, said + ", the money on line " + std::to_string(money.line) + " in " + money.read);
    }
    // "$" then "USD": the dollars are those, and "C$" no longer agrees.
    if (money.read.empty() || narrower(currency, money.read)) {
        money.read = currency;
        // Moves together with money.read, so that a later refusal points to the line that set the
        // currency it quotes.
        money.line = line;
    }
}

}  // namespace

std::optional<Number> optionalMoney(std::string_view cell, char decimal, std::int64_t line, std::string_view what,
                                    MoneyCurrency& money) {
    cell = trimSpace(cell);
    if (cell.empty()) return std::nullopt;
    const auto amount = readAmount(cell, decimal);
    if (!amount) throw Refusal(line, "the " + std::string(what) + " " + quotedCell(cell) + " is not a number");
    checkCurrency(amount->currency, cell, line, what, money);
    return amount->number;
}

double needMoney(std::string_view cell, char decimal, std::int64_t line, std::string_view what, MoneyCurrency& money) {
    const auto number = optionalMoney(cell, decimal, line, what, money);
    if (!number) throw Refusal(line, "no " + std::string(what));
    return number->value;
}

// A reading of 0 counts as none: "0" and a blank cell both give nullopt, "-5" is refused and
// "12.5" gives 12.5.
std::optional<double> optionalReading(std::string_view cell, char decimal, std::int64_t line) {
    const auto reading = optionalNumber(cell, decimal, line, "odometer");
    if (reading && reading->value < 0) throw Refusal(line, "the reading " + quotedCell(cell) + " is negative");
    if (reading && reading->value > 0) return reading->value;
    return std::nullopt;
}

bool readFlag(std::string_view cell, std::int64_t line, std::string_view what) {
    if (const auto word = flagWord(cell)) return *word;
    throw Refusal(line, "the " + std::string(what) + " " + quotedCell(cell) + " is neither yes nor no");
}

CsvTable tableRecords(const ExportFile& file, const ReadOptions& options, char delimiter, bool backslashEscapes) {
    CsvTable table = readCsv(file.text, CsvOptions{options.delimiter.value_or(delimiter), false, backslashEscapes});
    if (table.records.empty()) throw Refusal(0, "empty");
    return table;
}

ImportRow costRow(const CsvRecord& record, const CostColumns& columns, DateOrder order, char decimal,
                  ImportData& data) {
    ImportRow row;
    row.line = static_cast<std::int32_t>(record.line);
    row.kind = RowKind::Cost;
    row.date = readDate(cellOf(record, columns.date), order, record.line);
    row.odometer = optionalReading(cellOf(record, columns.odometer), decimal, record.line);
    row.price = needMoney(cellOf(record, columns.price), decimal, record.line, "cost", data.money);
    row.category = data.texts.add(cellOf(record, columns.category));
    return row;
}

ImportRow fillRow(const CsvRecord& record, const FillColumns& columns, DateOrder order, char decimal,
                  MoneyCurrency& money) {
    ImportRow row;
    row.line = static_cast<std::int32_t>(record.line);
    row.date = readDate(cellOf(record, columns.date), order, record.line);
    // Unlike a cost's reading, a blank one is refused here and a 0 stays a reading.
    row.odometer = needNumber(cellOf(record, columns.odometer), decimal, record.line, "odometer");
    row.volume = needNumber(cellOf(record, columns.volume), decimal, record.line, "volume");
    row.price = needMoney(cellOf(record, columns.price), decimal, record.line, "price", money);
    return row;
}

void checkTotal(double total, const Number& perUnit, double volume, std::int64_t line) {
    const double computed = perUnit.value * volume;
    // Half a unit of the price's last digit over the whole volume, half a cent, and half a
    // thousandth of the volume at the price per unit.
    const double tolerance = 0.5 * std::pow(10.0, -perUnit.decimals) * volume + 0.005 + perUnit.value * 0.0005;
    if (std::fabs(computed - total) > tolerance) {
        char text[160];
        // A huge value can print over 300 digits with %.2f; snprintf then cuts the message to fit
        // the buffer.
        std::snprintf(text, sizeof text,
                      "the total %.2f does not match the price per unit times the volume (%.2f)",
                      total, computed);
        throw Refusal(line, text);
    }
}

// A stated total wins, and the price per unit then only checks it. The product is returned
// unrounded, as 60.35883 for 1.459 times 41.37; buildEntries rounds to cents later.
double priceOf(const std::optional<Number>& total, const std::optional<Number>& perUnit, double volume,
               std::int64_t line) {
    if (total) {
        if (perUnit) checkTotal(total->value, *perUnit, volume, line);
        return total->value;
    }
    if (perUnit) return perUnit->value * volume;
    throw Refusal(line, "no price");
}

}  // namespace odovo::import
