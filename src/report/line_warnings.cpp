/*
 * Reads a logbook file in blocks, cuts it into lines and collects a message for each part of an
 * entry line that does not read as what it should be. A line is checked in two steps: the date by
 * its fixed columns, then the rest as up to four fields split at delimiters. Along the way the
 * bytes beyond ASCII are tested line by line, and the verdict on the encoding falls only after the
 * last line. Nothing is corrected or rejected here; the results are only messages.
 */
#include "report/line_warnings.h"

#include <array>
#include <cstring>

#include "logbook/day_number.h"
#include "logbook/logbook_reader.h"
#include "platform/text/codepage.h"
#include "platform/text/utf8.h"
#include "report/regular_file.h"

namespace odovo::report {

namespace {

// A file of broken lines is told by its first problems; the list stays small whatever its size.
constexpr std::size_t kMostWarnings = 100;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Empty text is refused, so a sign with nothing after it does not count as a number.
bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (!isDigit(c)) return false;
    }
    return true;
}

// One sign at most is taken off: "-5" passes, "+-5" does not.
bool isInteger(std::string_view text) {
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    return allDigits(text);
}

// Digits with at most one ".", and a digit on at least one side of it.
bool isDecimal(std::string_view text) {
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return allDigits(text);
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = text.substr(point + 1);
    // "5." and ".5" pass and "." fails. "1.2.3" fails too, since its fraction "2.3" is not all
    // digits.
    return (whole.empty() || allDigits(whole)) && (fraction.empty() || allDigits(fraction)) &&
           !(whole.empty() && fraction.empty());
}

// The value of a run of digits that allDigits has accepted.
int digitsValue(std::string_view digits) {
    int value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    return value;
}

bool isDate(std::string_view line) {
    // The length is tested first, because substr throws when it starts beyond the end of the text.
    if (line.size() < 10 || !allDigits(line.substr(0, 4)) || !allDigits(line.substr(5, 2)) ||
        !allDigits(line.substr(8, 2))) {
        return false;
    }
    ce::SYSTEMTIME date{};
    // Four digits give at most 9999, which fits the 16-bit field.
    date.wYear = static_cast<ce::WORD>(digitsValue(line.substr(0, 4)));
    date.wMonth = static_cast<ce::WORD>(digitsValue(line.substr(5, 2)));
    date.wDay = static_cast<ce::WORD>(digitsValue(line.substr(8, 2)));
    // Digits alone are not enough: month 13 has no day number and so is no date.
    return dayNumber(date).has_value();
}

// At most four fields, split as the reader splits them; the check runs on every line of a
// logbook, so it allocates nothing.
struct Fields {
    std::array<std::string_view, 4> items;
    std::size_t size = 0;
};

// The file's delimiters, as the reader's tokeniser takes them.
bool isDelimiter(char c) { return c == ';' || c == ',' || c == '\t' || c == ' '; }

Fields tokens(std::string_view text) {
    Fields found;
    std::size_t at = 0;
    // Stops after the fourth field, so whatever follows on the line is ignored.
    while (found.size < found.items.size()) {
        while (at < text.size() && isDelimiter(text[at])) ++at;
        // Delimiters at the end of the line do not start another field.
        if (at == text.size()) break;
        std::size_t end = at;
        while (end < text.size() && !isDelimiter(text[end])) ++end;
        // A run of delimiters counts as one, so "120;;30" gives two fields, and 30 stands in the
        // place of the price. The views point into the line and are valid only as long as it is.
        found.items[found.size++] = text.substr(at, end - at);
        at = end;
    }
    return found;
}

// Messages are UTF-8, so the raw bytes of the file are decoded from the code page first.
std::string quoted(std::string_view bytes) { return "\"" + ce::toUtf8(ce::fromCodePage(bytes)) + "\""; }

bool hasHighBytes(std::string_view bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> checkEntryLine(std::string_view line) {
    std::vector<std::string> problems;
    if (!isDate(line)) {
        problems.push_back("the date " + quoted(line.substr(0, 10)) + " is no date");
    }
    // The date takes columns 0 to 9 and column 10 is skipped. A line of 11 characters or fewer
    // therefore has no fields.
    constexpr std::size_t kFirstTokenColumn = 11;
    const Fields fields = tokens(line.size() > kFirstTokenColumn ? line.substr(kFirstTokenColumn) : "");
    static constexpr std::array<const char*, 4> kNames = {"reading", "price", "volume", "category"};
    if (fields.size >= 1 && !isInteger(fields.items[0])) {
        problems.push_back("the reading " + quoted(fields.items[0]) + " is not a number");
    }
    // Only fields that are present are tested, so an absent one is reported once, as missing. The
    // category may be any text.
    for (std::size_t i = 1; i < 3 && i < fields.size; ++i) {
        if (!isDecimal(fields.items[i])) {
            problems.push_back(std::string("the ") + kNames[i] + " " + quoted(fields.items[i]) + " is not a number");
        }
    }
    // With two fields found, the message reads "missing fields: volume, category".
    if (fields.size < kNames.size()) {
        std::string missing = "missing fields:";
        for (std::size_t i = fields.size; i < kNames.size(); ++i) {
            missing += std::string(i == fields.size ? " " : ", ") + kNames[i];
        }
        problems.push_back(missing);
    }
    return problems;
}

std::vector<LineWarning> checkLogbookLines(const std::filesystem::path& file) {
    std::vector<LineWarning> warnings;
    RegularFile in(file);
    if (!in.ok()) return warnings;
    std::string line;
    // A file saved by a PC editor: every line with bytes beyond ASCII is valid UTF-8.
    bool utf8Lines = false;
    bool otherLines = false;
    bool headerSeen = false;
    std::int64_t untold = 0;  // problems beyond the ones listed
    char buffer[65536];
    std::size_t at = 0;
    std::size_t filled = 0;
    bool more = true;
    // The next line without its LF; false at the end of the file.
    const auto nextLine = [&]() {
        line.clear();
        for (;;) {
            if (at == filled) {
                // Once a read has brought nothing, the file is not read again. An error ends the
                // loop just as the end of the file does.
                const long got = more ? in.read(buffer, sizeof buffer) : 0;
                if (got <= 0) {
                    more = false;
                    // A last line without LF still counts; the next call then finds nothing and
                    // ends the loop.
                    return !line.empty();
                }
                filled = static_cast<std::size_t>(got);
                at = 0;
            }
            const char* start = buffer + at;
            const void* end = std::memchr(start, '\n', filled - at);
            if (end != nullptr) {
                const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(end) - start);
                line.append(start, length);
                at += length + 1;
                return true;
            }
            // The line runs past the buffer, so its first part is kept and the next block is read.
            line.append(start, filled - at);
            at = filled;
        }
    };
    // Skipped lines are numbered too, so that the numbers match those in an editor.
    for (std::int64_t number = 1; nextLine(); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // This comes before the line is cut at a zero byte or skipped, so the header and short
        // lines also count for the encoding.
        if (hasHighBytes(line)) {
            (ce::fromUtf8Strict(line) ? utf8Lines : otherLines) = true;
        }
        const std::size_t zero = line.find('\0');
        // Without a zero byte the position is npos, and substr then keeps the whole line.
        const std::string_view text = std::string_view(line).substr(0, zero);
        if (text.size() < kShortestLine) continue;
        if (!headerSeen) {
            headerSeen = true;
            continue;
        }
        for (std::string& problem : checkEntryLine(text)) {
            if (warnings.size() < kMostWarnings) {
                warnings.push_back({number, std::move(problem)});
            } else {
                ++untold;
            }
        }
    }
    if (untold > 0) {
        warnings.push_back(LineWarning{0, "and " + std::to_string(untold) + " more problems on later lines"});
    }
    // One line that is not valid UTF-8 is enough to suppress this warning.
    if (utf8Lines && !otherLines) {
        // Inserted at the front, so it stands before the problems of single lines and is not
        // subject to their limit.
        warnings.insert(warnings.begin(),
                        {0, "the file is UTF-8 with multi-byte characters, but logbooks are "
                            "Windows-1252: those characters will read as others"});
    }
    return warnings;
}

}  // namespace odovo::report
