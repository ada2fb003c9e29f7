#include "host_logbook/logbook_shape.h"

#include "host_logbook/refusal.h"
#include "host_logbook/shown_text.h"
#include "logbook/field_text.h"

namespace odovo::host_logbook {

namespace {

bool digits(std::string_view text, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// "YYYY/MM/DD" in the date columns, then a field delimiter: the form of every entry and
// of the header, whose date is 0000/00/00. Month and day are not checked: a hand-edited
// line such as 2024/01/-1 is still an entry, which a save keeps as it is.
bool startsWithLogbookDate(std::string_view text) {
    return text.size() > 10 && digits(text, 0, 4) && text[4] == '/' && text[7] == '/' &&
           isFieldDelimiter(static_cast<unsigned char>(text[10]));
}

bool blank(std::string_view text) { return text.find_first_not_of(" \t\r") == std::string_view::npos; }

// A line for a message: printable, and cut.
std::string shown(std::string_view text) {
    constexpr std::size_t kMost = 60;
    std::string out = "\"";
    std::size_t i = 0;
    for (; i < text.size() && i < kMost; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    }
    // A character begun in UTF-8 is finished, never cut.
    for (; i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; ++i) out += text[i];
    return out + (i < text.size() ? "...\"" : "\"");
}

std::string lookOf(const std::string& line, bool zeroBytes) {
    if (zeroBytes) return "it holds zero bytes, as UTF-16 text or binary data does";
    std::size_t commas = 0;
    for (const char c : line) commas += (c == ',' || c == ';' || c == '\t') ? 1 : 0;
    if (commas >= 2) return "it looks like a table, its first line " + shown(line);
    return "its first line is " + shown(line);
}

}  // namespace

void LogbookShape::observe(const LogbookLine& line) {
    if (next_ != nullptr) next_->observe(line);
    if (blank(line.bytes)) return;
    if (!seen_) {
        seen_ = true;
        firstLine_ = std::string(line.bytes);
        zeroBytes_ = line.text.size() != line.bytes.size();
        headerFits_ = line.kind == LineKind::Header && !zeroBytes_ && startsWithLogbookDate(line.text);
        return;
    }
    if (line.kind == LineKind::WrittenEntry || (line.kind == LineKind::Entry && startsWithLogbookDate(line.text))) {
        ++entries_;
        return;
    }
    if (others_++ == 0) {
        firstOther_ = line.number;
        firstOtherText_ = std::string(line.bytes);
    }
}

void LogbookShape::refuseUnlessLogbook(const std::filesystem::path& file) const {
    if (!seen_) return;
    const std::string what = shownName(file) + " is no logbook, and is left as it is: ";
    if (!headerFits_) {
        throw Refusal(what + lookOf(firstLine_, zeroBytes_) +
                      ", where a logbook's header 0000/00/00,DISTANCE,CURRENCY,VOLUME,FUEL stands");
    }
    if (others_ > entries_) {
        throw Refusal(what + std::to_string(others_) + " of its " + std::to_string(others_ + entries_) +
                      " lines after the header are no entries, the first line " + std::to_string(firstOther_) +
                      ": " + shown(firstOtherText_));
    }
}

}  // namespace odovo::host_logbook
