#include "logbook/entry_line.h"

#include <cstdint>
#include <cstring>

#include "platform/text/codepage.h"
#include "platform/text/format.h"
#include "platform/text/runtime.h"
#include "platform/text/string_table.h"
#include "resources/string_table.h"

namespace odovo {

EntryLineFormat loadEntryLineFormat() {
    EntryLineFormat format;
    ce::LoadStringW(nullptr, IDS_ENTRY_FORMAT, format.data(), static_cast<int>(format.capacity));
    return format;
}

std::size_t formatEntryLine(const EntryLineFormat& format, const LogEntry& entry,
                            char (&bytes)[kEntryLineCapacity]) {
    ce::FixedText<kEntryLineCapacity> line;
    const int length = ce::swprintf(line, format.view(), entry.date.wYear, entry.date.wMonth,
                                    entry.date.wDay, entry.odometer, entry.price, entry.volume,
                                    entry.category);
    return ce::wcstombs(bytes, line.c_str(), static_cast<std::size_t>(length));
}

void readEntryLine(char* line, LogEntry& entry) {
    constexpr char kDelimiters[] = ";,\t ";
    entry.date.wDay = static_cast<ce::WORD>(ce::atoi(line + 8));
    entry.date.wMonth = static_cast<ce::WORD>(ce::atoi(line + 5));
    entry.date.wYear = static_cast<ce::WORD>(ce::atoi(line));

    char* context = nullptr;
    const char* token = ce::strtok(line + kFirstTokenColumn, kDelimiters, &context);
    if (token == nullptr) return;
    entry.odometer = ce::atoi(token);
    if ((token = ce::strtok(nullptr, kDelimiters, &context)) == nullptr) return;
    entry.price = static_cast<float>(ce::atof(token));
    if ((token = ce::strtok(nullptr, kDelimiters, &context)) == nullptr) return;
    entry.volume = static_cast<float>(ce::atof(token));
    if ((token = ce::strtok(nullptr, kDelimiters, &context)) == nullptr) return;
    // A longer category keeps its first 39 characters.
    ce::mbstowcs(entry.category.data(), token, entry.category.capacity - 1);
}

namespace {

bool isDigitByte(char c) { return c >= '0' && c <= '9'; }

// The value of count digits at text.
std::uint32_t digitsValue(const char* text, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    return value;
}

// The run of digits at text, at most limit long (one more tells a longer run).
std::size_t digitRun(const char* text, const char* end, std::size_t limit) {
    std::size_t count = 0;
    while (count <= limit && text + count < end && isDigitByte(text[count])) ++count;
    return count;
}

// An amount as the writer prints it, then ","; its digits, fraction included, in
// hundredths. Null when the text is no such amount.
const char* writtenAmount(const char* text, const char* end, std::uint32_t& hundredths) {
    constexpr std::size_t kMostWholeDigits = 5;
    const std::size_t whole = digitRun(text, end, kMostWholeDigits);
    if (whole == 0 || whole > kMostWholeDigits || (whole > 1 && text[0] == '0')) return nullptr;
    const char* point = text + whole;
    if (end - point < 4 || point[0] != '.' || !isDigitByte(point[1]) || !isDigitByte(point[2]) || point[3] != ',')
        return nullptr;
    hundredths = digitsValue(text, whole) * 100u + digitsValue(point + 1, 2);
    return point + 4;
}

bool isDelimiterByte(char c) { return c == ';' || c == ',' || c == '\t' || c == ' '; }

}  // namespace

bool readWrittenEntryLine(const char* line, std::size_t length, LogEntry& entry) {
    const char* const end = line + length;
    if (length < kFirstTokenColumn) return false;
    for (std::size_t column : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigitByte(line[column])) return false;
    if (line[4] != '/' || line[7] != '/' || line[10] != ',') return false;

    const char* field = line + kFirstTokenColumn;
    constexpr std::size_t kPaddedDigits = 6;
    constexpr std::size_t kMostReadingDigits = 9;  // below 2^31, so the reading is positive
    const std::size_t readingDigits = digitRun(field, end, kMostReadingDigits);
    if (readingDigits < kPaddedDigits || readingDigits > kMostReadingDigits) return false;
    if (readingDigits > kPaddedDigits && field[0] == '0') return false;
    if (field + readingDigits == end || field[readingDigits] != ',') return false;
    const std::uint32_t reading = digitsValue(field, readingDigits);
    field += readingDigits + 1;

    std::uint32_t price = 0;
    std::uint32_t volume = 0;
    if ((field = writtenAmount(field, end, price)) == nullptr) return false;
    if ((field = writtenAmount(field, end, volume)) == nullptr) return false;

    const auto categoryBytes = static_cast<std::size_t>(end - field);
    if (categoryBytes == 0 || categoryBytes > entry.category.capacity - 1) return false;
    for (const char* c = field; c != end; ++c)
        if (isDelimiterByte(*c)) return false;

    entry.date.wYear = static_cast<ce::WORD>(digitsValue(line, 4));
    entry.date.wMonth = static_cast<ce::WORD>(digitsValue(line + 5, 2));
    entry.date.wDay = static_cast<ce::WORD>(digitsValue(line + 8, 2));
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
