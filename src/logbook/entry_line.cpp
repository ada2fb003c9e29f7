#include "logbook/entry_line.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "logbook/field_text.h"
#include "platform/text/codepage.h"
#include "platform/text/format.h"
#include "platform/text/runtime.h"
#include "platform/text/string_table.h"
#include "app_resources/message_texts.h"

namespace odovo {

EntryLineFormat loadEntryLineFormat() {
    EntryLineFormat format;
    ce::LoadStringW(nullptr, IDS_ENTRY_FORMAT, format.data(), static_cast<int>(format.capacity));
    return format;
}

namespace {

// The entry format as the string table holds it, for which formatEntryLine has a short way.
constexpr std::u16string_view kWrittenFormat = u"%04d/%02d/%02d,%06d,%.2f,%.2f,%s\r\n";
static_assert(kWrittenFormat.size() < kEntryLineCapacity);

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The two digits of a value below 100.
char* putPair(char* out, std::uint32_t value) {
    std::memcpy(out, kDigitPairs + 2 * value, 2);
    return out + 2;
}

// value in decimal, zero-padded to width digits, written from its end two digits at a
// time straight into place. The fields' usual values take the short ways below.
char* putPadded(char* out, std::uint64_t value, int width) {
    int count = 1;
    for (std::uint64_t limit = 10; count < 20 && value >= limit; limit *= 10) ++count;
    char* const end = out + (count > width ? count : width);
    char* p = end;
    while (value >= 100) {
        p -= 2;
        putPair(p, static_cast<std::uint32_t>(value % 100));
        value /= 100;
    }
    if (value >= 10) {
        p -= 2;
        putPair(p, static_cast<std::uint32_t>(value));
    } else {
        *--p = static_cast<char>('0' + value);
    }
    while (p != out) *--p = '0';
    return end;
}

// The Digits digits of a value below 10^Digits, zero-padded: a loop the compiler unrolls.
template <int Digits>
char* putFixed(char* out, std::uint32_t value) {
    char* p = out + Digits;
    for (int left = Digits; left > 2; left -= 2, value /= 100) {
        p -= 2;
        putPair(p, value % 100);
    }
    if constexpr (Digits % 2 == 1) {
        *out = static_cast<char>('0' + value);
    } else {
        putPair(out, value);
    }
    return out + Digits;
}

// The day's fields at their widths; a wider value takes all the digits it has.
char* putYear(char* out, ce::WORD year) {
    return year < 10000 ? putFixed<4>(out, year) : putPadded(out, year, 4);
}

char* putTwoDigits(char* out, ce::WORD value) {
    return value < 100 ? putFixed<2>(out, value) : putPadded(out, value, 2);
}

// The reading's last four digits and the ones before them apart, so that their pairs
// are worked out side by side.
template <int Digits>
char* putLongReading(char* out, std::uint32_t reading) {
    const std::uint32_t high = reading / 10000;
    return putFixed<4>(putFixed<Digits - 4>(out, high), reading - high * 10000);
}

char* putReading(char* out, std::uint32_t reading) {
    if (reading < 1000000) return putLongReading<6>(out, reading);
    if (reading < 10000000) return putLongReading<7>(out, reading);
    if (reading < 100000000) return putLongReading<8>(out, reading);
    return putPadded(out, reading, 6);
}

std::uint64_t pairBits(std::uint32_t value) {
    std::uint16_t pair;
    std::memcpy(&pair, kDigitPairs + 2 * value, 2);
    return pair;
}

// hundredths below 10^7 as an amount: "WWWWW.FF" made in one word, then the leading
// zeros of the whole part shifted out, with no branch on the number of digits, which
// varies from entry to entry. The word is stored whole: 8 bytes of room are needed.
char* putSmallAmount(char* out, std::uint32_t hundredths) {
    // Each quotient straight from hundredths, so that the divisions run side by side.
    const std::uint32_t whole = hundredths / 100;
    if constexpr (std::endian::native == std::endian::little) {
        // Most amounts lie below 100: "WW.FF" alone.
        if (hundredths < 10000) {
            const std::uint64_t word = pairBits(whole) | std::uint64_t{'.'} << 16 | pairBits(hundredths - whole * 100) << 24;
            const int zero = whole < 10;
            const std::uint64_t shifted = word >> (8 * zero);
            std::memcpy(out, &shifted, sizeof shifted);
            return out + 5 - zero;
        }
        const std::uint32_t first = hundredths / 1000000;
        const std::uint32_t firstThree = hundredths / 10000;
        const std::uint64_t word = static_cast<std::uint64_t>('0' + first) | pairBits(firstThree - first * 100) << 8 |
                                   pairBits(whole - firstThree * 100) << 24 | std::uint64_t{'.'} << 40 |
                                   pairBits(hundredths - whole * 100) << 48;
        const int zeros = (whole < 10) + (whole < 100) + (whole < 1000) + (whole < 10000);
        const std::uint64_t shifted = word >> (8 * zeros);
        std::memcpy(out, &shifted, sizeof shifted);
        return out + 8 - zeros;
    } else {
        out = putPadded(out, whole, 1);
        *out = '.';
        return putPair(out + 1, hundredths % 100);
    }
}

// "%.2f" of a float, not negative and below 10^15, widened to double: its hundredths,
// rounded to the nearest and a tie to the even one, as the formatter rounds the exact
// value. A float has 24 significant bits and 100 only 5, so the product is exact in
// double, and so is the rounding: below 2^52, adding 2^52 leaves no fraction, and the
// sum rounds as nearbyint does (which is a library call here), so that the sum's low bits
// are the hundredths; from 2^52 on every double is whole already.
char* putHundredths(char* out, float amount) {
    constexpr double kNoFraction = 4503599627370496.0;  // 2^52
    const double scaled = static_cast<double>(amount) * 100.0;
    if (scaled < 9999999.5) {  // rounds below 10^7
        return putSmallAmount(out, static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(scaled + kNoFraction)));
    }
    const double rounded = scaled < kNoFraction ? (scaled + kNoFraction) - kNoFraction : scaled;
    const auto hundredths = static_cast<std::uint64_t>(rounded);
    out = putPadded(out, hundredths / 100, 1);
    *out++ = '.';
    return putPadded(out, hundredths % 100, 2);
}

// The entry format as the string table holds it, compared with its terminator as bytes,
// in one call: the format's capacity holds them, and measuring the format first would
// walk it unit by unit.
bool hasShortWay(const EntryLineFormat& format) {
    return std::memcmp(format.c_str(), kWrittenFormat.data(), (kWrittenFormat.size() + 1) * sizeof(char16_t)) == 0;
}

// The line as the wide formatter and the code-page conversion make it.
std::size_t formatWide(const EntryLineFormat& format, const LogEntry& entry, char* bytes) {
    ce::FixedText<kEntryLineCapacity> line;
    const int length = ce::swprintf(line, format.view(), entry.date.wYear, entry.date.wMonth,
                                    entry.date.wDay, entry.odometer, entry.price, entry.volume,
                                    entry.category);
    return ce::wcstombs(bytes, line.c_str(), static_cast<std::size_t>(length));
}

}  // namespace

EntryLineFormatter::EntryLineFormatter(const EntryLineFormat& format)
    : format_(format), shortWay_(hasShortWay(format)) {}

// The category in the code page. ASCII is itself; other text is converted, or copied
// from the last category converted when it is the same.
char* EntryLineFormatter::putCategory(const CategoryText& category, char* out, const char* end) {
    const char16_t* units = category.c_str();
    std::size_t i = 0;
    for (; units[i] != u'\0' && units[i] < 0x80; ++i) out[i] = static_cast<char>(units[i]);
    if (units[i] == u'\0') return out + i;
    if (lastCategory_.view() != category.view()) {
        lastCategorySize_ = ce::wcstombs(lastCategoryBytes_, units, sizeof lastCategoryBytes_);
        lastCategory_ = category;
    }
    // A category is shorter than the room that the line leaves it, so the limit that the
    // conversion was told never cuts it.
    const std::size_t size = std::min(lastCategorySize_, static_cast<std::size_t>(end - out));
    std::memcpy(out, lastCategoryBytes_, size);
    return out + size;
}

// "YYYY/MM/", kept from the entry before when its month is the same, as it mostly is.
char* EntryLineFormatter::putYearAndMonth(const ce::SYSTEMTIME& date, char* out) {
    const std::uint32_t month = std::uint32_t{date.wYear} << 16 | date.wMonth;
    if (month != lastMonth_) {
        char* text = out;
        text = putYear(text, date.wYear);
        *text++ = '/';
        text = putTwoDigits(text, date.wMonth);
        *text++ = '/';
        const auto size = static_cast<std::size_t>(text - out);
        // Only the usual widths are kept: a wider field is written each time.
        if (size != sizeof lastMonthText_) return text;
        std::memcpy(lastMonthText_, out, sizeof lastMonthText_);
        lastMonth_ = month;
        return text;
    }
    std::memcpy(out, lastMonthText_, sizeof lastMonthText_);
    return out + sizeof lastMonthText_;
}

// The short way formats the values whose text needs no sign; the wide formatter prints
// every other entry, and the lines of any other format.
std::size_t EntryLineFormatter::format(const LogEntry& entry, char* bytes) {
    // Amounts below 10^15 keep the line far inside its capacity. As unsigned numbers, the
    // bits of the floats from +0 to 10^15 lie below those of 10^15, and those of every
    // negative float, -0 included, of the infinities and of NaN above.
    constexpr auto kLargestAmount = std::bit_cast<std::uint32_t>(1e15f);
    const auto plain = [](float value) { return std::bit_cast<std::uint32_t>(value) < kLargestAmount; };
    if (!shortWay_ || entry.odometer < 0 || !plain(entry.price) || !plain(entry.volume)) {
        return formatWide(format_, entry, bytes);
    }
    char* out = bytes;
    out = putYearAndMonth(entry.date, out);
    out = putTwoDigits(out, entry.date.wDay);
    *out++ = ',';
    out = putReading(out, static_cast<std::uint32_t>(entry.odometer));
    *out++ = ',';
    out = putHundredths(out, entry.price);
    *out++ = ',';
    out = putHundredths(out, entry.volume);
    *out++ = ',';
    // Room for the line end is left.
    out = putCategory(entry.category, out, bytes + kEntryLineCapacity - 2);
    *out++ = '\r';
    *out++ = '\n';
    return static_cast<std::size_t>(out - bytes);
}

std::size_t formatEntryLine(const EntryLineFormat& format, const LogEntry& entry,
                            char (&bytes)[kEntryLineCapacity]) {
    return EntryLineFormatter(format).format(entry, bytes);
}

void readEntryLine(char* line, LogEntry& entry) {
    entry.date.wDay = static_cast<ce::WORD>(ce::atoi(line + 8));
    entry.date.wMonth = static_cast<ce::WORD>(ce::atoi(line + 5));
    entry.date.wYear = static_cast<ce::WORD>(ce::atoi(line));

    char* context = nullptr;
    const char* token = ce::strtok(line + kFirstTokenColumn, kFieldDelimiters, &context);
    if (token == nullptr) return;
    entry.odometer = ce::atoi(token);
    if ((token = ce::strtok(nullptr, kFieldDelimiters, &context)) == nullptr) return;
    entry.price = static_cast<float>(ce::atof(token));
    if ((token = ce::strtok(nullptr, kFieldDelimiters, &context)) == nullptr) return;
    entry.volume = static_cast<float>(ce::atof(token));
    if ((token = ce::strtok(nullptr, kFieldDelimiters, &context)) == nullptr) return;
    // A longer category keeps its first 39 characters.
    ce::mbstowcs(entry.category.data(), token, entry.category.capacity - 1);
}

namespace {

bool isDigitByte(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

std::uint32_t digitValue(char c) { return static_cast<std::uint32_t>(c - '0'); }

// The float nearest to hundredths / 100, which is what atof makes of the plain decimal:
// below 2^24 the whole number and 100 are exact floats, and one float division rounds the
// exact quotient once. A double division rounded to float gives the same bits (no quotient
// of these lies near enough to the middle between two floats), at twice the latency.
float floatOfHundredths(std::uint32_t hundredths) {
    return static_cast<float>(hundredths) / 100.0f;
}

// An amount as the writer prints it, then ","; its digits, fraction included, in
// hundredths. Null when the text is no such amount. The text is terminated, and the
// terminator is no digit, so no test of its end is needed.
const char* writtenAmount(const char* text, std::uint32_t& hundredths) {
    constexpr int kMostWholeDigits = 5;
    static_assert(99999'99 < (1 << 24), "floatOfHundredths is exact below 2^24 only");
    if (!isDigitByte(text[0]) || (text[0] == '0' && text[1] != '.')) return nullptr;
    std::uint32_t value = 0;
    int whole = 0;
    for (; isDigitByte(*text); ++text, ++whole) value = value * 10u + digitValue(*text);
    if (whole > kMostWholeDigits || text[0] != '.' || !isDigitByte(text[1]) || !isDigitByte(text[2]) || text[3] != ',')
        return nullptr;
    hundredths = value * 100u + digitValue(text[1]) * 10u + digitValue(text[2]);
    return text + 4;
}

}  // namespace

bool readWrittenEntryLine(const char* line, std::size_t length, LogEntry& entry) {
    if (length < kFirstTokenColumn) return false;
    if (!isDigitByte(line[0]) || !isDigitByte(line[1]) || !isDigitByte(line[2]) || !isDigitByte(line[3]) ||
        line[4] != '/' || !isDigitByte(line[5]) || !isDigitByte(line[6]) || line[7] != '/' ||
        !isDigitByte(line[8]) || !isDigitByte(line[9]) || line[10] != ',')
        return false;

    const char* field = line + kFirstTokenColumn;
    constexpr int kPaddedDigits = 6;
    constexpr int kMostReadingDigits = 9;  // below 2^31, so the reading is positive
    std::uint32_t reading = 0;
    if (isDigitByte(field[0]) && isDigitByte(field[1]) && isDigitByte(field[2]) && isDigitByte(field[3]) &&
        isDigitByte(field[4]) && isDigitByte(field[5]) && field[6] == ',') {
        // The usual reading, six digits: summed at once, where the loop's running value
        // waits on itself digit by digit.
        reading = ((digitValue(field[0]) * 10u + digitValue(field[1])) * 10000u +
                   (digitValue(field[2]) * 10u + digitValue(field[3])) * 100u) +
                  (digitValue(field[4]) * 10u + digitValue(field[5]));
        field += kPaddedDigits + 1;
    } else {
        int readingDigits = 0;
        for (; isDigitByte(*field); ++field, ++readingDigits) reading = reading * 10u + digitValue(*field);
        if (readingDigits < kPaddedDigits || readingDigits > kMostReadingDigits || *field != ',') return false;
        if (readingDigits > kPaddedDigits && line[kFirstTokenColumn] == '0') return false;
        ++field;
    }

    std::uint32_t price = 0;
    std::uint32_t volume = 0;
    if ((field = writtenAmount(field, price)) == nullptr) return false;
    if ((field = writtenAmount(field, volume)) == nullptr) return false;

    const auto categoryBytes = static_cast<std::size_t>(line + length - field);
    if (categoryBytes == 0 || categoryBytes > entry.category.capacity - 1) return false;
    // A short text: a loop beats the call of strcspn.
    for (const char* c = field; c != line + length; ++c) {
        if (*c == ';' || *c == ',' || *c == '\t' || *c == ' ') return false;
    }

    entry.date.wYear = static_cast<ce::WORD>(digitValue(line[0]) * 1000u + digitValue(line[1]) * 100u +
                                             digitValue(line[2]) * 10u + digitValue(line[3]));
    entry.date.wMonth = static_cast<ce::WORD>(digitValue(line[5]) * 10u + digitValue(line[6]));
    entry.date.wDay = static_cast<ce::WORD>(digitValue(line[8]) * 10u + digitValue(line[9]));
    entry.odometer = static_cast<std::int32_t>(reading);
    entry.price = floatOfHundredths(price);
    entry.volume = floatOfHundredths(volume);
    ce::mbstowcs(entry.category.data(), field, entry.category.capacity - 1);
    return true;
}

bool writesBackAsRead(const EntryLineFormat& format, const LogEntry& entry) {
    char written[kEntryLineCapacity] = {};
    const std::size_t size = formatEntryLine(format, entry, written);
    // The line as the reader sees it: without its CR LF.
    if (size < 2) return false;
    char line[kEntryLineCapacity + 1] = {};
    std::memcpy(line, written, size - 2);
    LogEntry again{};
    readEntryLine(line, again);
    if (again.date.wYear != entry.date.wYear || again.date.wMonth != entry.date.wMonth ||
        again.date.wDay != entry.date.wDay || again.odometer != entry.odometer ||
        again.category.view() != entry.category.view()) {
        return false;
    }
    char rewritten[kEntryLineCapacity] = {};
    return formatEntryLine(format, again, rewritten) == size && std::memcmp(rewritten, written, size) == 0;
}

}  // namespace odovo
