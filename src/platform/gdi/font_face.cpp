#include "platform/gdi/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

namespace ce {

namespace {

// Debian's fonts-wine places Tahoma here; the device has it in ROM, so it is required.
constexpr const char* kRegularPaths[] = {"/usr/share/wine/fonts/tahoma.ttf",
                                         "/usr/share/fonts/truetype/wine/tahoma.ttf"};
constexpr const char* kBoldPaths[] = {"/usr/share/wine/fonts/tahomabd.ttf",
                                      "/usr/share/fonts/truetype/wine/tahomabd.ttf"};

[[noreturn]] void fatal(const char* what) {
    std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, what);
    std::abort();
}

FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) fatal("FreeType cannot start");
        // The classic TrueType interpreter applies the font's hints in both directions,
        // which gives the crisp stems of the device's monochrome text.
        FT_UInt version = TT_INTERPRETER_VERSION_35;
        FT_Property_Set(l, "truetype", "interpreter-version", &version);
        return l;
    }();
    return lib;
}

// The font file's bytes, read once per weight; FreeType faces share them.
const std::vector<FT_Byte>& fontFile(bool bold) {
    static std::vector<FT_Byte> files[2];
    std::vector<FT_Byte>& file = files[bold ? 1 : 0];
    if (file.empty()) {
        for (const char* path : bold ? kBoldPaths : kRegularPaths) {
            std::ifstream in(path, std::ios::binary);
            if (!in) continue;
            file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (!file.empty()) break;
        }
        if (file.empty()) fatal("the font Tahoma (package fonts-wine) is not installed");
    }
    return file;
}

// Rounds a * b / c to the nearest integer, halves away from zero, for non-negative c.
int scaleRound(long a, long b, long c) {
    const long p = a * b;
    return static_cast<int>(p >= 0 ? (2 * p + c) / (2 * c) : -((-2 * p + c) / (2 * c)));
}

// The average character width by the classic rule: lower-case letters and the space, each
// weighted by its frequency in English text. This font file's own OS/2 average counts every
// glyph and comes out a fifth wider than the device's Tahoma, whose tab stops use the
// classic average.
long weightedAverageWidth(FT_Face face) {
    static constexpr int kWeights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                         56, 56, 17, 4,  49, 56, 71,  31, 10, 18, 3, 18, 2};
    auto unscaled = [&](char c) {
        FT_Fixed advance = 0;
        FT_Get_Advance(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(c)), FT_LOAD_NO_SCALE, &advance);
        return static_cast<long>(advance);
    };
    long sum = 166 * unscaled(' ');
    for (int i = 0; i < 26; ++i) sum += kWeights[i] * unscaled(static_cast<char>('a' + i));
    return (sum + 500) / 1000;
}

}  // namespace

struct FontFace::FreeTypeFace {
    FT_Face face = nullptr;
};

FontFace& FontFace::get(bool bold, LONG height) {
    static std::map<std::pair<bool, LONG>, std::unique_ptr<FontFace>> faces;
    auto& slot = faces[{bold, height}];
    if (!slot) slot.reset(new FontFace(bold, height));
    return *slot;
}

FontFace::FontFace(bool bold, LONG height) : ft_(std::make_unique<FreeTypeFace>()), bold_(bold) {
    const std::vector<FT_Byte>& file = fontFile(bold);
    if (FT_New_Memory_Face(library(), file.data(), static_cast<FT_Long>(file.size()), 0, &ft_->face) != 0) {
        fatal("the font Tahoma cannot be read");
    }
    FT_Face face = ft_->face;
    const long upem = face->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const long winAscent = os2 ? os2->usWinAscent : face->ascender;
    const long winDescent = os2 ? os2->usWinDescent : -face->descender;
    const long cell = winAscent + winDescent;

    if (height == 0) height = -12;
    if (height < 0) {
        // A character height: ascent and descent scale with it, each rounded.
        em_ = static_cast<int>(-height);
        ascent_ = scaleRound(winAscent, em_, upem);
        descent_ = scaleRound(winDescent, em_, upem);
    } else {
        // A cell height: the cell is exactly that tall, the character height follows.
        em_ = std::max(1, scaleRound(height, upem, cell));
        ascent_ = scaleRound(winAscent, height, cell);
        descent_ = static_cast<int>(height) - ascent_;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em_));
    aveCharWidth_ = scaleRound(weightedAverageWidth(face), em_, upem);
    maxCharWidth_ = scaleRound(face->max_advance_width, em_, upem);
    underlineOffset_ = std::max(1, scaleRound(-face->underline_position, em_, upem));
    lineThickness_ = std::max(1, scaleRound(face->underline_thickness, em_, upem));
    strikeOffset_ = os2 && os2->yStrikeoutPosition > 0 ? scaleRound(os2->yStrikeoutPosition, em_, upem)
                                                       : ascent_ / 3;
}

FontFace::~FontFace() {
    if (ft_->face) FT_Done_Face(ft_->face);
}

const Glyph& FontFace::glyph(char16_t ch) {
    std::unique_ptr<Glyph>& slot = ch < 256 ? latin_[ch] : others_[ch];
    if (!slot) slot = render(ch);
    return *slot;
}

int FontFace::extent(std::u16string_view text) {
    int width = 0;
    for (char16_t ch : text) width += advance(ch);
    return width;
}

std::unique_ptr<Glyph> FontFace::render(char16_t ch) {
    auto g = std::make_unique<Glyph>();
    // Control characters and lone surrogates have no picture and no width.
    if (ch < 0x20 || (ch >= 0xD800 && ch <= 0xDFFF)) return g;
    FT_Face face = ft_->face;
    const FT_UInt index = FT_Get_Char_Index(face, ch);
    // The regular face carries hand-made bitmaps for the small sizes, which are the crispest
    // picture. The bold face's bitmaps are copies of the regular ones and its stems come out
    // one pixel wide at screen sizes, so bold text is drawn from the outline widened by a
    // pixel, which gives the device's two-pixel bold stems.
    const FT_Int32 flags = FT_LOAD_TARGET_MONO | (bold_ ? FT_LOAD_NO_BITMAP : 0);
    if (FT_Load_Glyph(face, index, flags) != 0) return g;
    if (bold_ && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline_EmboldenXY(&face->glyph->outline, 64, 0);
    }
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) return g;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g->advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g->left = slot->bitmap_left;
    g->top = slot->bitmap_top;
    g->width = static_cast<int>(bm.width);
    g->height = static_cast<int>(bm.rows);
    g->coverage.assign(static_cast<std::size_t>(g->width) * g->height, 0);
    for (int y = 0; y < g->height; ++y) {
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < g->width; ++x) {
            bool on = false;
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                on = (row[x >> 3] >> (7 - (x & 7))) & 1;
            } else {
                on = row[x] >= 128;
            }
            g->coverage[static_cast<std::size_t>(y) * g->width + x] = on ? 255 : 0;
        }
    }
    return g;
}

}  // namespace ce
