#include "host_logbook/shown_text.h"

#include <cstdio>

namespace odovo::host_logbook {

namespace {

unsigned byteAt(std::string_view text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

// The length of the well-formed UTF-8 sequence at text[at], 0 when none starts there.
std::size_t sequenceAt(std::string_view text, std::size_t at) {
    const unsigned lead = byteAt(text, at);
    if (lead < 0x80) return 1;
    const std::size_t size = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4                                  ? 4
                                                                                             : 0;
    if (size == 0 || at + size > text.size()) return 0;
    for (std::size_t i = 1; i < size; ++i) {
        if ((byteAt(text, at + i) & 0xC0) != 0x80) return 0;
    }
    // No overlong form, no surrogate, nothing past U+10FFFF.
    const unsigned second = byteAt(text, at + 1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F)) {
        return 0;
    }
    return size;
}

bool isC1(std::string_view text, std::size_t at, std::size_t size) {
    return size == 2 && byteAt(text, at) == 0xC2 && byteAt(text, at + 1) <= 0x9F;
}

bool isControl(unsigned byte) { return byte < 0x20 || byte == 0x7F; }

std::string hex(const char* form, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, form, value);
    return text;
}

// Whether the text must be quoted to be shown: what a terminal acts on, or a quote or a
// backslash that would make a quoted one ambiguous.
bool needsQuotes(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = sequenceAt(text, at);
        if (size == 0 || isC1(text, at, size)) return true;
        const unsigned byte = byteAt(text, at);
        if (size == 1 && (isControl(byte) || byte == '"' || byte == '\\')) return true;
        at += size;
    }
    return false;
}

// The one escape of every form: inQuotes also escapes a quote and a backslash.
std::string escaped(std::string_view utf8, bool inQuotes) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t size = sequenceAt(utf8, at);
        const unsigned byte = byteAt(utf8, at);
        if (size == 0) {
            out += hex("\\x%02X", byte);
            ++at;
            continue;
        }
        if (isC1(utf8, at, size)) {
            out += hex("\\u%04X", byteAt(utf8, at + 1));
        } else if (size > 1) {
            out.append(utf8.substr(at, size));
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (isControl(byte)) {
            out += hex("\\x%02X", byte);
        } else {
            if (inQuotes && (byte == '"' || byte == '\\')) out += '\\';
            out += static_cast<char>(byte);
        }
        at += size;
    }
    return out;
}

}  // namespace

std::string quotedText(std::string_view utf8) { return "\"" + escaped(utf8, true) + "\""; }

std::string escapedControls(std::string_view utf8) { return escaped(utf8, false); }

std::string shownText(std::string_view utf8) { return needsQuotes(utf8) ? quotedText(utf8) : std::string(utf8); }

std::string shownName(const std::filesystem::path& file) { return shownText(file.native()); }

}  // namespace odovo::host_logbook
