// The writer's line of an entry: its short way must give the bytes of the wide formatter
// and the code-page conversion, for every entry, the short way's own and the others.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>

#include "logbook/entry_line.h"
#include "logbook_test_support.h"
#include "platform/text/codepage.h"
#include "platform/text/format.h"

namespace odovo {
namespace {

// The line as the formatter and the conversion make it, the definition of the line.
std::string formattedLine(const EntryLineFormat& format, const LogEntry& entry) {
    // The line is built in wide characters first and converted afterwards: the length passed on
    // counts wide characters, while the conversion's result counts bytes and sets the size of the
    // string.
    ce::FixedText<kEntryLineCapacity> line;
    const int length = ce::swprintf(line, format.view(), entry.date.wYear, entry.date.wMonth, entry.date.wDay,
                                    entry.odometer, entry.price, entry.volume, entry.category);
    char bytes[kEntryLineCapacity] = {};
    return std::string(bytes, ce::wcstombs(bytes, line.c_str(), static_cast<std::size_t>(length)));
}

// The returned count decides how much of the buffer enters the string, so a wrong length fails the
// comparison just as a wrong byte does.
std::string writtenLine(const EntryLineFormat& format, const LogEntry& entry) {
    char bytes[kEntryLineCapacity] = {};
    return std::string(bytes, formatEntryLine(format, entry, bytes));
}

// Copying the bytes keeps the pattern as it is, NaNs, infinities and denormals included, where a
// cast would convert the number instead.
float floatOfBits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// One entry, field by field. The name becomes part of the test's name, so it may hold letters and
// digits only.
struct LineCase {
    const char* name;
    ce::WORD year, month, day;
    std::int32_t odometer;
    float price, volume;
    const char16_t* category;
};

class EntryLines : public ::testing::TestWithParam<LineCase> {
protected:
    void SetUp() override { testing::registerStrings(); }
};

TEST_P(EntryLines, AreTheFormattersBytes) {
    const LineCase& c = GetParam();
    // Value-initialised, so the fields that no case sets are the same for both ways of making the
    // line.
    LogEntry entry{};
    entry.date.wYear = c.year;
    entry.date.wMonth = c.month;
    entry.date.wDay = c.day;
    entry.odometer = c.odometer;
    entry.price = c.price;
    entry.volume = c.volume;
    entry.category.assign(c.category);
    const EntryLineFormat format = loadEntryLineFormat();
    EXPECT_EQ(writtenLine(format, entry), formattedLine(format, entry));
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, EntryLines,
    ::testing::Values(LineCase{"Ordinary", 2003, 4, 3, 12345, 45.67f, 38.5f, u"gas"},
                      LineCase{"WideFields", 65535, 65535, 65535, 2147483647, 1e14f, 9.99e14f, u"gas"},
                      LineCase{"Zeros", 0, 0, 0, 0, 0.0f, 0.0f, u""},
                      LineCase{"NegativeReading", 2003, 4, 3, -5, 1.0f, 1.0f, u"gas"},
                      LineCase{"LowestReading", 2003, 4, 3, std::numeric_limits<std::int32_t>::min(), 1.0f, 1.0f, u"oil"},
                      LineCase{"NegativeZero", 2003, 4, 3, 1, -0.0f, 0.0f, u"gas"},
                      LineCase{"NegativeAmount", 2003, 4, 3, 1, -4.5f, 0.004f, u"gas"},
                      LineCase{"HalfCents", 2003, 4, 3, 1, 0.125f, 0.375f, u"gas"},
                      LineCase{"AmountsAroundAHundredThousand", 2003, 4, 3, 99999999, 99999.99f, 100000.0f, u"gas"},
                      LineCase{"HugeAndInfinite", 2003, 4, 3, 1, 3.4e38f, kInfinity, u"gas"},
                      LineCase{"NotANumber", 2003, 4, 3, 1, std::numeric_limits<float>::quiet_NaN(), 1.0f, u"gas"},
                      LineCase{"Tiny", 2003, 4, 3, 1, 1e-45f, 0.005f, u"gas"},
                      LineCase{"CodePage", 2003, 4, 3, 1, 1.0f, 1.0f, u"\u20AC\u00E9\u0081\u4E2D"},
                      LineCase{"SurrogatePair", 2003, 4, 3, 1, 1.0f, 1.0f, u"a\U0001F600b"},
                      LineCase{"LongestCategory", 2003, 4, 3, 1, 1.0f, 1.0f, u"abcdefghijklmnopqrstuvwxyz0123456789ABC"},
                      LineCase{"LongestCodePageCategory", 2003, 4, 3, 1, 1.0f, 1.0f,
                               u"\u20AC\u00E9abcdefghijklmnopqrstuvwxyz0123456789\u00FC"}),
    [](const auto& info) { return std::string(info.param.name); });

// Random fields, the amounts from every kind of float bit pattern and from cents, all
// formatted by one formatter, as a save formats its entries: the months and categories
// change, repeat and come back in every order, so that no line takes the bytes of an
// earlier one.
TEST(EntryLinesAtRandom, AreTheFormattersBytes) {
    testing::registerStrings();
    const EntryLineFormat format = loadEntryLineFormat();
    EntryLineFormatter formatter(format);
    const char16_t* const categories[] = {u"gas", u"wash\u20AC", u"wash\u20AC\u20AC", u"\u00D6l", u"", u"a\U0001F600b", u"gas\u00E9"};
    std::mt19937 random(12);
    LogEntry entry{};
    for (int i = 0; i < 20000 && !::testing::Test::HasFailure(); ++i) {
        // Half the lines keep the month of the line before.
        if (random() % 2) {
            entry.date.wYear = static_cast<ce::WORD>(random() % 3 ? 1990 + random() % 40 : random());
            entry.date.wMonth = static_cast<ce::WORD>(random() % 20 ? random() % 13 : random());
        }
        entry.date.wDay = static_cast<ce::WORD>(random() % 32);
        entry.odometer = static_cast<std::int32_t>(random() % 2 ? random() % 2000000 : random());
        for (float* amount : {&entry.price, &entry.volume}) {
            const auto kind = random() % 3;
            *amount = kind == 0   ? floatOfBits(static_cast<std::uint32_t>(random()))
                      : kind == 1 ? static_cast<float>(random() % 10000000) / 100.0f
                                  : static_cast<float>(std::ldexp(static_cast<double>(random() % 1000), static_cast<int>(random() % 60) - 30));
        }
        entry.category.assign(categories[random() % std::size(categories)]);
        char bytes[kEntryLineCapacity] = {};
        ASSERT_EQ(std::string(bytes, formatter.format(entry, bytes)), formattedLine(format, entry)) << "entry " << i;
    }
}

}  // namespace
}  // namespace odovo

namespace odovo {
namespace {

// Every amount the short way reads, 0.00 to 99999.99, must give the float that the general
// reading's decimal conversion gives: the double division rounded to float.
TEST(WrittenEntryLine, EveryAmountReadsAsTheDecimalConversionsFloat) {
    char line[64] = "2024/01/01,010000,";
    constexpr std::size_t kPrefix = 18;
    constexpr char kRest[] = ",1.00,gas";
    for (std::uint32_t hundredths = 0; hundredths < 100000'00; ++hundredths) {
        // The amount as the writer prints it, without leading zeros, made from its end.
        char amount[16];
        char* p = amount + sizeof amount;
        std::uint32_t v = hundredths;
        *--p = static_cast<char>('0' + v % 10), v /= 10;
        *--p = static_cast<char>('0' + v % 10), v /= 10;
        *--p = '.';
        do *--p = static_cast<char>('0' + v % 10), v /= 10;
        while (v != 0);
        const auto digits = static_cast<std::size_t>(amount + sizeof amount - p);
        std::memcpy(line + kPrefix, p, digits);
        std::memcpy(line + kPrefix + digits, kRest, sizeof kRest);
        LogEntry entry{};
        ASSERT_TRUE(readWrittenEntryLine(line, kPrefix + digits + sizeof kRest - 1, entry)) << line;
        const float expected = static_cast<float>(static_cast<double>(hundredths) / 100.0);
        if (entry.price != expected) FAIL() << line << ": " << entry.price << " for " << expected;
    }
}

}  // namespace
}  // namespace odovo
