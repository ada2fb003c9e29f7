// The shared pieces of the importers: the CSV reader, the number and money readers, the
// flags and the date order.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "import/csv_table.h"
#include "import/currency.h"
#include "import/dates.h"
#include "import/fields.h"
#include "import/flags.h"
#include "import/numbers.h"
#include "import/refusal.h"

namespace odovo::import {
namespace {

// One table and what both readers must make of it; `cells` and `lines` run in parallel, one entry
// for each record.
struct CsvCase {
    // Becomes the last part of the test's name through the lambda at the end of the instantiation,
    // so it has to be unique within the suite and made of letters, digits or underscores. The same
    // holds for `name` in the other case structs.
    const char* name;
    std::string text;
    // An empty brace list keeps the defaults, under which a comma separates the cells. The cases
    // that need more set the delimiter first and the two switches after it.
    CsvOptions options;
    std::vector<std::vector<std::string>> cells;
    // The line on which each record starts, counted from 1. It runs ahead of the record's index
    // once a blank line or a quoted line end has been passed.
    std::vector<std::int64_t> lines;
};

// The plain TEST cases further down that also say `CsvReading` share only the name, not this
// fixture. Parameterized tests are registered under their instantiation's prefix, as
// `Tables/CsvReading`, so the two kinds do not collide in one suite.
class CsvReading : public ::testing::TestWithParam<CsvCase> {};

// The whole table, and the cursor that reads one record at a time, each record's cells
// taken before the next is read.
TEST_P(CsvReading, GivesCellsAndStartingLines) {
    // Takes `auto&&` so that one body serves both the vector of records and the temporary cursor.
    // Nothing is captured, because `GetParam()` is static; `reader` only tells the two apart in a
    // failure message.
    const auto check = [](auto&& records, const char* reader) {
        std::vector<std::vector<std::string>> cells;
        std::vector<std::int64_t> lines;
        for (const CsvRecord& r : records) {
            cells.emplace_back();
            // Makes strings of the cells at once, so the comparison after the loop does not depend
            // on a record the cursor has already moved past.
            for (std::size_t i = 0; i < r.cells.size(); ++i) cells.back().emplace_back(r.cells[i]);
            lines.push_back(r.line);
        }
        EXPECT_EQ(cells, GetParam().cells) << reader;
        EXPECT_EQ(lines, GetParam().lines) << reader;
    };
    // The temporary result lives until the call returns, and the parameter's text outlives both
    // readers, so cells that are views stay valid while they are copied.
    check(readCsv(GetParam().text, GetParam().options).records, "table");
    check(CsvCursor(GetParam().text, GetParam().options), "cursor");
}

INSTANTIATE_TEST_SUITE_P(
    Tables, CsvReading,
    ::testing::Values(
        CsvCase{"Plain", "a,b\r\n1,2\n", {}, {{"a", "b"}, {"1", "2"}}, {1, 2}},
        CsvCase{"QuotedDelimiterQuoteAndLineEnd", "\"x,y\",\"say \"\"hi\"\"\",\"one\ntwo\"\nnext,row\n", {},
                {{"x,y", "say \"hi\"", "one\ntwo"}, {"next", "row"}}, {1, 3}},
        CsvCase{"EmptyCellsAndBlankLines", "a,,c\n\n,\n", {}, {{"a", "", "c"}, {"", ""}}, {1, 3}},
        CsvCase{"ByteOrderMarkAndNoLastLineEnd", "\xEF\xBB\xBF" "a;b\n1;2", {';'}, {{"a", "b"}, {"1", "2"}}, {1, 2}},
        CsvCase{"CommaAndSpace", "a, b, \"c, d\"\n", {',', true, false}, {{"a", "b", "c, d"}}, {1}},
        // Cells copied out of the text (text after a closing quote, a doubled quote) beside
        // cells that stay views of it, over several records.
        CsvCase{"CopiedAndViewedCells", "\"ab\"cd,\"x\"\"y\",z\n\"q\"\"\",w\nlast,\"\"\n", {},
                {{"abcd", "x\"y", "z"}, {"q\"", "w"}, {"last", ""}}, {1, 2, 3}},
        // CR LF, LF and a CR alone each end a line, mixed too, and count once in the lines,
        // also inside quotes, whose line ends stay the cell's own.
        CsvCase{"CarriageReturnsAlone", "a,b\r1,2\r\r3,4\r", {}, {{"a", "b"}, {"1", "2"}, {"3", "4"}}, {1, 2, 4}},
        CsvCase{"MixedLineEnds", "a,\"q\rr\r\ns\nt\"\r\n1,2\n\r3,4\r5,6", {},
                {{"a", "q\rr\r\ns\nt"}, {"1", "2"}, {"3", "4"}, {"5", "6"}}, {1, 5, 7, 8}},
        CsvCase{"BackslashQuote", "x;\"a \\\"b\\\" ; c\"\n", {';', false, true}, {{"x", "a \"b\" ; c"}}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Cells of every length up to past a window of 64 bytes, the delimiter and each line end at
// every place in them; among their bytes quotes, which only a cell's first makes quoted, and
// those that differ from a delimiter or line end by the high bit alone.
TEST(CsvReading, CellsOfEveryLengthEndWhereTheirDelimiterIs) {
    // 0xAC, 0x8A and 0x8D are the comma (0x2C), LF (0x0A) and CR (0x0D) with the high bit set. The
    // semicolon is ordinary text here, since the default delimiter is the comma.
    const std::string bytes = "ab\xAC\x8A\x8D;\"y";
    const char* const lineEnds[] = {"\n", "\r\n", "\r"};
    std::string text;
    std::vector<std::vector<std::string>> rows;
    for (std::size_t length = 0; length < 70; ++length) {
        // Zero, one or two short cells go in front, which moves the start of the tested cell by 0,
        // 2 or 5 bytes within its row.
        for (std::size_t before = 0; before < 3; ++before) {
            rows.emplace_back();
            for (std::size_t k = 0; k < before; ++k) rows.back().push_back(std::string(k + 1, 'z'));
            std::string cell;
            // Adding `length` to the index makes each length start at a different byte of the
            // eight and shifts the special bytes along the cell. At lengths 6, 14, 22 and so on
            // the first byte is the quote, which the next line replaces.
            for (std::size_t k = 0; k < length; ++k) cell += bytes[(k + length) % bytes.size()];
            if (!cell.empty() && cell[0] == '"') cell[0] = 'q';  // a quote only begins a quoted cell
            rows.back().push_back(cell);
            // Puts a delimiter behind the tested cell, and keeps the row of length 0 with nothing
            // before it from being a blank line, which would give no record and shift all later
            // rows.
            rows.back().push_back("end");
            for (std::size_t k = 0; k < rows.back().size(); ++k) text += (k == 0 ? "" : ",") + rows.back()[k];
            // Each length meets all three line ends as `before` goes from 0 to 2. No row starts
            // with LF, so a CR written alone is never joined with the next row's first byte into a
            // CR LF.
            text += lineEnds[(length + before) % 3];
        }
    }
    // Compares the cells only; the line numbers are left to the parameterized cases.
    const auto check = [&](auto&& records, const char* reader) {
        std::vector<std::vector<std::string>> cells;
        for (const CsvRecord& r : records) {
            cells.emplace_back();
            for (std::size_t i = 0; i < r.cells.size(); ++i) cells.back().emplace_back(r.cells[i]);
        }
        EXPECT_EQ(cells, rows) << reader;
    };
    check(readCsv(text, {}).records, "table");
    check(CsvCursor(text, {}), "cursor");
}

// Texts of every length around the blocks counted at once, all of the byte or one in seven.
TEST(CountBytes, CountsEveryOne) {
    // 4080 is 16 times 255, the largest sum sixteen one-byte counters can hold before one of them
    // wraps, so the lengths just below, at and above it matter, as do those around 16. Length 0
    // has to give 0.
    for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 4079u, 4080u, 4081u, 4096u, 70000u}) {
        // A text made of nothing but the byte counted drives a counter up as fast as it can go.
        EXPECT_EQ(countBytes(std::string(length, '\n'), '\n'), length) << length;
        std::string sparse(length, 'a');
        std::size_t expected = 0;
        // Marks the places 3, 10, 17 and so on. For length 17 these are 3 and 10, so two line ends
        // are expected and fifteen `a`.
        for (std::size_t i = 3; i < length; i += 7, ++expected) sparse[i] = '\n';
        EXPECT_EQ(countBytes(sparse, '\n'), expected) << length;
        EXPECT_EQ(countBytes(sparse, 'a'), length - expected) << length;
    }
}

TEST(CsvReading, UnclosedQuoteNamesItsLine) {
    for (const bool cursor : {false, true}) {
        try {
            // Declared outside the branch so that it outlives the cursor reading from it.
            const std::string text = "a\n\"open\nstill\n";
            if (cursor) {
                CsvCursor records(text, {});
                // The cursor reads one record for each call and gives null at the end, so it has
                // to be driven through the text to reach the open quote in the second record.
                while (records.next() != nullptr) {
                }
            } else {
                readCsv(text, {});
            }
            FAIL() << "not refused";
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.line(), 2);
        }
    }
}

// One text and the number expected of it; when `value` is empty the text must be refused and
// `decimals` is not looked at.
struct NumberCase {
    const char* name;
    const char* text;
    char decimal;
    std::optional<double> value;
    // How many digits stand behind the decimal mark as written, so `38.50` has 2 although its
    // value equals that of `38.5`, and `12.` has 0.
    int decimals;
};

class NumberReading : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberReading, ReadsOrRefuses) {
    const auto number = readNumber(GetParam().text, GetParam().decimal);
    // Ends the test when only one side has a value, so the dereference below never meets an empty
    // expectation.
    ASSERT_EQ(number.has_value(), GetParam().value.has_value());
    if (number) {
        // Allows a difference of a few units in the last place; exact bits are the business of
        // `IsFromCharsToTheBit`.
        EXPECT_DOUBLE_EQ(number->value, *GetParam().value);
        EXPECT_EQ(number->decimals, GetParam().decimals);
    }
}

// The separator that is not the decimal mark may only group digits by three: with a point as the
// mark, `106,421` is 106421, while `10,42` and `38,50` are refused and not read as 1042 or 3850. A
// mark may lack digits on one side, as in `12.` and `.5`.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberReading,
    ::testing::Values(NumberCase{"Point", "38.50", '.', 38.5, 2},
                      NumberCase{"Comma", "38,5", ',', 38.5, 1},
                      NumberCase{"PaddedWithTabs", "\t38.50 \t", '.', 38.5, 2},
                      NumberCase{"NoBreakSpace", "\xC2\xA0" "12", '.', 12, 0},
                      NumberCase{"CurrencyIsNoPlainNumber", "$3.969", '.', std::nullopt, 0},
                      NumberCase{"ThousandsComma", "106,421", '.', 106421, 0},
                      NumberCase{"ThousandsPoint", "1.234,56", ',', 1234.56, 2},
                      NumberCase{"Negative", "-2.5", '.', -2.5, 1},
                      NumberCase{"Plus", "+7", '.', 7, 0},
                      NumberCase{"TrailingPoint", "12.", '.', 12, 0},
                      NumberCase{"LeadingPoint", ".5", '.', 0.5, 1},
                      NumberCase{"GroupedWithFraction", "1,234.5", '.', 1234.5, 1},
                      NumberCase{"CommaWithoutFraction", "12,", ',', 12, 0},
                      NumberCase{"BadGroup", "10,42", '.', std::nullopt, 0},
                      NumberCase{"WrongSeparator", "38,50", '.', std::nullopt, 0},
                      NumberCase{"Letters", "1o.5", '.', std::nullopt, 0},
                      NumberCase{"TwoPoints", "1.2.3", '.', std::nullopt, 0},
                      NumberCase{"Empty", "", '.', std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Every number an export writes is the double from_chars reads of it, to the last bit:
// the totals and their cents depend on it. Lengths around the 53 bits and the powers of
// ten a double holds exactly, and digits whose rounding is close.
TEST(NumberReading, IsFromCharsToTheBit) {
    // 9007199254740992 is 2 to the 53rd; the integer after it lies halfway between two doubles and
    // goes to the even one, back to 9007199254740992. 4503599627370497.5 is such a tie too and
    // becomes 4503599627370498. The two long fractions have 22 and 23 decimals, on either side of
    // the largest power of ten a double holds exactly.
    std::vector<std::string> texts = {"0.1", "0.3", "2.675", "1.005", "9007199254740992", "9007199254740993",
                                      "9007199254740992.5", "1234567890123456789", "12345678901234567890",
                                      "0.1234567890123456789012", "0.12345678901234567890123",
                                      "3.0000000000000000000001", "0000000000000000000012.5", "4503599627370497.5"};
    // A spread of mantissas at every count of decimals, from a fixed sequence.
    std::uint64_t state = 88172645463325252u;
    for (int decimals = 1; decimals <= 23; ++decimals) {
        for (int k = 0; k < 200; ++k) {
            // A xorshift step: the state must never be zero, or it would stay zero. Unsigned
            // shifts simply drop the bits pushed out, so the sequence is the same on every run and
            // a failing text comes back.
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            // Dropping 0 to 39 low bits gives mantissas both wider and narrower than the 53 bits
            // of a double.
            std::string digits = std::to_string(state >> (k % 40));
            // Pads with zeros until one digit is left for the front of the point. With 5 decimals,
            // `123` gets 5 + 1 - 3 = 3 zeros and becomes `000123`, then `0.00123`. The condition
            // also keeps the unsigned subtraction from wrapping.
            if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
            digits.insert(digits.size() - decimals, ".");
            texts.push_back(digits);
        }
    }
    for (const std::string& text : texts) {
        double expected = 0.0;
        // `from_chars` knows only the point, whatever the locale, so the expectation for the comma
        // text is also taken from the point text.
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const auto number = readNumber(text, '.');
        ASSERT_TRUE(number.has_value()) << text;
        // Compares bit patterns, which lets no rounding difference through and would also tell 0.0
        // from -0.0, which compare equal as doubles.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(number->value), std::bit_cast<std::uint64_t>(expected)) << text;
        std::string comma = text;
        // Texts without a fraction stay as they are and must read the same under either decimal
        // mark.
        if (const auto point = comma.find('.'); point != std::string::npos) comma[point] = ',';
        const auto withComma = readNumber(comma, ',');
        ASSERT_TRUE(withComma.has_value()) << comma;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(withComma->value), std::bit_cast<std::uint64_t>(expected)) << comma;
    }
}

// As with `NumberCase`, an empty `value` means refused, and then the currency is not compared.
struct AmountCase {
    const char* name;
    const char* text;
    char decimal;
    std::optional<double> value;
    // The currency as the cell spells it, not turned into a code: the euro sign stays a sign and
    // `EUR` stays `EUR`. Empty when the cell writes none.
    const char* currency;
};

class AmountReading : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountReading, ReadsTheNumberAndItsCurrency) {
    const auto amount = readAmount(GetParam().text, GetParam().decimal);
    // Keeps the dereference of the expected value below from running on a case that should have
    // been refused.
    ASSERT_EQ(amount.has_value(), GetParam().value.has_value());
    if (amount) {
        EXPECT_DOUBLE_EQ(amount->number.value, *GetParam().value);
        EXPECT_EQ(amount->currency, GetParam().currency);
    }
}

// The escapes are UTF-8: E2 82 AC is the euro sign, C2 A0 the no-break space, C5 82 the last
// letter of the zloty sign. The minus counts on either side of the currency, so `-$3.50` and
// `$-3.50` are both -3.5. A word that is no currency, a currency on both sides and a sign without
// a number are refused, and the number itself follows the grouping rule of `readNumber`.
INSTANTIATE_TEST_SUITE_P(
    Amounts, AmountReading,
    ::testing::Values(AmountCase{"DollarSign", "$3.969", '.', 3.969, "$"},
                      AmountCase{"EuroBehind", "3,97 \xE2\x82\xAC", ',', 3.97, "\xE2\x82\xAC"},
                      AmountCase{"CodeInFront", "EUR 50.00", '.', 50, "EUR"},
                      AmountCase{"GroupedZloty", "1.234,56 z\xC5\x82", ',', 1234.56, "z\xC5\x82"},
                      AmountCase{"NegativeBeforeSign", "-$3.50", '.', -3.5, "$"},
                      AmountCase{"NegativeAfterSign", "$-3.50", '.', -3.5, "$"},
                      AmountCase{"NoBreakSpaceBetween", "50,00\xC2\xA0\xE2\x82\xAC", ',', 50, "\xE2\x82\xAC"},
                      AmountCase{"Plain", " 12.5", '.', 12.5, ""},
                      AmountCase{"LeadingPoint", "$.5", '.', 0.5, "$"},
                      AmountCase{"UnitIsNoCurrency", "12 liters", '.', std::nullopt, ""},
                      AmountCase{"CurrencyOnBothSides", "$5 \xE2\x82\xAC", '.', std::nullopt, ""},
                      AmountCase{"SignAlone", "\xE2\x82\xAC", '.', std::nullopt, ""},
                      AmountCase{"WrongSeparator", "50,00 \xE2\x82\xAC", '.', std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The relation is not transitive: `$` matches both CAD and USD, yet USD does not match CAD. Code
// that groups or looks up currencies by it cannot treat it as plain equality.
TEST(Currency, SpellingsOfOneCurrencyAreTheSame) {
    struct Pair {
        const char* a;
        const char* b;
        bool same;
    };
    for (const Pair& p : {Pair{"\xE2\x82\xAC", "EUR", true}, Pair{"eur", "EUR", true}, Pair{"$", "CAD", true},
                          Pair{"$", "USD", true}, Pair{"z\xC5\x82", "PLN", true}, Pair{"kr", "SEK", true},
                          Pair{"USD", "CAD", false}, Pair{"\xE2\x82\xAC", "$", false}, Pair{"US$", "C$", false},
                          Pair{"GBP", "\xE2\x82\xAC", false}}) {
        EXPECT_EQ(sameCurrency(p.a, p.b), p.same) << p.a << " and " << p.b;
    }
}

// Money cells are held to the logbook's currency when it is known, else to the first a
// cell writes; cells without a currency are the logbook's.
TEST(MoneyCells, ReadTheirCurrencyOrRefuseAnotherWithTheLine) {
    struct Step {
        const char* cell;
        // The whole message expected, which pins the line and the cell's spelling along with the
        // refusal itself.
        const char* refusal;  // empty: read
    };
    struct Case {
        // No value when the logbook's currency is not known, so that the cells have to settle it
        // among themselves.
        std::optional<std::string> logbooks;
        std::vector<Step> steps;
        // What `money.read` holds after the last step; empty when no cell that was read wrote a
        // currency.
        const char* read;
    };
    const Case cases[] = {
        {"\xE2\x82\xAC", {{"EUR 5.00", ""}, {"6.00 \xE2\x82\xAC", ""}, {"7", ""}}, "EUR"},
        {"EUR", {{"5.00", ""}, {"$5.00", "line 3: the total \"$5.00\" is in $, the logbook's currency is EUR"}}, ""},
        {std::nullopt,
         {{"$3.969", ""}, {"USD 4.000", ""}, {"$4.05", ""},
          {"C$4.10", "line 5: the total \"C$4.10\" is in C$, the money on line 3 in USD"}},
         "USD"},
    };
    for (const Case& c : cases) {
        // One object serves all steps of a case, since each cell is judged by what the earlier
        // ones left in it; a new case starts afresh.
        MoneyCurrency money;
        money.expected = c.logbooks;
        // Chooses the wording that calls the expected currency the logbook's. It is set even where
        // nothing is expected, and there the message names the money read earlier instead.
        money.expectedIsLogbooks = true;
        std::int64_t line = 2;
        for (const Step& step : c.steps) {
            try {
                optionalMoney(step.cell, '.', line, "total", money);
                // Reached only when the cell was read, so this fails for a step that should have
                // been refused. The handler covers the reverse: an unexpected refusal is compared
                // with the empty string and fails.
                EXPECT_STREQ(step.refusal, "") << step.cell;
            } catch (const Refusal& refusal) {
                EXPECT_STREQ(refusal.what(), step.refusal);
            }
            // Advances after a refusal as well, so the lines stay in step with the cells.
            ++line;
        }
        EXPECT_EQ(money.read, c.read);
    }
}

TEST(FlagWords, InTheLanguagesPeopleKeepTablesIn) {
    for (const char* yes : {"Y", "yes", "TRUE", "x", "ja", "\xE6\x98\xAF", "1", "s\xC3\xAD", "oui", " Y\t"}) {
        // Compared with `true` and not merely tested, because an optional that holds `false` also
        // counts as true in a condition.
        EXPECT_EQ(flagWord(yes), true) << yes;
    }
    for (const char* no : {"N", "no", "FALSE", "", "nein", "\xE5\x90\xA6", "0", "\t"}) {
        EXPECT_EQ(flagWord(no), false) << no;
    }
    // A word in neither list gives no value, which is a third answer beside no; only an empty or
    // blank cell is taken as no by itself.
    EXPECT_EQ(flagWord("voll"), std::nullopt);
}

// A column's cells and the pair of values it should be mapped to, in the form they are compared
// in: trimmed and in lower case.
struct FlagColumnCase {
    const char* name;
    std::vector<std::string_view> cells;
    const char* yes;  // null: refused
    // Empty both when empty cells are the no and when the column holds no second value at all.
    const char* no;
};

class FlagColumn : public ::testing::TestWithParam<FlagColumnCase> {};

TEST_P(FlagColumn, MapsItsTwoValuesOrRefusesNamingThem) {
    const FlagColumnCase& c = GetParam();
    try {
        const FlagValues values = decideFlagValues(c.cells, "full", "Tank");
        // Has to come before the comparisons, since comparing a string with a null pointer is
        // undefined. The assertion leaves the test at once.
        ASSERT_NE(c.yes, nullptr) << "not refused";
        EXPECT_EQ(values.yes, c.yes);
        EXPECT_EQ(values.no, c.no);
    } catch (const Refusal& refusal) {
        EXPECT_EQ(c.yes, nullptr) << refusal.what();
    }
}

// Cells are folded before they are counted, so `Y`, `N` and `y` make two values. A column of
// nothing but yes words is accepted with empty as its no. Two different words are not enough by
// themselves: `yes` and `1` both mean yes and are refused, as are words of unknown meaning and a
// third value.
INSTANTIATE_TEST_SUITE_P(
    Columns, FlagColumn,
    ::testing::Values(FlagColumnCase{"YN", {"Y", "N", "y"}, "y", "n"},
                      FlagColumnCase{"CrossOrEmpty", {"x", "", "x"}, "x", ""},
                      FlagColumnCase{"PaddedJaNein", {" ja", "nein\t"}, "ja", "nein"},
                      FlagColumnCase{"Chinese", {"\xE6\x98\xAF", "\xE5\x90\xA6"}, "\xE6\x98\xAF", "\xE5\x90\xA6"},
                      FlagColumnCase{"OnlyYes", {"TRUE", "true"}, "true", ""},
                      FlagColumnCase{"UnknownWords", {"voll", "halb"}, nullptr, nullptr},
                      FlagColumnCase{"TwoYesWords", {"yes", "1"}, nullptr, nullptr},
                      FlagColumnCase{"ThreeValues", {"Y", "N", "?"}, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlagColumn, RefusalNamesTheValuesAndTheWayToGiveThem) {
    try {
        // The message lists the distinct values in the order the cells bring them, with the empty
        // one as a bare word without quotes.
        decideFlagValues({"voll", "", "halb"}, "full", "Tank");
        FAIL() << "not refused";
    } catch (const Refusal& refusal) {
        EXPECT_STREQ(refusal.what(), "the full column \"Tank\" holds \"voll\", empty and \"halb\", not a yes and a no; "
                                     "give them as --columns full=Tank:YES/NO");
    }
}

// Values given by hand need no known meaning; they are matched without regard to case or
// surrounding spaces, so `Voll` accepts ` voll`. A cell equal to neither is refused and not taken
// as no.
TEST(FlagColumn, GivenValuesReadTheirCellsAndRefuseAnother) {
    const auto values = parseFlagValues("Voll/Halb");
    // Stops here if the pair was not parsed, before the lines below dereference it.
    ASSERT_TRUE(values);
    EXPECT_TRUE(readFlagAs(*values, " voll", 3, "full flag"));
    EXPECT_FALSE(readFlagAs(*values, "HALB", 3, "full flag"));
    EXPECT_THROW(readFlagAs(*values, "leer", 3, "full flag"), Refusal);
    // Two equal halves could not tell yes from no, and a text without the slash gives only one
    // value; both yield no pair.
    EXPECT_EQ(parseFlagValues("a/a"), std::nullopt);
    EXPECT_EQ(parseFlagValues("voll"), std::nullopt);
}

// The apps write 0 or nothing for a cost without a reading; a negative one is an error of
// its own, never taken for a missing reading.
TEST(ReadingCell, IsMissingOnlyWhenEmptyOrZeroAndANegativeOneIsSaidAsSuch) {
    EXPECT_EQ(optionalReading("", '.', 4), std::nullopt);
    EXPECT_EQ(optionalReading("0", '.', 4), std::nullopt);
    // The comma groups thousands here, because the decimal mark passed is the point.
    EXPECT_EQ(optionalReading("12,000", '.', 4), 12000.0);
    try {
        optionalReading("-12000", '.', 4);
        FAIL() << "not refused";
    } catch (const Refusal& refusal) {
        EXPECT_STREQ(refusal.what(), "line 4: the reading \"-12000\" is negative");
    }
}

// A date column and the order its dates should settle on together.
struct OrderCase {
    const char* name;
    std::vector<std::string> dates;
    std::optional<DateOrder> order;  // none: refused
};

class DateOrderDecision : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DateOrderDecision, DecidesFromTheWholeColumnOrRefuses) {
    std::vector<std::pair<std::int64_t, std::string>> column;
    // The size is taken before the element is added, so the lines run 2, 3, 4 and so on.
    for (const auto& d : GetParam().dates) column.emplace_back(static_cast<std::int64_t>(column.size() + 2), d);
    // Handled apart and left early, because the comparison below dereferences the expected order.
    if (!GetParam().order) {
        EXPECT_THROW(decideDateOrder(column), Refusal);
        return;
    }
    EXPECT_EQ(decideDateOrder(column), *GetParam().order);
}

// In DayAboveTwelveLate the first two dates fit both orders and only the 25 in the last shows that
// the day comes first. In `3/14/14` the 14 in second place can only be a day. A date with the year
// in front does not settle the order of the others, so beside `3/14/14` the column is month first.
// A column where no number exceeds 12 stays open and is refused, and so is one where 13 stands
// first in one date and second in another.
INSTANTIATE_TEST_SUITE_P(
    Columns, DateOrderDecision,
    ::testing::Values(OrderCase{"YearFirst", {"2020-09-26", "2013-03-11 3:14 PM"}, DateOrder::YearMonthDay},
                      OrderCase{"DayAboveTwelveLate", {"01/02/2023", "03/04/2023", "25/04/2023"}, DateOrder::DayMonthYear},
                      OrderCase{"MonthFirstTwoDigitYear", {"3/2/14", "3/14/14"}, DateOrder::MonthDayYear},
                      OrderCase{"IsoBesideMonthFirst", {"2020-01-05", "3/14/14"}, DateOrder::MonthDayYear},
                      OrderCase{"LeftOpen", {"01/02/2023", "03/04/2023"}, std::nullopt},
                      OrderCase{"BothWays", {"13/02/2023", "02/13/2023"}, std::nullopt},
                      OrderCase{"NoDate", {"yesterday"}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct DateCase {
    const char* name;
    const char* text;
    // The order settled for the column. It does not bind a date that starts with a four-digit
    // year: `2022-03-01` reads as the first of March even under day first.
    DateOrder order;
    // No value when the text must be refused.
    std::optional<Date> date;
};

class DateReading : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateReading, ReadsValidDatesOnly) {
    if (!GetParam().date) {
        // The 7 is only the line a refusal would report; it has no part in reading the date.
        EXPECT_THROW(readDate(GetParam().text, GetParam().order, 7), Refusal);
        return;
    }
    EXPECT_EQ(readDate(GetParam().text, GetParam().order, 7), *GetParam().date);
}

// Two-digit years up to 69 fall in the 2000s and from 70 in the 1900s, as the neighbours 69 and 70
// show. The day is checked against its month and year, so 29 February passes in 2024 and not in
// 2023. After the day a space or `T` may begin a time, which is dropped; another letter or a
// further digit refuses the cell and does not cut it short.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateReading,
    ::testing::Values(DateCase{"German", "14.02.2021", DateOrder::DayMonthYear, Date{2021, 2, 14}},
                      DateCase{"WithTime", "2022-03-01 08:15", DateOrder::DayMonthYear, Date{2022, 3, 1}},
                      DateCase{"TwoDigitYear", "3/14/69", DateOrder::MonthDayYear, Date{2069, 3, 14}},
                      DateCase{"LastCentury", "3/14/70", DateOrder::MonthDayYear, Date{1970, 3, 14}},
                      DateCase{"LeapDay", "29.02.2024", DateOrder::DayMonthYear, Date{2024, 2, 29}},
                      DateCase{"NoLeapDay", "29.02.2023", DateOrder::DayMonthYear, std::nullopt},
                      DateCase{"MonthThirteen", "2024/13/45", DateOrder::YearMonthDay, std::nullopt},
                      DateCase{"TwoFields", "14.02", DateOrder::DayMonthYear, std::nullopt},
                      DateCase{"TimeAfterT", "2022-03-01T08:15", DateOrder::DayMonthYear, Date{2022, 3, 1}},
                      DateCase{"LetterAfterDay", "2022-03-01x", DateOrder::YearMonthDay, std::nullopt},
                      DateCase{"DigitsRunOn", "2022-03-0110", DateOrder::YearMonthDay, std::nullopt},
                      DateCase{"LetterInMonth", "2022-0a-01", DateOrder::YearMonthDay, std::nullopt},
                      DateCase{"OneDigitFields", "2022-3-1", DateOrder::YearMonthDay, Date{2022, 3, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the order of the fields comes back, not the separators. Days and years may be written in
// either case, but `mm` behind `HH` is not taken for the month, so a pattern with nothing but a
// time has no order.
TEST(DateFormat, PatternsNameTheirOrder) {
    EXPECT_EQ(parseDateFormat("DD.MM.YYYY"), DateOrder::DayMonthYear);
    EXPECT_EQ(parseDateFormat("MM/dd/yyyy"), DateOrder::MonthDayYear);
    EXPECT_EQ(parseDateFormat("yyyy-MM-dd HH:mm"), DateOrder::YearMonthDay);
    EXPECT_EQ(parseDateFormat("HH:mm"), std::nullopt);
}

}  // namespace
}  // namespace odovo::import
