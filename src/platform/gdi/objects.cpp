/*
 * Creates, shares, selects, describes and deletes pens, brushes, fonts and bitmaps. A handle
 * points to the base of a concrete object, and its kind field decides which cast is valid, so
 * SelectObject, DeleteObject and GetObjectW all switch on it. Stock objects are built on first use
 * and kept in function-local statics; their stock flag makes DeleteObject leave them alone.
 * Selection itself is passed on to the drawing context, and the selections count on each object is
 * what later blocks a deletion.
 */
#include "platform/gdi/objects.h"

#include <cstring>
#include <string>

#include "platform/gdi/device_context.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/recording.h"
#include "platform/gdi/tahoma.h"

namespace ce {

namespace {

// Marks a new object as shared and hands back the same pointer with its concrete type, so callers
// can go on to fill in its fields without a cast.
template <typename T>
T* makeStock(T* object) {
    object->stock = true;
    return object;
}

Pen* stockPen(int style, COLORREF color) {
    Pen* pen = makeStock(new Pen);
    pen->style = style;
    pen->color = color;
    return pen;
}

Brush* stockBrush(bool hollow, COLORREF color) {
    Brush* brush = makeStock(new Brush);
    brush->hollow = hollow;
    brush->color = color;
    return brush;
}

// The description is stored as given, so GetObjectW returns the caller's own height, weight and
// face name. Only weight and height choose the face: 599 gives the regular one, 600 the bold one.
// The face is shared between fonts, so the font merely points to it.
Font* newFont(const LOGFONTW& description) {
    auto* font = new Font;
    font->description = description;
    font->face = &FontFace::get(description.lfWeight >= 600, description.lfHeight);
    return font;
}

// Serves both SYSTEM_FONT and DEFAULT_GUI_FONT, which therefore compare equal as handles. The
// static is set on the first call and keeps that font from then on.
HFONT systemFont() {
    static HFONT font = makeStock(newFont(tahomaDescription(-12)));
    return font;
}

// Colours of the device's standard scheme.
constexpr COLORREF kSysColors[kSysColorCount] = {
    RGB(192, 192, 192),  // scroll bar
    RGB(0, 128, 128),    // desktop
    RGB(0, 0, 128),      // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(192, 192, 192),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(192, 192, 192),  // active border
    RGB(192, 192, 192),  // inactive border
    RGB(128, 128, 128),  // application work space
    RGB(0, 0, 128),      // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(192, 192, 192),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(192, 192, 192),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(0, 0, 0),        // 3-D dark shadow
    RGB(223, 223, 223),  // 3-D light
    RGB(0, 0, 0),        // tooltip text
    RGB(255, 255, 225),  // tooltip background
    RGB(192, 192, 192),  // static background
    RGB(0, 0, 0),        // static text
};

}  // namespace

HPEN defaultPen() { return static_cast<HPEN>(GetStockObject(BLACK_PEN)); }
HBRUSH defaultBrush() { return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)); }
HFONT defaultFont() { return systemFont(); }

// One bitmap for every caller, made on the first call; being stock, it may be selected into
// several memory contexts at once.
HBITMAP defaultBitmap() {
    static Bitmap* bitmap = makeStock(new Bitmap(1, 1));
    return bitmap;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style != PS_SOLID && style != PS_DASH && style != PS_NULL) return nullptr;
    auto* pen = new Pen;
    pen->style = style;
    // Widths below 1 become 1, so 0 and -3 both give a one-pixel pen.
    pen->width = width < 1 ? 1 : width;
    // Keeps the three colour bytes and drops the top one: 0x02C0C0C0 is stored as 0xC0C0C0.
    pen->color = color & 0xFFFFFF;
    return pen;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto* brush = new Brush;
    brush->color = color & 0xFFFFFF;
    return brush;
}

// The first call builds all nine pens and brushes, whichever one is asked for; later calls return
// the same pointers, so handles can be compared. An unknown index gives nullptr.
HGDIOBJ GetStockObject(int which) {
    static Brush* white = stockBrush(false, RGB(255, 255, 255));
    static Brush* ltgray = stockBrush(false, RGB(192, 192, 192));
    static Brush* gray = stockBrush(false, RGB(128, 128, 128));
    static Brush* dkgray = stockBrush(false, RGB(64, 64, 64));
    static Brush* black = stockBrush(false, RGB(0, 0, 0));
    static Brush* hollow = stockBrush(true, 0);
    static Pen* whitePen = stockPen(PS_SOLID, RGB(255, 255, 255));
    static Pen* blackPen = stockPen(PS_SOLID, RGB(0, 0, 0));
    static Pen* nullPen = stockPen(PS_NULL, 0);
    switch (which) {
        case WHITE_BRUSH: return white;
        case LTGRAY_BRUSH: return ltgray;
        case GRAY_BRUSH: return gray;
        case DKGRAY_BRUSH: return dkgray;
        case BLACK_BRUSH: return black;
        case NULL_BRUSH: return hollow;
        case WHITE_PEN: return whitePen;
        case BLACK_PEN: return blackPen;
        case NULL_PEN: return nullPen;
        case SYSTEM_FONT:
        case DEFAULT_GUI_FONT: return systemFont();
        default: return nullptr;
    }
}

HFONT CreateFontIndirectW(const LOGFONTW* description) {
    if (!description) return nullptr;
    return newFont(*description);
}

// The cast to the exact handle type picks the matching overload below; passing the plain HGDIOBJ
// on would call this function again.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    if (!hdc || !object) return nullptr;
    switch (object->kind) {
        case GdiKind::Pen: return SelectObject(hdc, static_cast<HPEN>(object));
        case GdiKind::Brush: return SelectObject(hdc, static_cast<HBRUSH>(object));
        case GdiKind::Font: return SelectObject(hdc, static_cast<HFONT>(object));
        case GdiKind::Bitmap: return SelectObject(hdc, static_cast<HBITMAP>(object));
    }
    return nullptr;
}

HPEN SelectObject(HDC hdc, HPEN pen) { return hdc && pen ? hdc->selectPen(pen) : nullptr; }
HBRUSH SelectObject(HDC hdc, HBRUSH brush) { return hdc && brush ? hdc->selectBrush(brush) : nullptr; }

HFONT SelectObject(HDC hdc, HFONT font) {
    if (!hdc || !font) return nullptr;
    if (hdc->recording) {
        const LOGFONTW& lf = asFont(font).description;
        // Records the description as requested, before the selection takes place: a font created
        // with height 0 is written as height=0, not as the -12 it stands for.
        hdc->record("selectfont " + recording::quote(lf.lfFaceName, -1) +
                    " height=" + std::to_string(lf.lfHeight) + " weight=" + std::to_string(lf.lfWeight));
    }
    return hdc->selectFont(font);
}

HBITMAP SelectObject(HDC hdc, HBITMAP bitmap) {
    // Only a memory context accepts a bitmap; other contexts get nullptr.
    if (!hdc || !bitmap || !hdc->memory()) return nullptr;
    // A bitmap is drawn through one memory context at a time (one that holds it in a saved
    // state counts); the stock 1 x 1 bitmap stands for each context's own and is shared.
    if (!bitmap->stock && bitmap->selections > 0 && !hdc->holds(bitmap)) return nullptr;
    return hdc->selectBitmap(bitmap);
}

BOOL DeleteObject(HGDIOBJ object) {
    if (!object) return FALSE;
    // Tested before the selection count, so a stock object reports TRUE even while it is selected.
    if (object->stock) return TRUE;
    if (object->selections > 0) return FALSE;
    // The base destructor is protected and not virtual, so each object must be deleted through its
    // concrete type. A new GdiKind needs its own case here.
    switch (object->kind) {
        case GdiKind::Pen: delete static_cast<Pen*>(object); break;
        case GdiKind::Brush: delete static_cast<Brush*>(object); break;
        case GdiKind::Font: delete static_cast<Font*>(object); break;
        case GdiKind::Bitmap: delete static_cast<Bitmap*>(object); break;
    }
    return TRUE;
}

HGDIOBJ GetCurrentObject(HDC hdc, GdiKind kind) { return hdc ? hdc->current(kind) : nullptr; }

namespace {

// A null buffer is tested first, so a size query ignores size. A buffer that is too small gets
// nothing and returns 0, never a partial structure; in a larger one the bytes past sizeof(T) stay
// untouched.
template <typename T>
int copyOut(const T& value, int size, void* buffer) {
    if (!buffer) return static_cast<int>(sizeof(T));
    if (size < static_cast<int>(sizeof(T))) return 0;
    std::memcpy(buffer, &value, sizeof(T));
    return static_cast<int>(sizeof(T));
}

}  // namespace

int GetObjectW(HGDIOBJ object, int size, void* buffer) {
    if (!object) return 0;
    switch (object->kind) {
        case GdiKind::Pen: {
            const Pen& p = asPen(static_cast<HPEN>(object));
            LOGPEN lp;
            lp.lopnStyle = static_cast<UINT>(p.style);
            lp.lopnWidth = POINT{p.width, 0};
            lp.lopnColor = p.color;
            return copyOut(lp, size, buffer);
        }
        case GdiKind::Brush: {
            const Brush& b = asBrush(static_cast<HBRUSH>(object));
            LOGBRUSH lb;
            lb.lbStyle = b.hollow ? BS_NULL : BS_SOLID;
            lb.lbColor = b.color;
            return copyOut(lb, size, buffer);
        }
        case GdiKind::Font: return copyOut(asFont(static_cast<HFONT>(object)).description, size, buffer);
        case GdiKind::Bitmap: {
            Bitmap& b = asBitmap(static_cast<HBITMAP>(object));
            BITMAP bm;
            bm.bmWidth = b.surface.width();
            bm.bmHeight = b.surface.height();
            bm.bmWidthBytes = b.surface.stride();
            // Points at the bitmap's own pixels, not a copy, so the pointer must not be used after
            // the bitmap is deleted.
            bm.bmBits = b.surface.data();
            return copyOut(bm, size, buffer);
        }
    }
    return 0;
}

// An index out of range gives 0, which is also black; GetSysColorBrush returns nullptr for it and
// so can be told apart.
COLORREF GetSysColor(int index) {
    return index >= 0 && index < kSysColorCount ? kSysColors[index] : 0;
}

HBRUSH GetSysColorBrush(int index) {
    static Brush* brushes[kSysColorCount] = {};
    if (index < 0 || index >= kSysColorCount) return nullptr;
    // Each brush is made when its index is first asked for and then reused, so repeated calls add
    // no objects. Indexes with equal colours still get separate brushes.
    if (!brushes[index]) brushes[index] = stockBrush(false, kSysColors[index]);
    return brushes[index];
}

}  // namespace ce
