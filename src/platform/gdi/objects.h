// The drawing objects behind the handles, for the drawing code only.
#pragma once

#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

namespace ce {

class FontFace;

struct Pen final : PenObject {
    int style = PS_SOLID;
    int width = 1;  // at least 1
    COLORREF color = 0;
    bool null() const { return style == PS_NULL; }
};

struct Brush final : BrushObject {
    bool hollow = false;
    COLORREF color = 0;
};

struct Font final : FontObject {
    LOGFONTW description;
    FontFace* face = nullptr;  // shared, lives as long as the program
};

struct Bitmap final : BitmapObject {
    explicit Bitmap(int width, int height) : surface(width, height) {}
    Surface surface;
};

inline Pen& asPen(HPEN pen) { return *static_cast<Pen*>(pen); }
inline Brush& asBrush(HBRUSH brush) { return *static_cast<Brush*>(brush); }
inline Font& asFont(HFONT font) { return *static_cast<Font*>(font); }
inline Bitmap& asBitmap(HBITMAP bitmap) { return *static_cast<Bitmap*>(bitmap); }

// The stock objects that a new drawing context starts with.
HPEN defaultPen();
HBRUSH defaultBrush();
HFONT defaultFont();
// The 1 x 1 bitmap of a new memory context.
HBITMAP defaultBitmap();

}  // namespace ce
