// DrawTextW: breaks a text into lines (line breaks, word breaks), expands tabs, handles the
// '&' prefix, aligns each line in the rectangle, and draws or measures.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/recording.h"
#include "platform/gdi/text_painter.h"

namespace ce {

namespace {

constexpr int kDefaultTabSize = 8;

// One line as it is drawn: the characters after prefix handling, and which are underlined.
struct Line {
    std::u16string chars;
    // Has one entry for each entry of chars. Code that adds or removes a character must do the
    // same here, since drawLine reads both with one index.
    std::vector<bool> marked;
};

struct Layout {
    UINT format = 0;
    int tabWidth = 0;  // 0: tabs are not expanded
};

Layout layoutOf(UINT format, FontFace& face) {
    Layout l;
    int tabSize = kDefaultTabSize;
    if (format & DT_TABSTOP) {
        tabSize = static_cast<int>((format >> 8) & 0xFF);
        if (tabSize == 0) tabSize = kDefaultTabSize;
        // With DT_TABSTOP these bits hold the tab size, and they are cleared so that they are not
        // read as flags. A tab size of 4 is 0x400, the same bit as DT_CALCRECT, and would turn
        // drawing into measuring.
        format &= ~0xFF00u;
    }
    l.format = format;
    // At least 1, because 0 means that tabs are not expanded.
    if (format & DT_EXPANDTABS) l.tabWidth = std::max(1, tabSize * face.aveCharWidth());
    return l;
}

// The lines of text, split at CR LF, CR and LF; a final break starts no further line.
std::vector<std::u16string_view> splitLines(std::u16string_view text, bool single) {
    std::vector<std::u16string_view> lines;
    if (single) {
        // A single line keeps its break characters and exists even for an empty text, which
        // otherwise gives no lines and a height of 0.
        lines.push_back(text);
        return lines;
    }
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
        lines.push_back(text.substr(start, end - start));
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ++end;
        // Steps over the break. "a\n\nb" gives "a", an empty line and "b", while "a\n" gives only
        // "a" because start then equals the size.
        start = end + 1;
    }
    return lines;
}

Line applyPrefix(std::u16string_view raw, bool prefix) {
    Line line;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char16_t c = raw[i];
        bool mark = false;
        if (prefix && c == u'&') {
            if (i + 1 >= raw.size()) break;  // a lone '&' at the end shows nothing
            // Takes the character after the '&' in its place. "&File" becomes "File" with the F
            // marked, and "A&&B" becomes "A&B" with no mark.
            c = raw[++i];
            mark = c != u'&';
        }
        line.chars += c;
        line.marked.push_back(mark);
    }
    return line;
}

// The pen position after each character, from 0 at the line's start.
int advanceOver(FontFace& face, const Layout& layout, int pen, char16_t c) {
    // Goes to the next tab stop strictly to the right. With a tab width of 40, positions 0 and 39
    // both go to 40, and 40 goes to 80.
    if (c == u'\t' && layout.tabWidth > 0) return (pen / layout.tabWidth + 1) * layout.tabWidth;
    return pen + face.advance(c);
}

// Uses the same steps as drawLine, so the width used for alignment and background matches what is
// drawn.
int lineWidth(FontFace& face, const Layout& layout, std::u16string_view chars) {
    int pen = 0;
    for (char16_t c : chars) pen = advanceOver(face, layout, pen, c);
    return pen;
}

// Breaks a line between words so that each piece fits maxWidth where it can; a word wider
// than maxWidth stays whole on its own line.
void wrapLine(FontFace& face, const Layout& layout, const Line& line, int maxWidth, std::vector<Line>& out) {
    const std::u16string& s = line.chars;
    std::size_t start = 0;
    // Runs at least once, so an empty line still gives one empty piece and keeps its height.
    do {
        int pen = 0;
        std::size_t lastSpace = std::u16string::npos;
        std::size_t end = start;
        for (; end < s.size(); ++end) {
            if (s[end] == u' ') lastSpace = end;
            pen = advanceOver(face, layout, pen, s[end]);
            // A space that crosses the limit does not cause a break, so spaces may hang over the
            // edge.
            if (pen > maxWidth && s[end] != u' ') {
                if (lastSpace != std::u16string::npos) {
                    // Goes back to the last space. With characters 10 wide and a limit of 50, "ab
                    // cde" overflows at the e, ends the piece at index 2 and leaves "cde" for the
                    // next one.
                    end = lastSpace;
                } else {
                    while (end < s.size() && s[end] != u' ') ++end;
                }
                break;
            }
        }
        Line piece;
        piece.chars = s.substr(start, end - start);
        piece.marked.assign(line.marked.begin() + static_cast<std::ptrdiff_t>(start),
                            line.marked.begin() + static_cast<std::ptrdiff_t>(end));
        // Spaces at a break belong to neither line.
        while (!piece.chars.empty() && piece.chars.back() == u' ' && end < s.size()) {
            piece.chars.pop_back();
            piece.marked.pop_back();
        }
        out.push_back(std::move(piece));
        // The next piece starts after the spaces, which also guarantees progress. If a line starts
        // with a space and its first word is too wide, the piece is empty, but start still moves
        // past the space.
        start = end;
        while (start < s.size() && s[start] == u' ') ++start;
    } while (start < s.size());
}

void drawLine(DeviceContext& dc, FontFace& face, const Layout& layout, const text::Clip& clip, const Line& line,
              int x, int y) {
    int pen = 0;
    for (std::size_t i = 0; i < line.chars.size(); ++i) {
        const char16_t c = line.chars[i];
        const int next = advanceOver(face, layout, pen, c);
        // A tab draws nothing and only moves the pen.
        if (c != u'\t') {
            // Characters are drawn one at a time, so each sits exactly where advanceOver puts it.
            text::drawRun(dc, clip, x + pen, y, std::u16string_view(&line.chars[i], 1));
            if (line.marked[i]) text::underline(dc, clip, x + pen, y, next - pen);
        }
        pen = next;
    }
    // By now pen is the width of the whole line, tabs included.
    text::decorate(dc, clip, x, y, pen);
}

}  // namespace

int DrawTextW(HDC hdc, const char16_t* text, int count, RECT* rect, UINT format) {
    if (!hdc || !rect || (!text && count != 0)) return 0;
    DeviceContext& dc = *hdc;
    // A negative count means that the text ends at its terminating zero. A null text gets this far
    // only with a count of 0 and is treated as empty.
    const std::u16string_view all =
        !text ? std::u16string_view() : count < 0 ? std::u16string_view(text) : std::u16string_view(text, static_cast<std::size_t>(count));
    FontFace& face = text::faceOf(dc);
    const Layout layout = layoutOf(format, face);
    // The flags are tested on this cleaned value, not on format, whose tab size bits could pass
    // for flags.
    const UINT f = layout.format;
    const bool single = f & DT_SINGLELINE;
    const bool measureOnly = f & DT_CALCRECT;
    if (dc.recording && !measureOnly) {
        dc.record("drawtext " + recording::quote(all) + " rect=" + recording::rect(*rect) + " format=" +
                  recording::hex(format) + recording::textState(dc));
    }

    std::vector<Line> lines;
    for (std::u16string_view raw : splitLines(all, single)) {
        Line line = applyPrefix(raw, !(f & DT_NOPREFIX));
        // DT_SINGLELINE wins over DT_WORDBREAK.
        if ((f & DT_WORDBREAK) && !single) {
            wrapLine(face, layout, line, rect->right - rect->left, lines);
        } else {
            lines.push_back(std::move(line));
        }
    }
    const int lineHeight = face.height();
    const int height = lineHeight * static_cast<int>(lines.size());

    if (measureOnly) {
        int widest = 0;
        for (const Line& line : lines) widest = std::max(widest, lineWidth(face, layout, line.chars));
        // Measuring keeps the top-left corner and moves the other two edges. When wrapping, the
        // old width has already served as the limit, so the new one may be narrower, or wider if a
        // single word did not fit.
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }

    int y = rect->top;
    if (single && (f & DT_VCENTER)) {
        // A rectangle 40 high with a line of 20 starts the text 10 below the top. If the line is
        // taller than the rectangle, the offset is negative and the text sticks out on both sides.
        y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    } else if (single && (f & DT_BOTTOM)) {
        y = rect->bottom - lineHeight;
    }
    // Measured from the rectangle's top to the bottom of the text, so the centred example above
    // returns 10 + 20 = 30.
    const int result = y - rect->top + height;
    const text::Clip clip(dc, (f & DT_NOCLIP) ? nullptr : rect);
    for (const Line& line : lines) {
        const int width = lineWidth(face, layout, line.chars);
        int x = rect->left;
        if (f & DT_CENTER) {
            x = rect->left + (rect->right - rect->left - width) / 2;
        } else if (f & DT_RIGHT) {
            x = rect->right - width;
        }
        // Must come before the characters, which it would otherwise cover. It spans only the
        // line's own width, not the whole rectangle.
        if (dc.bkMode == OPAQUE) text::fill(dc, clip, RECT{x, y, x + width, y + lineHeight}, dc.bkColor);
        drawLine(dc, face, layout, clip, line, x, y);
        y += lineHeight;
    }
    return result;
}

}  // namespace ce
