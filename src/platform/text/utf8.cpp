// UTF-8 decoding and encoding. Index: surrogates, the one-sequence decoder, the two
// decoding modes, the encoder.
#include "platform/text/utf8.h"

namespace ce {
namespace {

// Converts between UTF-8 and UTF-16 one code point at a time, keeping no state between calls. Both
// decoding functions loop over decodeOne, which moves their index itself, and pass each code point
// to appendUtf16; they differ only in how they treat an empty result. In the other direction
// toUtf8 joins surrogate pairs and leaves the byte layout to appendUtf8.
constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Decodes one sequence at text[i] and advances i past it. A malformed sequence gives
// nothing and leaves i after its longest valid beginning, at least one byte further.
std::optional<char32_t> decodeOne(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // The index moves before anything is checked, so a caller's loop advances even on bad input.
    // The caller must ensure that i is inside the text.
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int trail = 0;
    char32_t c = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the first trail byte
    // C0 and C1 could only start overlong forms, 80 to BF are trail bytes and F5 upwards lies
    // beyond U+10FFFF, so these all end in the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail = 1, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail = 2, c = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trail = 3, c = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return std::nullopt;
    }
    for (int k = 0; k < trail; ++k) {
        if (i >= text.size()) return std::nullopt;
        const unsigned char b = byte(i);
        // The offending byte is not consumed, so the next call starts with it: E2 82 41 fails at
        // 41, and 41 is then read as "A".
        if (b < (k == 0 ? low : 0x80) || b > (k == 0 ? high : 0xBF)) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
        ++i;
    }
    return c;
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // For U+1F600 this leaves 0xF600; its upper ten bits, 0x3D, give D83D and its lower ten,
        // 0x200, give DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

}  // namespace

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u16string fromUtf8(std::string_view text) {
    std::u16string out;
    // One unit per byte is enough: four bytes make at most two units, and a replacement uses up at
    // least one byte.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) appendUtf16(out, decodeOne(text, i).value_or(kReplacement));
    return out;
}

std::optional<std::u16string> fromUtf8Strict(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::optional<char32_t> c = decodeOne(text, i);
        if (!c) return std::nullopt;
        appendUtf16(out, *c);
    }
    return out;
}

std::string toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // The reverse of appendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(text[i]) || isLowSurrogate(text[i])) {
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

bool isWellFormedUtf16(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isHighSurrogate(text[i])) {
            if (i + 1 >= text.size() || !isLowSurrogate(text[i + 1])) return false;
            ++i;
        } else if (isLowSurrogate(text[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace ce
