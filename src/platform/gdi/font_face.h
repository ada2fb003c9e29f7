// Tahoma at one pixel size, with its metrics by the device's rules and a cache of hinted
// glyphs, so that drawing a text costs a lookup per character.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/types.h"

namespace ce {

struct Glyph {
    int left = 0;     // from the pen position to the bitmap's first column
    int top = 0;      // from the baseline up to the bitmap's first row
    int width = 0;
    int height = 0;
    int advance = 0;  // hinted, whole pixels
    std::vector<std::uint8_t> coverage;  // width x height, 0 (none) to 255 (full)
};

class FontFace {
public:
    // The shared face for a weight and a font description's height (negative: character
    // height, positive: cell height, 0: the default of 12-pixel characters).
    static FontFace& get(bool bold, LONG height);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int em() const { return em_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int height() const { return ascent_ + descent_; }
    int aveCharWidth() const { return aveCharWidth_; }
    int maxCharWidth() const { return maxCharWidth_; }
    bool bold() const { return bold_; }
    // Below the baseline (positive down) and thickness, in pixels.
    int underlineOffset() const { return underlineOffset_; }
    int lineThickness() const { return lineThickness_; }
    // Above the baseline.
    int strikeOffset() const { return strikeOffset_; }

    const Glyph& glyph(char16_t ch);
    int advance(char16_t ch) { return glyph(ch).advance; }
    int extent(std::u16string_view text);

private:
    FontFace(bool bold, LONG height);
    std::unique_ptr<Glyph> render(char16_t ch);

    struct FreeTypeFace;
    std::unique_ptr<FreeTypeFace> ft_;
    bool bold_;
    int em_ = 0;
    int ascent_ = 0;
    int descent_ = 0;
    int aveCharWidth_ = 0;
    int maxCharWidth_ = 0;
    int underlineOffset_ = 1;
    int lineThickness_ = 1;
    int strikeOffset_ = 0;
    // Latin-1 directly, the rest by map.
    std::unique_ptr<Glyph> latin_[256];
    std::unordered_map<char16_t, std::unique_ptr<Glyph>> others_;
};

}  // namespace ce
