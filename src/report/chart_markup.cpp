/*
 * Turns texts and numbers into pieces of HTML and SVG. Text is decoded from UTF-16 into code
 * points, and each one is escaped or replaced as it is appended as UTF-8. Width estimates and
 * clipping count the same decoded characters, so a surrogate pair counts once and is not cut in
 * half.
 */
#include "report/chart_markup.h"

#include <cmath>
#include <cstdio>

#include "host_logbook/shown_text.h"
#include "platform/text/utf8.h"

namespace odovo::report {

namespace {

constexpr double kEmPerCharacter = 0.62;

bool allowedInHtml(char32_t c) {
    if (c < 0x20) return c == u'\t' || c == u'\n' || c == u'\r';
    if (c >= 0x7F && c <= 0x9F) return false;
    if (c >= 0xFDD0 && c <= 0xFDEF) return false;
    // The last two code points of every plane are noncharacters: 0x1FFFE and 0x1FFFF both give
    // 0xFFFE under the mask.
    return (c & 0xFFFE) != 0xFFFE;
}

void appendEscaped(std::string& out, char32_t c) {
    switch (c) {
        case U'&': out += "&amp;"; break;
        case U'<': out += "&lt;"; break;
        case U'>': out += "&gt;"; break;
        case U'"': out += "&quot;"; break;
        case U'\'': out += "&#39;"; break;
        default: ce::appendUtf8(out, allowedInHtml(c) ? c : U'\uFFFD');
    }
}

bool isHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The characters of the text; a lone surrogate is one character of its own.
template <typename Visit>
void eachCharacter(std::u16string_view text, Visit visit) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (isHigh(c) && i + 1 < text.size() && isLow(text[i + 1])) {
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is 0x1F600.
            visit(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00), i, 2);
            ++i;
        } else {
            visit(isHigh(c) || isLow(c) ? U'\uFFFD' : static_cast<char32_t>(c), i, 1);
        }
    }
}

}  // namespace

std::string markupText(std::u16string_view text) {
    // Controls shown as the rest of the page and the text report show them.
    const std::u16string shown = ce::fromUtf8(host_logbook::escapedControls(ce::toUtf8(text)));
    std::string out;
    out.reserve(shown.size());
    eachCharacter(shown, [&](char32_t c, std::size_t, std::size_t) { appendEscaped(out, c); });
    return out;
}

std::string markupText(std::string_view ascii) {
    std::string out;
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and pass
    // as ASCII.
    for (const char c : ascii) appendEscaped(out, static_cast<unsigned char>(c) < 0x80 ? c : U'\uFFFD');
    return out;
}

double textWidth(std::u16string_view text, double fontSize) {
    std::size_t characters = 0;
    eachCharacter(text, [&](char32_t, std::size_t, std::size_t) { ++characters; });
    return static_cast<double>(characters) * kEmPerCharacter * fontSize;
}

std::u16string clippedText(std::u16string_view text, double width, double fontSize) {
    if (textWidth(text, fontSize) <= width) return std::u16string(text);
    // At font size 10 a width of 65 holds 10.48 characters, which leaves 9.48 for text: nine are
    // kept and the ellipsis is the tenth.
    const double room = width / (kEmPerCharacter * fontSize) - 1;  // the ellipsis takes one
    std::size_t kept = 0;
    std::size_t end = 0;
    eachCharacter(text, [&](char32_t, std::size_t at, std::size_t units) {
        if (static_cast<double>(kept + 1) <= room) {
            ++kept;
            end = at + units;
        }
    });
    return std::u16string(text.substr(0, end)) + u"\u2026";
}

std::string svgNumber(double value) {
    char text[64];
    const double rounded = std::round(value * 100.0) / 100.0;
    // A value such as -0.001 rounds to negative zero, which equals 0.0 and would otherwise print
    // as -0.00.
    std::snprintf(text, sizeof text, "%.2f", rounded == 0.0 ? 0.0 : rounded);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

}  // namespace odovo::report
