#include "report/line_warnings.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "logbook/day_number.h"
#include "logbook/entry_line.h"
#include "logbook/field_text.h"
#include "platform/text/codepage.h"
#include "platform/text/utf8.h"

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

bool isDate(int year, int month, int day) {
    ce::SYSTEMTIME date{};
    date.wYear = static_cast<ce::WORD>(year);
    date.wMonth = static_cast<ce::WORD>(month);
    date.wDay = static_cast<ce::WORD>(day);
    return dayNumber(date).has_value();
}

bool isDate(std::string_view line) {
    if (line.size() < 10 || !allDigits(line.substr(0, 4)) || !allDigits(line.substr(5, 2)) ||
        !allDigits(line.substr(8, 2))) {
        return false;
    }
    return isDate(digitsValue(line.substr(0, 4)), digitsValue(line.substr(5, 2)), digitsValue(line.substr(8, 2)));
}

// At most four fields, split as the reader splits them; the check runs on every line of a
// logbook, so it allocates nothing.
struct Fields {
    std::array<std::string_view, 4> items;
    std::size_t size = 0;
};

Fields tokens(std::string_view text) {
    Fields found;
    std::size_t at = 0;
    while (found.size < found.items.size()) {
        while (at < text.size() && isFieldDelimiter(text[at])) ++at;
        if (at == text.size()) break;
        std::size_t end = at;
        while (end < text.size() && !isFieldDelimiter(text[end])) ++end;
        found.items[found.size++] = text.substr(at, end - at);
        at = end;
    }
    return found;
}

// Messages are UTF-8, so the raw bytes of the file are decoded from the code page first.
std::string quoted(std::string_view bytes) { return "\"" + ce::toUtf8(ce::fromCodePage(bytes)) + "\""; }

// Eight bytes at a time: the check asks it of every line of the file.
bool hasHighBytes(std::string_view bytes) {
    std::uint64_t seen = 0;
    std::size_t at = 0;
    for (; at + sizeof seen <= bytes.size(); at += sizeof seen) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        seen |= word;
    }
    for (; at < bytes.size(); ++at) seen |= static_cast<unsigned char>(bytes[at]);
    return (seen & 0x8080808080808080ull) != 0;
}

}  // namespace

std::vector<std::string> checkEntryLine(std::string_view line) {
    std::vector<std::string> problems;
    if (!isDate(line)) {
        problems.push_back("the date " + quoted(line.substr(0, 10)) + " is no date");
    }
    const Fields fields = tokens(line.size() > kFirstTokenColumn ? line.substr(kFirstTokenColumn) : "");
    static constexpr std::array<const char*, 4> kNames = {"reading", "price", "volume", "category"};
    if (fields.size >= 1 && !isInteger(fields.items[0])) {
        problems.push_back("the reading " + quoted(fields.items[0]) + " is not a number");
    }
    for (std::size_t i = 1; i < 3 && i < fields.size; ++i) {
        if (!isDecimal(fields.items[i])) {
            problems.push_back(std::string("the ") + kNames[i] + " " + quoted(fields.items[i]) + " is not a number");
        }
    }
    if (fields.size < kNames.size()) {
        std::string missing = "missing fields:";
        for (std::size_t i = fields.size; i < kNames.size(); ++i) {
            missing += std::string(i == fields.size ? " " : ", ") + kNames[i];
        }
        problems.push_back(missing);
    }
    return problems;
}

void LineCheck::observe(const LogbookLine& line) {
    // Once a line is neither ASCII nor UTF-8 the file is no UTF-8 text, whatever follows.
    if (!otherLines_ && hasHighBytes(line.bytes)) {
        (ce::fromUtf8Strict(line.bytes) ? utf8Lines_ : otherLines_) = true;
    }
    // The load read a written entry's reading, price, volume and category as sound; only
    // the date's month and day can still be no date.
    if (line.kind == LineKind::WrittenEntry && writtenDateIsDate(line.text)) return;
    if (line.kind == LineKind::Entry || line.kind == LineKind::WrittenEntry) check(line);
}

bool LineCheck::writtenDateIsDate(std::string_view text) {
    const auto twoDigits = [text](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    const int year = twoDigits(0) * 100 + twoDigits(2);
    const int month = twoDigits(5);
    const int day = twoDigits(8);
    // Every month has a 1st to a 28th: within those only the year can make no date, and
    // nearly every line has the year of the line before.
    constexpr int kDaysOfEveryMonth = 28;
    if (month >= 1 && month <= 12 && day >= 1 && day <= kDaysOfEveryMonth) {
        if (!yearChecked_ || year != checkedYear_) {
            yearIsDate_ = isDate(year, 1, 1);
            checkedYear_ = year;
            yearChecked_ = true;
        }
        return yearIsDate_;
    }
    return isDate(year, month, day);
}

void LineCheck::check(const LogbookLine& line) {
    for (std::string& problem : checkEntryLine(line.text)) {
        if (warnings_.size() < kMostWarnings) {
            warnings_.push_back({line.number, std::move(problem)});
        } else {
            ++untold_;
        }
    }
}

std::vector<LineWarning> LineCheck::warnings() const {
    std::vector<LineWarning> warnings = warnings_;
    if (untold_ > 0) {
        warnings.push_back(LineWarning{0, "and " + std::to_string(untold_) + " more problems on later lines"});
    }
    if (utf8Lines_ && !otherLines_) {
        warnings.insert(warnings.begin(),
                        {0, "the file is UTF-8 with multi-byte characters, but logbooks are "
                            "Windows-1252: those characters will read as others"});
    }
    return warnings;
}

}  // namespace odovo::report
