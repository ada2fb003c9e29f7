// Index: text helpers (trimming, quoting, hex) / the line parser / the writer.
#include "platform/registry/reg_file.h"

#include <cstdio>
#include <optional>

#include "platform/registry/registry.h"
#include "platform/text/text_lines.h"
#include "platform/text/utf8.h"

namespace ce::registry {

namespace {

// The reader accepts either header, while the writer produces only this one.
constexpr std::string_view kHeaderV4 = "REGEDIT4";
constexpr std::string_view kHeaderV5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// ---- text helpers -------------------------------------------------------------------

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Carriage returns are stripped as well, so a line that ends in CR LF parses like one that ends in
// LF. The result is a view into the same characters, not a copy.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (isBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Covers NUL, tab and line breaks. A line break inside a quoted name or text would split its line
// in the file.
bool hasControlCharacter(std::u16string_view s) {
    for (char16_t c : s) {
        if (c < 0x20) return true;
    }
    return false;
}

// Escapes just the two characters that readQuoted unescapes, so a\b is written as "a\\b". Line
// breaks pass through unescaped; for string data, isPlainText keeps them out beforehand.
std::string quote(std::string_view utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '\\' || c == '"') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

// Reads a quoted text starting at s[0] == '"'. Returns the length consumed, including
// both quotes, or 0 when the text is not closed or holds an unknown escape.
std::size_t readQuoted(std::string_view s, std::string& out) {
    out.clear();
    for (std::size_t i = 1; i < s.size(); ++i) {
        // The index of the closing quote plus one is the length consumed. For "a\"b" the closing
        // quote is at index 5, so 6 is returned and out holds a"b.
        if (s[i] == '"') return i + 1;
        if (s[i] == '\\') {
            if (i + 1 >= s.size() || (s[i + 1] != '\\' && s[i + 1] != '"')) return 0;
            ++i;
        }
        out.push_back(s[i]);
    }
    return 0;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// 1 to 8 hex digits, nothing else.
bool parseHexNumber(std::string_view s, DWORD& value) {
    // Eight digits are 32 bits, so the shifts below cannot push a digit out of the DWORD.
    if (s.empty() || s.size() > 8) return false;
    value = 0;
    for (char c : s) {
        const int d = hexDigit(c);
        if (d < 0) return false;
        // Each digit moves the earlier ones up by four bits: "1f" gives 1, then 16 + 15 = 31.
        value = (value << 4) | static_cast<DWORD>(d);
    }
    return true;
}

// "02,00,0a": bytes of one or two hex digits, separated by commas; empty means no bytes.
bool parseHexBytes(std::string_view list, std::vector<BYTE>& out) {
    out.clear();
    list = trim(list);
    if (list.empty()) return true;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = list.find(',', start);
        const std::string_view item = trim(list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        DWORD byte = 0;
        // Two digits at most keep the number within a byte. An empty item, as after a trailing
        // comma or between two commas, is refused by parseHexNumber and fails the whole list.
        if (item.size() > 2 || !parseHexNumber(item, byte)) return false;
        // Checked before adding, so a value of exactly kMaxRegValueBytes is still accepted.
        if (out.size() >= kMaxRegValueBytes) return false;
        out.push_back(static_cast<BYTE>(byte));
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

// Keeps a list that ends in a stray backslash from swallowing the next entry: a line starting with
// '[', '"' or '@' is no continuation.
bool isHexContinuation(std::string_view line) {
    for (char c : line) {
        if (hexDigit(c) < 0 && c != ',' && c != '\\' && !isBlank(c)) return false;
    }
    return true;
}

// Low byte first, with a terminating zero unit added: "A" becomes 41 00 00 00. isPlainText undoes
// this when the tree is written.
std::vector<BYTE> utf16Bytes(std::u16string_view text) {
    std::vector<BYTE> bytes;
    bytes.reserve((text.size() + 1) * 2);
    for (char16_t c : text) {
        bytes.push_back(static_cast<BYTE>(c & 0xFF));
        bytes.push_back(static_cast<BYTE>(c >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

// ---- the line parser ---------------------------------------------------------------

class Parser {
public:
    // The lines are kept as views, so the text must outlive the parser.
    explicit Parser(std::string_view text) {
        if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
        lines_ = splitTextLines(text);
    }

    ParsedRegFile run() {
        bool first = true;
        // The index is a member because parseHex moves it past the continuation lines it has
        // consumed.
        for (line_ = 0; line_ < lines_.size(); ++line_) {
            const std::string_view line = trim(lines_[line_]);
            if (line.empty() || line.front() == ';') continue;
            // A header counts only as the first line that is neither blank nor a comment. Its
            // absence is no error, and one further down is reported as skipped.
            const bool isHeader = first && (line == kHeaderV4 || line == kHeaderV5);
            first = false;
            if (isHeader) continue;
            // Numbers count from 1. When a continued hex value fails, line_ still points at its
            // first line, and the lines after it are then tried, and reported, on their own.
            if (!parseLine(line)) result_.skippedLines.push_back(static_cast<int>(line_ + 1));
        }
        // Moves the result out, so a parser is good for one run.
        return std::move(result_);
    }

private:
    bool parseLine(std::string_view line) {
        if (line.front() == '[') {
            // A bad key line clears the current key, so the values below it are skipped rather
            // than stored under the key before. A lone "[" fails the test for ']', which keeps
            // size() - 2 from wrapping around.
            current_ = line.back() == ']' ? parseKeyPath(line.substr(1, line.size() - 2)) : nullptr;
            return current_ != nullptr;
        }
        if (line.front() == '"' || line.front() == '@') return current_ != nullptr && parseValue(line);
        return false;
    }

    // "HKEY_LOCAL_MACHINE\SOFTWARE\Quillmar": the key, created when new; null when bad.
    RegKey* parseKeyPath(std::string_view path) {
        const std::optional<std::u16string> text = fromUtf8Strict(path);
        if (!text) return nullptr;
        const std::u16string_view all(*text);
        const std::size_t firstSlash = all.find(u'\\');
        const std::u16string_view rootText = all.substr(0, firstSlash);
        RegKey* key = nullptr;
        for (Root r : kRoots) {
            if (sameName(rootText, rootName(r))) key = &result_.tree.root(r);
        }
        if (key == nullptr) return nullptr;
        // A root on its own is a valid key, and values may sit directly in it.
        if (firstSlash == std::u16string_view::npos) return key;
        // Every name on the path is checked before anything is created.
        std::vector<std::u16string_view> names;
        std::size_t start = firstSlash + 1;
        while (true) {
            const std::size_t end = all.find(u'\\', start);
            const std::u16string_view name = all.substr(start, end == std::u16string_view::npos ? end : end - start);
            // A trailing or doubled backslash gives an empty name, which is refused here.
            if (!isStorableKeyName(name)) return nullptr;
            names.push_back(name);
            if (end == std::u16string_view::npos) break;
            start = end + 1;
        }
        for (std::u16string_view name : names) {
            RegKey* child = key->findChild(name);
            // An existing key is reused, so a path that appears twice in the file adds to the same
            // key.
            key = child != nullptr ? child : &key->addChild(std::u16string(name));
        }
        return key;
    }

    bool parseValue(std::string_view line) {
        RegValue value;
        // For '@', the default value, one character is consumed and the name stays empty.
        std::size_t pos = 1;
        if (line.front() == '"') {
            std::string name;
            pos = readQuoted(line, name);
            if (pos == 0) return false;
            std::optional<std::u16string> decoded = fromUtf8Strict(name);
            if (!decoded || !isStorableValueName(*decoded)) return false;
            value.name = std::move(*decoded);
        }
        std::string_view rest = trim(line.substr(pos));
        // Blanks on either side of '=' are tolerated.
        if (rest.empty() || rest.front() != '=') return false;
        rest = trim(rest.substr(1));
        if (!parseData(rest, value)) return false;
        // Matters for quoted texts; parseHexBytes has already held hex lists to this limit.
        if (value.data.size() > kMaxRegValueBytes) return false;
        // The key is touched only once the whole line has proved good, so a refused line leaves
        // its values as they were.
        current_->setValue(std::move(value));
        return true;
    }

    bool parseData(std::string_view data, RegValue& value) {
        if (data.starts_with('"')) {
            std::string text;
            const std::size_t used = readQuoted(data, text);
            // Anything but blanks after the closing quote makes the line bad.
            if (used == 0 || !trim(data.substr(used)).empty()) return false;
            const std::optional<std::u16string> units = fromUtf8Strict(text);
            // A NUL inside the text would look like its end, since utf16Bytes adds a terminating
            // one. The writer puts data with such a NUL out as hex instead.
            if (!units || units->find(u'\0') != std::u16string::npos) return false;
            value.type = REG_SZ;
            value.data = utf16Bytes(*units);
            return true;
        }
        if (data.starts_with("dword:")) {
            DWORD number = 0;
            if (!parseHexNumber(trim(data.substr(6)), number)) return false;
            value.type = REG_DWORD;
            // Stored low byte first whatever the host's byte order: dword:00000102 becomes 02 01
            // 00 00.
            value.data = {static_cast<BYTE>(number), static_cast<BYTE>(number >> 8), static_cast<BYTE>(number >> 16),
                          static_cast<BYTE>(number >> 24)};
            return true;
        }
        if (data.starts_with("hex")) return parseHex(data.substr(3), value);
        return false;
    }

    // After "hex": "(N):list" or ":list", the list perhaps continued on following lines.
    bool parseHex(std::string_view data, RegValue& value) {
        // The type when no "(N)" follows; with one, N is read as hex and replaces it, whether or
        // not it is a known type.
        value.type = REG_BINARY;
        if (data.starts_with('(')) {
            const std::size_t close = data.find(')');
            if (close == std::string_view::npos || !parseHexNumber(data.substr(1, close - 1), value.type)) return false;
            data.remove_prefix(close + 1);
        }
        if (!data.starts_with(':')) return false;
        std::string list(trim(data.substr(1)));
        // A local index, so that a value which fails halfway leaves line_ where it was.
        std::size_t next = line_ + 1;
        while (!list.empty() && list.back() == '\\') {
            // The backslash is dropped and the next line joined on: "02,00,\" followed by "0a"
            // gives "02,00,0a". A backslash on the last line of the file has nothing to join and
            // fails the value.
            list.pop_back();
            if (next >= lines_.size()) return false;
            const std::string_view more = trim(lines_[next]);
            // Three characters per byte, two digits and a comma, cover a list of the largest size;
            // the check stops a longer run of continuation lines from growing the text further.
            if (!isHexContinuation(more) || list.size() > kMaxRegValueBytes * 3) return false;
            list += more;
            ++next;
        }
        if (!parseHexBytes(list, value.data)) return false;
        line_ = next - 1;  // the continuation lines belong to this value
        return true;
    }

    std::vector<std::string_view> lines_;
    std::size_t line_ = 0;
    // Null before the first key line and after a bad one; values are refused while it is. It
    // points into result_.tree.
    RegKey* current_ = nullptr;
    ParsedRegFile result_;
};

// ---- the writer --------------------------------------------------------------------

std::string hexList(const std::vector<BYTE>& bytes) {
    // Writes the list on a single line, without continuations, in the form parseHexBytes reads:
    // bytes 2, 0, 10 become "02,00,0a".
    std::string out;
    char digits[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
        if (i > 0) out.push_back(',');
        out += digits;
    }
    return out;
}

// A REG_SZ written as a quoted text must read back to the same bytes.
bool isPlainText(const std::vector<BYTE>& data, std::u16string& text) {
    // At least one whole unit is needed, which also makes the call to back() below valid.
    if (data.size() < 2 || data.size() % 2 != 0) return false;
    text.clear();
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    // Without a terminating zero the data cannot be quoted, because reading it back would add one.
    // 41 00 00 00 passes as "A", while 41 00 alone goes out as hex.
    if (text.back() != u'\0') return false;
    text.pop_back();
    return !hasControlCharacter(text) && isWellFormedUtf16(text);
}

std::string formatData(const RegValue& value) {
    std::u16string text;
    if (value.type == REG_SZ && isPlainText(value.data, text)) return quote(toUtf8(text));
    // A REG_DWORD of any other length falls through to the hex form with its type number, which
    // keeps its bytes as they are.
    if (value.type == REG_DWORD && value.data.size() == 4) {
        const DWORD number = static_cast<DWORD>(value.data[0]) | (static_cast<DWORD>(value.data[1]) << 8) |
                             (static_cast<DWORD>(value.data[2]) << 16) | (static_cast<DWORD>(value.data[3]) << 24);
        char digits[16];
        std::snprintf(digits, sizeof digits, "dword:%08x", static_cast<unsigned>(number));
        return digits;
    }
    if (value.type == REG_BINARY) return "hex:" + hexList(value.data);
    char prefix[24];
    // The type is written in hex, as parseHex reads it; eight digits at most fit the buffer
    // easily.
    std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(value.type));
    return prefix + hexList(value.data);
}

void formatKey(const RegKey& key, const std::string& path, bool isRoot, std::string& out) {
    // A key that only leads to others is implied by their lines.
    if (!key.values().empty() || (key.children().empty() && !isRoot)) {
        out += "\n[" + path + "]\n";
        for (const RegValue& value : key.values()) {
            // An empty name is the key's default value, which the parser reads back from '@'.
            out += value.name.empty() ? std::string("@") : quote(toUtf8(value.name));
            out += '=';
            out += formatData(value);
            out += '\n';
        }
    }
    // Children follow their parent's values, each under its full path. For a key A that holds only
    // B, just the line ending in \A\B is written, and parseKeyPath creates A again on the way.
    for (const auto& child : key.children()) formatKey(*child, path + "\\" + toUtf8(child->name()), false, out);
}

}  // namespace

// A backslash is refused because it separates the names on a key path, where there is no escape
// for it.
bool isStorableKeyName(std::u16string_view name) {
    return !name.empty() && name.size() <= kMaxRegKeyNameLength && !hasControlCharacter(name) &&
           name.find(u'\\') == std::u16string_view::npos && isWellFormedUtf16(name);
}

// Unlike a key name, this may be empty, for the default value, and may hold backslashes, since it
// is written quoted and escaped.
bool isStorableValueName(std::u16string_view name) {
    return name.size() <= kMaxRegValueNameLength && !hasControlCharacter(name) && isWellFormedUtf16(name);
}

ParsedRegFile parseRegFile(std::string_view text) { return Parser(text).run(); }

std::string formatRegFile(const RegTree& tree) {
    std::string out(kHeaderV4);
    out += '\n';
    // A root without values or children writes nothing, so an empty tree gives just the header
    // line.
    for (Root r : kRoots) formatKey(tree.root(r), toUtf8(rootName(r)), true, out);
    return out;
}

std::optional<std::string> regFileText(std::string_view bytes) {
    const bool little = bytes.starts_with("\xFF\xFE");
    // Without a UTF-16 byte order mark the bytes are passed on as they are, less a UTF-8 mark.
    // They are not checked here; the parser decodes names and texts strictly, line by line.
    if (!little && !bytes.starts_with("\xFE\xFF")) {
        if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
        return std::string(bytes);
    }
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::u16string units;
    // The mark guarantees at least two bytes, so the subtraction cannot go below zero.
    units.reserve(bytes.size() / 2 - 1);
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // The mark decides which byte is the high one: 41 00 after FF FE and 00 41 after FE FF
        // both give the unit 0x0041.
        units += static_cast<char16_t>(little ? (second << 8) | first : (first << 8) | second);
    }
    const std::string text = toUtf8(units);
    if (fromUtf8(text) != units) return std::nullopt;  // a lone surrogate
    return text;
}

}  // namespace ce::registry
