// Code page 1252 conversions. Index: the 1252 table, one-character conversions,
// wcstombs/mbstowcs, the whole-string helpers.
#include "platform/text/codepage.h"

#include <array>
#include <cstdint>

namespace ce {
namespace {

// Bytes 0x80-0x9F; the rest of the code page equals Latin-1. The five bytes that the code
// page leaves undefined read as the control characters of the same number, so that every
// byte survives a round trip through UTF-16.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr char kUnmappable = '?';

char16_t unitOfByte(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

char byteOfUnit(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == unit) return static_cast<char>(0x80 + i);
    return kUnmappable;
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Walks UTF-16 text, delivering one code page byte per character: a surrogate pair is
// one character outside the code page and becomes one "?".
template <typename Sink>
void eachByte(std::u16string_view text, Sink sink) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            ++i;
            if (!sink(kUnmappable)) return;
        } else if (!sink(byteOfUnit(text[i]))) {
            return;
        }
    }
}

}  // namespace

std::size_t wcstombs(char* dst, const char16_t* src, std::size_t maxBytes) {
    if (!src) return 0;
    const std::u16string_view text(src);
    std::size_t written = 0;
    if (!dst) {  // the length the whole text needs, as the C library answers
        eachByte(text, [&](char) { return ++written, true; });
        return written;
    }
    eachByte(text, [&](char b) {
        if (written >= maxBytes) return false;
        dst[written++] = b;
        return true;
    });
    if (written < maxBytes) dst[written] = '\0';
    return written;
}

std::size_t mbstowcs(char16_t* dst, const char* src, std::size_t maxUnits) {
    if (!src) return 0;
    const std::string_view bytes(src);
    if (!dst) return bytes.size();
    std::size_t written = 0;
    for (; written < bytes.size() && written < maxUnits; ++written)
        dst[written] = unitOfByte(static_cast<unsigned char>(bytes[written]));
    if (written < maxUnits) dst[written] = u'\0';
    return written;
}

std::string toCodePage(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    eachByte(text, [&](char b) { return out += b, true; });
    return out;
}

std::u16string fromCodePage(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (char b : bytes) out += unitOfByte(static_cast<unsigned char>(b));
    return out;
}

}  // namespace ce
