/*
 * Turns JSON text into a tree of Json values by recursive descent. The first character of a value
 * decides its kind, and arrays and objects call back into the same method for what they hold. All
 * steps share one cursor that moves only forward, so each must leave it just behind what it has
 * read. A violation throws with the cursor's position, so a caller gets a whole tree or none.
 */
#include "json_parser.h"

#include <cctype>

namespace odovo::testing {

namespace {

class Parser {
public:
    explicit Parser(const std::string& text) : text_(text) {}

    Json document() {
        Json value = parseValue();
        skipSpace();
        if (pos_ != text_.size()) fail("text after the value");
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& what) {
        throw std::runtime_error("JSON: " + what + " at " + std::to_string(pos_));
    }
    // Takes just the four blanks JSON allows. std::isspace would also let form feeds and vertical
    // tabs through.
    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\t')) {
            ++pos_;
        }
    }
    // Skips blanks even when the character is not there, so it suits punctuation between values
    // but not the inside of a string.
    bool take(char c) {
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) fail(std::string("expected ") + c);
    }
    // Skips no blanks and ignores what follows the word: "truex" matches here, and the x is then
    // refused by the caller. A tail shorter than the word compares as unequal.
    bool literal(const char* word) {
        const std::string w(word);
        if (text_.compare(pos_, w.size(), w) == 0) {
            pos_ += w.size();
            return true;
        }
        return false;
    }

    Json parseValue() {
        skipSpace();
        if (pos_ >= text_.size()) fail("unexpected end");
        Json value;
        const char c = text_[pos_];
        if (c == '{') {
            value.kind = Json::Kind::Object;
            ++pos_;
            if (take('}')) return value;
            do {
                skipSpace();
                std::string key = parseString();
                expect(':');
                // The pair is built after parseValue has returned, so the key is still whole while
                // the value is read. A repeated key is kept as a second member, and lookup by name
                // finds the first.
                value.members.emplace_back(std::move(key), parseValue());
            } while (take(','));
            expect('}');
        } else if (c == '[') {
            value.kind = Json::Kind::Array;
            ++pos_;
            if (take(']')) return value;
            do {
                // After a comma another value is required, so "[1,]" ends in parseNumber with
                // "digits expected".
                value.items.push_back(parseValue());
            } while (take(','));
            expect(']');
        } else if (c == '"') {
            value.kind = Json::Kind::String;
            value.text = parseString();
        } else if (literal("true")) {
            value.kind = Json::Kind::Bool;
            value.boolean = true;
        } else if (literal("false")) {
            value.kind = Json::Kind::Bool;
        } else if (literal("null")) {
            value.kind = Json::Kind::Null;
        } else {
            // Whatever matched nothing above is tried as a number, so a stray letter is reported
            // as missing digits.
            value.kind = Json::Kind::Number;
            value.text = parseNumber();
        }
        return value;
    }

    // Checks the form but returns the source text unconverted. It needs a character at the cursor,
    // which parseValue has made sure of.
    std::string parseNumber() {
        const std::size_t start = pos_;
        auto digits = [&] {
            const std::size_t from = pos_;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
            if (pos_ == from) fail("digits expected");
        };
        if (text_[pos_] == '-') ++pos_;
        // A leading zero stands alone: "012" ends after the 0, and the caller then refuses the 12.
        if (pos_ < text_.size() && text_[pos_] == '0') {
            ++pos_;
        } else {
            digits();
        }
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            digits();
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            digits();
        }
        return text_.substr(start, pos_ - start);
    }

    // Splits a code point into six-bit groups behind a length mark. 0x20AC gives 0xE0 | 2, 0x80 |
    // 2 and 0x80 | 0x2C, the bytes E2 82 AC.
    static void appendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    unsigned hex4() {
        if (pos_ + 4 > text_.size()) fail("short \\u escape");
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[pos_++];
            value <<= 4;
            if (h >= '0' && h <= '9') value |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f') value |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') value |= static_cast<unsigned>(h - 'A' + 10);
            else fail("bad hex digit");
        }
        return value;
    }

    std::string parseString() {
        if (pos_ >= text_.size() || text_[pos_] != '"') fail("string expected");
        ++pos_;
        std::string out;
        for (;;) {
            if (pos_ >= text_.size()) fail("unterminated string");
            const char c = text_[pos_++];
            if (c == '"') return out;
            // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be
            // negative and pass for control characters.
            if (static_cast<unsigned char>(c) < 0x20) fail("raw control character in string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) fail("unterminated escape");
            const char e = text_[pos_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned code = hex4();
                if (code >= 0xD800 && code < 0xDC00) {
                    if (!literal("\\u")) fail("lone high surrogate");
                    const unsigned low = hex4();
                    if (low < 0xDC00 || low > 0xDFFF) fail("bad low surrogate");
                    // Each half of a pair carries ten bits. D83D and DE00 give 0x10000 + (0x3D <<
                    // 10) + 0x200 = 0x1F600.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code <= 0xDFFF) {
                    fail("lone low surrogate");
                }
                appendUtf8(out, code);
                break;
            }
            default: fail("bad escape");
            }
        }
    }

    // Held by reference, so the text must outlive the parser.
    const std::string& text_;
    std::size_t pos_ = 0;
};

}  // namespace

Json parseJson(const std::string& text) { return Parser(text).document(); }

}  // namespace odovo::testing
