#include "logbook/entry_line.h"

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

// value in decimal, zero-padded to width digits, written from its end two digits at a
// time straight into place.
char* putPadded(char* out, std::uint64_t value, int width) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    int count = 1;
    for (std::uint64_t limit = 10; count < 20 && value >= limit; limit *= 10) ++count;
    char* const end = out + (count > width ? count : width);
    char* p = end;
    while (value >= 100) {
        const std::uint64_t pair = (value % 100) * 2;
        p -= 2;
        p[0] = kPairs[pair];
        p[1] = kPairs[pair + 1];
        value /= 100;
    }
    if (value >= 10) {
        p -= 2;
        p[0] = kPairs[value * 2];
        p[1] = kPairs[value * 2 + 1];
    } else {
        *--p = static_cast<char>('0' + value);
    }
    while (p != out) *--p = '0';
    return end;
}

// "%.2f" of a float, not negative and below 10^15, widened to double: its hundredths,
// rounded to the nearest and a tie to the even one, as the formatter rounds the exact
// value. A float has 24 significant bits and 100 only 5, so the product is exact in
// double, and so is the rounding.
char* putHundredths(char* out, float amount) {
    const auto hundredths = static_cast<std::uint64_t>(std::nearbyint(static_cast<double>(amount) * 100.0));
    out = putPadded(out, hundredths / 100, 1);
    *out++ = '.';
    return putPadded(out, hundredths % 100, 2);
}

// Formats an entry with the format of the string table the way the wide formatter does,
// for the values whose text needs no sign. Null for any other entry, which the formatter
// itself prints.
const char* formatWrittenEntryLine(const LogEntry& entry, char (&bytes)[kEntryLineCapacity], std::size_t& size) {
    // Amounts below 10^15 keep the line far inside its capacity.
    constexpr float kLargestAmount = 1e15f;
    const auto plain = [](float value) { return value >= 0.0f && value < kLargestAmount && !std::signbit(value); };
    if (entry.odometer < 0 || !plain(entry.price) || !plain(entry.volume)) return nullptr;
    char* out = bytes;
    out = putPadded(out, entry.date.wYear, 4);
    *out++ = '/';
    out = putPadded(out, entry.date.wMonth, 2);
    *out++ = '/';
    out = putPadded(out, entry.date.wDay, 2);
    *out++ = ',';
    out = putPadded(out, static_cast<std::uint32_t>(entry.odometer), 6);
    char* const end = bytes + kEntryLineCapacity;
    *out++ = ',';
    out = putHundredths(out, entry.price);
    *out++ = ',';
    out = putHundredths(out, entry.volume);
    *out++ = ',';
    // Room for the longest category, its line end and a terminator is left.
    out += ce::wcstombs(out, entry.category.c_str(), static_cast<std::size_t>(end - out) - 3);
    *out++ = '\r';
    *out++ = '\n';
    size = static_cast<std::size_t>(out - bytes);
    return bytes;
}

}  // namespace

std::size_t formatEntryLine(const EntryLineFormat& format, const LogEntry& entry,
                            char (&bytes)[kEntryLineCapacity]) {
    // Compared with its terminator as bytes, in one call: the format's capacity holds them,
    // and measuring the format first would walk it unit by unit.
    const bool written = std::memcmp(format.c_str(), kWrittenFormat.data(), (kWrittenFormat.size() + 1) * sizeof(char16_t)) == 0;
    if (std::size_t size = 0; written && formatWrittenEntryLine(entry, bytes, size)) {
        return size;
    }
    ce::FixedText<kEntryLineCapacity> line;
    const int length = ce::swprintf(line, format.view(), entry.date.wYear, entry.date.wMonth,
                                    entry.date.wDay, entry.odometer, entry.price, entry.volume,
                                    entry.category);
    return ce::wcstombs(bytes, line.c_str(), static_cast<std::size_t>(length));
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

// An amount as the writer prints it, then ","; its digits, fraction included, in
// hundredths. Null when the text is no such amount. The text is terminated, and the
// terminator is no digit, so no test of its end is needed.
const char* writtenAmount(const char* text, std::uint32_t& hundredths) {
    constexpr int kMostWholeDigits = 5;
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
    int readingDigits = 0;
    for (; isDigitByte(*field); ++field, ++readingDigits) reading = reading * 10u + digitValue(*field);
    if (readingDigits < kPaddedDigits || readingDigits > kMostReadingDigits || *field != ',') return false;
    if (readingDigits > kPaddedDigits && line[kFirstTokenColumn] == '0') return false;
    ++field;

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
    // The division that atof makes of a plain decimal, so that the float is the same.
    entry.price = static_cast<float>(static_cast<double>(price) / 100.0);
    entry.volume = static_cast<float>(static_cast<double>(volume) / 100.0);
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
