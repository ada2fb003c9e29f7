// Index: numbers and colours, the tile, shapes, text runs and their labels, writeSvg.
#include "plot/svg_picture.h"

#include <cstdio>
#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "plot/recorded_operation.h"

namespace odovo::plot {

namespace {

std::string hexColor(ce::COLORREF c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", ce::GetRValue(c), ce::GetGValue(c), ce::GetBValue(c));
    return text;
}

// Half pixels are the only fractions: a pen's centre line.
std::string coordinate(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string rectElement(int x, int y, int width, int height, ce::COLORREF color) {
    return "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"" + hexColor(color) +
           "\"/>\n";
}

std::string escapeXml(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                // XML has no place for control characters; the device draws none of them.
                if (static_cast<unsigned char>(c) >= 0x20) out += c;
        }
    }
    return out;
}

// The tile as one group of rectangles, a run of equal pixels of a row each.
std::string tileDefinition(const Pixels& tile) {
    std::string out = "<defs><g id=\"tile\">\n";
    for (int y = 0; y < tile.height; ++y) {
        int x = 0;
        while (x < tile.width) {
            const std::uint8_t* first = tile.rgb.data() + (static_cast<std::ptrdiff_t>(y) * tile.width + x) * 3;
            int end = x + 1;
            while (end < tile.width &&
                   std::equal(first, first + 3, tile.rgb.data() + (static_cast<std::ptrdiff_t>(y) * tile.width + end) * 3)) {
                ++end;
            }
            out += rectElement(x, y, end - x, 1, ce::RGB(first[0], first[1], first[2]));
            x = end;
        }
    }
    return out + "</g></defs>\n";
}

// A pen w pixels wide paints a w x w square offset by w / 2 up and left of each pixel of
// the centre line: the stroke's centre is that square's.
double penCentre(int pixel, int width) { return pixel - width / 2 + width / 2.0; }

std::optional<std::string> lineElement(const RecordedOperation& op, const std::vector<std::string>& points) {
    const auto width = op.number("pen");
    if (!width) return op.values.count("pen") ? std::optional<std::string>("") : std::nullopt;  // pen=null
    const auto color = op.color("color");
    if (!color) return std::nullopt;
    std::string list;
    for (const std::string& word : points) {
        const auto xy = op.numbers(word);
        if (!xy || xy->size() != 2) return std::nullopt;
        list += (list.empty() ? "" : " ") + coordinate(penCentre((*xy)[0], *width)) + "," +
                coordinate(penCentre((*xy)[1], *width));
    }
    return "<polyline points=\"" + list + "\" fill=\"none\" stroke=\"" + hexColor(*color) + "\" stroke-width=\"" +
           std::to_string(*width) + "\"/>\n";
}

std::optional<std::string> fillElement(const RecordedOperation& op) {
    if (op.words.size() != 1) return std::nullopt;
    if (op.values.count("color") && op.values.at("color") == "null") return std::string();
    const auto rect = op.numbers(op.words[0]);
    const auto color = op.color("color");
    if (!rect || rect->size() != 4 || !color) return std::nullopt;
    const auto& r = *rect;
    if (r[2] <= r[0] || r[3] <= r[1]) return std::string();
    return rectElement(r[0], r[1], r[2] - r[0], r[3] - r[1], *color);
}

std::optional<std::string> pixelElement(const RecordedOperation& op) {
    const auto xy = op.words.size() == 1 ? op.numbers(op.words[0]) : std::nullopt;
    const auto color = op.color("color");
    if (!xy || xy->size() != 2 || !color) return std::nullopt;
    return rectElement((*xy)[0], (*xy)[1], 1, 1, *color);
}

// bitblt X,Y WxH from XS,YS rop=SRCCOPY: the tile's part, cut to the copied size.
std::optional<std::string> blitElement(const RecordedOperation& op) {
    if (op.words.size() != 4 || op.words[2] != "from" || !op.values.count("rop") || op.values.at("rop") != "SRCCOPY") {
        return std::nullopt;
    }
    const auto at = op.numbers(op.words[0]);
    const auto size = op.numbers(op.words[1]);
    const auto from = op.numbers(op.words[3]);
    if (!at || !size || !from || at->size() != 2 || size->size() != 2 || from->size() != 2) return std::nullopt;
    return "<svg x=\"" + std::to_string((*at)[0]) + "\" y=\"" + std::to_string((*at)[1]) + "\" width=\"" +
           std::to_string((*size)[0]) + "\" height=\"" + std::to_string((*size)[1]) + "\" viewBox=\"" +
           std::to_string((*from)[0]) + " " + std::to_string((*from)[1]) + " " + std::to_string((*size)[0]) + " " +
           std::to_string((*size)[1]) + "\"><use href=\"#tile\"/></svg>\n";
}

// A label that ends this close to the picture's right edge is set against it: the device
// puts its right-most axis label there, padded with spaces from the one before.
constexpr int kNearRightEdge = 4;

// Runs of one line in one font and colour, each starting where the last ended, become
// text elements with every glyph's x. Two spaces or more part the line's labels: a label
// after such a gap that ends at the right edge is anchored at its right end instead, so
// that a wider font in the viewer grows it to the left, inside the picture.
class TextRuns {
public:
    explicit TextRuns(int rightEdge) : rightEdge_(rightEdge) {}

    // False for a textrun that does not read.
    bool add(const RecordedOperation& op) {
        const auto xy = op.words.size() == 1 ? op.numbers(op.words[0]) : std::nullopt;
        const auto advances = op.values.count("advances") ? op.numbers(op.values.at("advances")) : std::nullopt;
        const auto ascent = op.number("ascent");
        const auto em = op.number("em");
        const auto weight = op.number("weight");
        if (!xy || xy->size() != 2 || !advances || !ascent || !em || !weight || !op.text || !op.values.count("face")) {
            return false;
        }
        const ce::COLORREF color = op.color("text").value_or(ce::RGB(0, 0, 0));
        const std::string font = op.values.at("face") + "/" + std::to_string(*em) + "/" + std::to_string(*weight) +
                                 "/" + hexColor(color);
        const int x = (*xy)[0];
        const int baseline = (*xy)[1] + *ascent;
        if (open_ && (font != font_ || baseline != baseline_ || x != end_)) flush();
        if (!open_) {
            open_ = true;
            font_ = font;
            baseline_ = baseline;
            attributes_ = "font-family=\"" + escapeXml(op.values.at("face")) + ", Verdana, 'DejaVu Sans', sans-serif\" font-size=\"" +
                          std::to_string(*em) + "\"" + (*weight >= 600 ? " font-weight=\"bold\"" : "") + " fill=\"" +
                          hexColor(color) + "\"";
        }
        // One x for each character: the device's advances, not the viewer's font, place it.
        int pen = x;
        std::size_t next = 0;
        for (std::size_t i = 0; i < op.text->size(); ++i) {
            const auto byte = static_cast<unsigned char>((*op.text)[i]);
            if ((byte & 0xC0) == 0x80) {  // inside a character
                glyphs_.back().text += (*op.text)[i];
                continue;
            }
            const int advance = next < advances->size() ? (*advances)[next++] : 0;
            glyphs_.push_back({pen, advance, std::string(1, (*op.text)[i])});
            pen += advance;
        }
        end_ = x + std::accumulate(advances->begin(), advances->end(), 0);
        return true;
    }

    // Closes the line in progress: called before any other drawing, which may cover it.
    void flush() {
        if (!open_) return;
        std::size_t first = 0;
        while (first < glyphs_.size()) {
            std::size_t last = first;  // one past the label and the gap after it
            while (last < glyphs_.size() && !gapAt(last)) ++last;
            while (last < glyphs_.size() && glyphs_[last].text == " ") ++last;
            writeLabel(first, last);
            first = last;
        }
        open_ = false;
        glyphs_.clear();
    }

    std::string take() {
        flush();
        return std::exchange(out_, {});
    }

private:
    struct Glyph {
        int x;
        int advance;
        std::string text;  // the character's UTF-8 bytes
    };

    bool isSpace(std::size_t i) const { return i < glyphs_.size() && glyphs_[i].text == " "; }
    bool gapAt(std::size_t i) const { return isSpace(i) && isSpace(i + 1); }

    void writeLabel(std::size_t first, std::size_t last) {
        std::string xs, text;
        for (std::size_t i = first; i < last; ++i) {
            xs += (xs.empty() ? "" : " ") + std::to_string(glyphs_[i].x);
            text += glyphs_[i].text;
        }
        const Glyph& end = glyphs_[last - 1];
        const int right = end.x + end.advance;
        const bool againstEdge = first > 0 && end.text != " " && right >= rightEdge_ - kNearRightEdge;
        out_ += "<text x=\"" + (againstEdge ? std::to_string(right) : xs) + "\" y=\"" + std::to_string(baseline_) +
                "\" " + attributes_ + (againstEdge ? " text-anchor=\"end\"" : "") + " xml:space=\"preserve\">" +
                escapeXml(text) + "</text>\n";
    }

    int rightEdge_;
    bool open_ = false;
    std::string font_, attributes_, out_;
    std::vector<Glyph> glyphs_;
    int baseline_ = 0;
    int end_ = 0;
};

// The operations whose pixels come from the lines recorded after them (text runs and
// fills), or that draw nothing.
bool drawsThroughOthers(const std::string& name) {
    return name == "drawtext" || name == "textout" || name == "exttextout" || name == "selectfont" ||
           name == "savedc" || name == "restoredc";
}

std::optional<std::string> shapeElement(const RecordedOperation& op) {
    if (op.name == "fillrect" || op.name == "textfill") return fillElement(op);
    if (op.name == "setpixel") return pixelElement(op);
    if (op.name == "bitblt") return blitElement(op);
    if (op.name == "polyline" || op.name == "lineto") {
        std::vector<std::string> points;
        for (const std::string& word : op.words) points.push_back(word);
        return lineElement(op, points);
    }
    return std::nullopt;
}

}  // namespace

ce::Result<std::string> writeSvg(const GraphPicture& picture, int scale) {
    const ce::RECT& area = picture.area;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width * scale) +
                      "\" height=\"" + std::to_string(height * scale) + "\" viewBox=\"" + std::to_string(area.left) +
                      " " + std::to_string(area.top) + " " + std::to_string(width) + " " + std::to_string(height) +
                      "\">\n" + tileDefinition(picture.tile);
    TextRuns texts(area.right);
    for (const std::string& line : picture.operations) {
        const auto op = readOperation(line);
        if (!op) return ce::Failure{"a recorded operation does not read: " + line};
        if (drawsThroughOthers(op->name)) continue;
        if (op->name == "textrun") {
            if (!texts.add(*op)) return ce::Failure{"a text run does not read: " + line};
            continue;
        }
        const auto element = shapeElement(*op);
        if (!element) return ce::Failure{"SVG has no form for the operation: " + line};
        svg += texts.take() + *element;
    }
    return svg + texts.take() + "</svg>\n";
}

}  // namespace odovo::plot
