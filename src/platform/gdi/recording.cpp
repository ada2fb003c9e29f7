/*
 * Turns drawing arguments into the text fragments that the drawing calls join into recorded lines.
 * The functions share no state and return a fresh string, so their order does not matter. Pens and
 * brushes reuse the colour fragment, and a raster operation without a name falls back to
 * hexadecimal. Texts take the longest path: a counted or terminated pointer becomes a view, which
 * is then escaped and converted to UTF-8.
 */
#include "platform/gdi/recording.h"

#include <cstdio>

#include "platform/text/utf8.h"

namespace ce::recording {

namespace {

void appendEscape(std::string& out, char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "\\u{%04X}", static_cast<unsigned>(c));
    out += buf;
}

}  // namespace

std::string quote(std::u16string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        switch (c) {
            // Inside the switch, continue moves the loop to the next unit, so a unit escaped here
            // skips the tests below.
            case u'\t': out += "\\t"; continue;
            case u'\r': out += "\\r"; continue;
            case u'\n': out += "\\n"; continue;
            case u'\\': out += "\\\\"; continue;
            case u'"': out += "\\\""; continue;
            default: break;
        }
        if (c < 0x20 || c == 0x7F) {
            appendEscape(out, c);
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] <= 0xDFFF) {
            // The pair is converted as one piece, and the extra step of i passes over its low
            // half, which would otherwise come round again as a lone surrogate. A high surrogate
            // at the very end fails the length test and is escaped below.
            out += toUtf8(text.substr(i, 2));
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            appendEscape(out, c);  // a lone surrogate stays visible, where UTF-8 would replace it
        } else {
            out += toUtf8(text.substr(i, 1));
        }
    }
    out += '"';
    return out;
}

std::string quote(const char16_t* text, int count) {
    // Null reads as an empty text whatever the count, before any view is built on it.
    if (!text) return "\"\"";
    std::u16string_view view = count < 0 ? std::u16string_view(text) : std::u16string_view(text, static_cast<std::size_t>(count));
    return quote(view);
}

std::string color(COLORREF c) {
    char buf[8];
    // Red sits in the low byte of a COLORREF, so 0x0000FF prints as ff0000.
    std::snprintf(buf, sizeof buf, "%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

std::string rect(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

std::string point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

std::string size(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

std::string hex(unsigned value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%x", value);
    return buf;
}

std::string rop(DWORD rop) {
    switch (rop) {
        case SRCCOPY: return "SRCCOPY";
        case SRCPAINT: return "SRCPAINT";
        case SRCAND: return "SRCAND";
        case SRCINVERT: return "SRCINVERT";
        case NOTSRCCOPY: return "NOTSRCCOPY";
        case PATCOPY: return "PATCOPY";
        case PATINVERT: return "PATINVERT";
        case DSTINVERT: return "DSTINVERT";
        case BLACKNESS: return "BLACKNESS";
        case WHITENESS: return "WHITENESS";
        default: return hex(rop);
    }
}

std::string pen(const Pen& pen) {
    if (pen.null()) return "pen=null";
    return "pen=" + std::to_string(pen.width) + " color=" + color(pen.color);
}

std::string brush(const Brush& brush) { return brush.hollow ? "null" : color(brush.color); }

std::string textState(const DeviceContext& dc) {
    std::string out = dc.bkMode == OPAQUE ? " bk=opaque" : " bk=transparent";
    if (dc.textColor != RGB(0, 0, 0)) out += " text=" + color(dc.textColor);
    // The background colour matters only in opaque mode, so it is left out otherwise.
    if (dc.bkMode == OPAQUE && dc.bkColor != RGB(255, 255, 255)) out += " bkcolor=" + color(dc.bkColor);
    return out;
}

}  // namespace ce::recording
