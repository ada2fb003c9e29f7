#include "plot/svg_picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <vector>

#include "plot/graph_picture.h"
#include "plot/plot_views.h"
#include "plot/recorded_operation.h"
#include "report/plot_command.h"
#include "app_resources/resources.h"
#include "app_resources/message_texts.h"

namespace odovo::plot {
namespace {

GraphPicture pictureOf(std::vector<std::string> operations) {
    GraphPicture picture;
    picture.area = {0, 97, 240, 203};
    picture.operations = std::move(operations);
    picture.tile = {1, 1, {0xc0, 0xc0, 0xc0}};
    return picture;
}

std::string svgOf(const GraphPicture& picture, int scale = 1) {
    const auto svg = writeSvg(picture, scale);
    EXPECT_TRUE(svg) << svg.error();
    return svg ? *svg : std::string();
}

// Each kind of operation, as the element that covers the same pixels: a pen's stroke on the
// centre of the square it paints, a text run with every character where the device put it.
TEST(SvgPicture, EachOperationBecomesTheElementThatCoversItsPixels) {
    const struct {
        const char* operation;
        const char* element;
    } table[] = {
        {"fillrect 0,97,240,203 color=ffffff", R"(<rect x="0" y="97" width="240" height="106" fill="#ffffff"/>)"},
        {"polyline 3,150 20,150 pen=1 color=000000",
         R"(<polyline points="3.5,150.5 20.5,150.5" fill="none" stroke="#000000" stroke-width="1"/>)"},
        {"lineto 0,143 239,143 pen=2 color=80ff80",
         R"(<polyline points="0,143 239,143" fill="none" stroke="#80ff80" stroke-width="2"/>)"},
        {"setpixel 5,100 color=ff0000", R"(<rect x="5" y="100" width="1" height="1" fill="#ff0000"/>)"},
        {"bitblt 0,97 240x6 from 0,0 rop=SRCCOPY",
         R"(<svg x="0" y="97" width="240" height="6" viewBox="0 0 240 6"><use href="#tile"/></svg>)"},
        {R"(textrun 0,97 "7.5" advances=7,4,7 face="Tahoma" em=12 weight=400 ascent=12)",
         R"(<text x="0 7 11" y="109" font-family="Tahoma, Verdana, 'DejaVu Sans', sans-serif" font-size="12" )"
         R"(fill="#000000" xml:space="preserve">7.5</text>)"},
        {R"(textrun 10,150 "a<€" advances=6,7,7 face="Tahoma" em=12 weight=700 ascent=12 text=ff0000)",
         R"(<text x="10 16 23" y="162" font-family="Tahoma, Verdana, 'DejaVu Sans', sans-serif" font-size="12" )"
         R"(font-weight="bold" fill="#ff0000" xml:space="preserve">a&lt;€</text>)"},
    };
    for (const auto& row : table) {
        const std::string svg = svgOf(pictureOf({row.operation}));
        EXPECT_NE(svg.find(row.element), std::string::npos) << row.operation << "\n" << svg;
    }
    // Nothing is drawn by a null brush or pen, or by the operations whose pixels the text
    // runs after them carry.
    for (const char* nothing : {"fillrect 0,97,10,110 color=null", "polyline 0,97 5,97 pen=null",
                                R"(drawtext "7.5" rect=0,97,20,110 format=0x0 bk=transparent)"}) {
        const std::string svg = svgOf(pictureOf({nothing}));
        EXPECT_EQ(svg.find("<rect x=\"0\" y=\"97\" width=\"10\""), std::string::npos) << nothing;
        EXPECT_EQ(svg.find("<polyline"), std::string::npos) << nothing;
        EXPECT_EQ(svg.find("<text"), std::string::npos) << nothing;
    }
}

TEST(SvgPicture, RunsThatFollowEachOtherOnALineAreOneTextAndScaleSetsTheSize) {
    const std::string svg = svgOf(
        pictureOf({R"(textrun 0,97 "ab" advances=6,6 face="Tahoma" em=12 weight=400 ascent=12)",
                   R"(textrun 12,97 "c" advances=6 face="Tahoma" em=12 weight=400 ascent=12)"}),
        3);
    EXPECT_NE(svg.find(R"(<text x="0 6 12" y="109")"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">abc</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(R"(width="720" height="318" viewBox="0 97 240 106")"), std::string::npos) << svg;
}

// The device's right-most label, spaced out from the one before it to end at the edge, is
// anchored at its right end, so that a wider font in the viewer keeps it inside the picture;
// a label that ends short of the edge, or that begins the line, keeps every glyph's x.
TEST(SvgPicture, ALabelAgainstTheRightEdgeIsAnchoredAtItsEnd) {
    const struct {
        const char* operation;
        std::vector<const char*> elements;
        bool anchored;
    } table[] = {
        {R"(textrun 142,190 "043832  068160" advances=7,7,7,7,7,7,7,7,7,7,7,7,7,7 face="Tahoma" em=12 weight=400 ascent=12)",
         {R"(<text x="142 149 156 163 170 177 184 191" y="202" )", R"(xml:space="preserve">043832  </text>)",
          R"(<text x="240" y="202" )", R"( text-anchor="end" xml:space="preserve">068160</text>)"},
         true},
        {R"(textrun 173,190 "a  068160" advances=7,7,7,7,7,7,7,7,7 face="Tahoma" em=12 weight=700 ascent=12)",
         {R"(<text x="236" y="202" font-family="Tahoma, Verdana, 'DejaVu Sans', sans-serif" font-size="12" )"
          R"(font-weight="bold" fill="#000000" text-anchor="end" xml:space="preserve">068160</text>)"},
         true},
        {R"(textrun 170,190 "a  10.5" advances=7,7,7,7,7,4,7 face="Tahoma" em=12 weight=400 ascent=12)",
         {R"(<text x="191 198 205 209" y="202" )", ">10.5</text>"},
         false},
        {R"(textrun 100,190 "STATISTIC of a" advances=10,10,10,10,10,10,10,10,10,10,10,10,10,10 )"
         R"(face="Tahoma" em=12 weight=400 ascent=12)",
         {R"(<text x="100 110 120 )", ">STATISTIC of a</text>"},
         false},
    };
    for (const auto& row : table) {
        const std::string svg = svgOf(pictureOf({row.operation}));
        for (const char* element : row.elements) {
            EXPECT_NE(svg.find(element), std::string::npos) << row.operation << "\n" << element << "\n" << svg;
        }
        EXPECT_EQ(svg.find("text-anchor") != std::string::npos, row.anchored) << row.operation << "\n" << svg;
    }
}

// A picture must never lack what the device drew: an operation without an SVG form, or a
// line that does not read, is an error rather than a gap.
TEST(SvgPicture, AnOperationWithoutAFormIsRefused) {
    for (const char* line : {"ellipse 0,97,10,110 pen=1 color=000000 brush=null", "invertrect 0,97,10,110",
                             R"(textrun 0,97 "unclosed advances=7 face="Tahoma" em=12 weight=400 ascent=12)",
                             "textrun 0,97 advances=7 em=12"}) {
        const auto svg = writeSvg(pictureOf({line}), 1);
        EXPECT_FALSE(svg) << line;
        EXPECT_FALSE(svg.error().empty()) << line;
    }
}

// On the logbook of forty entries, in every view: the SVG holds a stroke for every line the
// paint recorded and, in order, every character of its text runs.
TEST(SvgPicture, EveryViewHoldsEveryLineAndTextOfTheRecording) {
    registerStringTable();
    registerResources();
    for (const PlotView& view : plotViews()) {
        report::PlotRequest request;
        request.view = view.name;
        AppState app = report::plotState(ODOVO_TEST_DATA_DIR "/forty_entries.txt", request);
        const auto picture = drawGraphPicture(app);
        ASSERT_TRUE(picture) << view.name;
        const std::string svg = svgOf(*picture);

        std::size_t lines = 0;
        std::string texts;
        for (const std::string& line : picture->operations) {
            const auto op = readOperation(line);
            ASSERT_TRUE(op) << line;
            if ((op->name == "polyline" || op->name == "lineto") && op->number("pen")) ++lines;
            if (op->name == "textrun") texts += *op->text;
        }
        std::size_t strokes = 0;
        for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) {
            ++strokes;
        }
        EXPECT_EQ(strokes, lines) << view.name;
        EXPECT_GT(texts.size(), 0u) << view.name;

        std::string shown;
        const std::regex text(R"(<text [^>]*>([^<]*)</text>)");
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it) {
            shown += (*it)[1];
        }
        for (const auto& [escaped, plain] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
            for (std::size_t at = shown.find(escaped); at != std::string::npos; at = shown.find(escaped, at + 1)) {
                shown.replace(at, std::strlen(escaped), plain);
            }
        }
        EXPECT_EQ(shown, texts) << view.name;
    }
}

// --end picks the entry on that line of the file; a line without one is refused.
TEST(PlotState, TheEndLineSelectsItsEntry) {
    registerStringTable();
    report::PlotRequest request;
    request.view = "economy-distance";
    request.endLine = 3;  // line 1 is the header
    const AppState app = report::plotState(ODOVO_TEST_DATA_DIR "/forty_entries.txt", request);
    ASSERT_NE(app.model.book.logbook.selected, nullptr);
    EXPECT_EQ(app.model.book.logbook.selected, app.model.book.logbook.head->next);
    for (const std::int32_t line : {1, 42, 1000}) {
        request.endLine = line;
        EXPECT_ANY_THROW(report::plotState(ODOVO_TEST_DATA_DIR "/forty_entries.txt", request)) << line;
    }
}

}  // namespace
}  // namespace odovo::plot
