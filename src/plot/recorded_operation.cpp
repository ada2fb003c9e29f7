/*
 * Turns one recorded text line into a RecordedOperation and converts its pieces on demand.
 * readOperation splits the line at spaces, sends quoted parts through unquote, and keeps words and
 * values as strings. The members numbers, color and number parse those strings later, so a line
 * can read well and still hold a value that does not. Failure is an empty optional throughout,
 * without a partial result.
 */
#include "plot/recorded_operation.h"

#include <charconv>

#include "platform/text/utf8.h"

namespace odovo::plot {

namespace {

// Goes through UTF-16, which toUtf8 takes. A code point from 0x10000 up needs two units: 0x1F600
// less 0x10000 is 0xF600, which gives 0xD83D from its upper bits and 0xDE00 from its low ten.
void appendCodePoint(std::string& out, char32_t c) {
    std::u16string unit;
    if (c >= 0x10000) {
        unit += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        unit += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        unit += static_cast<char16_t>(c);
    }
    out += ce::toUtf8(unit);
}

// Reads a quoted text starting at line[at] == '"'; at ends past the closing quote.
std::optional<std::string> unquote(const std::string& line, std::size_t& at) {
    std::string out;
    for (++at; at < line.size(); ++at) {
        const char c = line[at];
        if (c == '"') {
            ++at;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash at the very end escapes nothing, so the text does not read.
        if (++at >= line.size()) return std::nullopt;
        switch (line[at]) {
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'u': {
                // Here at stands on the u. An opening brace must follow, then hex digits alone up
                // to the closing one; empty braces fail in from_chars.
                const std::size_t close = line.find('}', at);
                if (at + 1 >= line.size() || line[at + 1] != '{' || close == std::string::npos) return std::nullopt;
                unsigned value = 0;
                const char* first = line.data() + at + 2;
                const auto [end, error] = std::from_chars(first, line.data() + close, value, 16);
                if (error != std::errc() || end != line.data() + close) return std::nullopt;
                appendCodePoint(out, value);
                // The loop's own step moves past the brace.
                at = close;
                break;
            }
            default: return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<RecordedOperation> readOperation(const std::string& line) {
    RecordedOperation operation;
    // Without a space at is npos: the whole line is the name and the loop is skipped.
    std::size_t at = line.find(' ');
    operation.name = line.substr(0, at);
    while (at != std::string::npos && at < line.size()) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        if (line[at] == '"') {
            auto text = unquote(line, at);
            if (!text) return std::nullopt;
            // A later quoted word is dropped, yet it had to be unquoted to move at past it.
            if (!operation.text) operation.text = std::move(*text);
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '=') ++end;
        const std::string word = line.substr(at, end - at);
        if (end < line.size() && line[end] == '=') {
            at = end + 1;
            if (at < line.size() && line[at] == '"') {
                auto value = unquote(line, at);
                if (!value) return std::nullopt;
                operation.values[word] = std::move(*value);
            } else {
                // The last value has no space after it, so npos is cut to the line's end. Nothing
                // after the equals sign gives an empty value.
                const std::size_t valueEnd = std::min(line.find(' ', at), line.size());
                operation.values[word] = line.substr(at, valueEnd - at);
                at = valueEnd;
            }
            continue;
        }
        operation.words.push_back(word);
        at = end;
    }
    return operation;
}

// Comma and x both separate: "10,20" gives 10 and 20, "640x480" gives 640 and 480. How many
// numbers there must be is left to the caller.
std::optional<std::vector<int>> RecordedOperation::numbers(const std::string& word) const {
    std::vector<int> out;
    const char* at = word.data();
    const char* const end = word.data() + word.size();
    while (at < end) {
        int value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc()) return std::nullopt;
        out.push_back(value);
        if (next == end) break;
        if (*next != ',' && *next != 'x') return std::nullopt;
        at = next + 1;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

// Exactly six hex digits: "FF8000" gives red 0xFF, green 0x80 and blue 0, each cast keeping the
// low byte of its shift.
std::optional<ce::COLORREF> RecordedOperation::color(const std::string& key) const {
    const auto found = values.find(key);
    if (found == values.end() || found->second.size() != 6) return std::nullopt;
    unsigned rgb = 0;
    const auto [end, error] = std::from_chars(found->second.data(), found->second.data() + 6, rgb, 16);
    if (error != std::errc() || end != found->second.data() + 6) return std::nullopt;
    return ce::RGB(static_cast<ce::BYTE>(rgb >> 16), static_cast<ce::BYTE>(rgb >> 8), static_cast<ce::BYTE>(rgb));
}

// A missing key and a value such as "null" both give nothing; a caller that must tell them apart
// looks in values.
std::optional<int> RecordedOperation::number(const std::string& key) const {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(found->second.data(), found->second.data() + found->second.size(), value);
    if (error != std::errc() || end != found->second.data() + found->second.size()) return std::nullopt;
    return value;
}

}  // namespace odovo::plot
