// The device's graphics interface: drawing contexts, pens, brushes, fonts, bitmaps and icons,
// lines, rectangles, text and bit-block transfers, under the device's own names.
//
// Index: handles - constants - drawing objects - drawing contexts and their state - lines
// and shapes - rectangles and bit-block transfers - text - bitmaps and icons - recording.
//
// Coordinates are logical: (0, 0) is the origin of the drawing context (a window's client
// area, or the top-left pixel of a memory context's bitmap). Rectangles exclude their right
// and bottom edges. Everything is clipped to the context's clipping region.
//
// Conventions that the device defines loosely and this system pins down:
// - A line of n steps along its major axis (the longer of dx, dy) draws the pixels 0 to n - 1
//   from its first point; pixel i is offset i * dMinor / dMajor along the minor axis, rounded
//   to the nearest integer with halves toward the first point (Bresenham's choice). The last
//   point of a Polyline or LineTo is never drawn, so a closed figure draws each corner once.
// - A pen w pixels wide paints a w x w square at every pixel of that centre line, offset by
//   w / 2 (integer division) up and to the left: a 2-pixel line along row y covers rows
//   y - 1 and y, a 2-pixel line along column x covers columns x - 1 and x. The last point is
//   not drawn for wide pens either.
// - Every face name gives Tahoma (fonts-wine); lfWeight >= 600 picks Tahoma Bold. Italic,
//   escapement and orientation are ignored; underline and strike-out are drawn.
// - Text is monochrome, as on the device's screen: regular Tahoma from the font's hand-made
//   bitmaps where it has them (8 to 16 pixels, not 14), otherwise from its outline; bold from
//   the bold outline widened by one pixel (the bold file's bitmaps copy the regular ones).
//   Glyphs are cached per face, size and character.
// - Font metrics: a negative lfHeight is the character height, a positive one the cell
//   height, 0 means -12. Ascent and descent are the font's win ascent and descent scaled and
//   each rounded; tmHeight is their sum. tmAveCharWidth is the classic frequency-weighted
//   average of the lower-case letters and the space (the file's own OS/2 average is too wide).
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/types.h"

namespace ce {

// ---- Handles ------------------------------------------------------------------------------
// Each kind of drawing object has its own handle type; all of them convert to HGDIOBJ, and
// static_cast turns an HGDIOBJ of the right kind back (as GetStockObject's result needs).

class DeviceContext;
using HDC = DeviceContext*;

enum class GdiKind : BYTE { Pen, Brush, Font, Bitmap };

struct GdiObject {
    const GdiKind kind;
    // Stock objects are shared and survive DeleteObject.
    bool stock = false;
    // How many drawing contexts hold the object selected; DeleteObject refuses while any do.
    int selections = 0;

protected:
    explicit GdiObject(GdiKind k) : kind(k) {}
    ~GdiObject() = default;
};

struct PenObject : GdiObject {
protected:
    PenObject() : GdiObject(GdiKind::Pen) {}
};
struct BrushObject : GdiObject {
protected:
    BrushObject() : GdiObject(GdiKind::Brush) {}
};
struct FontObject : GdiObject {
protected:
    FontObject() : GdiObject(GdiKind::Font) {}
};
struct BitmapObject : GdiObject {
protected:
    BitmapObject() : GdiObject(GdiKind::Bitmap) {}
};

using HGDIOBJ = GdiObject*;
using HPEN = PenObject*;
using HBRUSH = BrushObject*;
using HFONT = FontObject*;
using HBITMAP = BitmapObject*;

// An icon is a picture with transparent pixels; it is not a GDI object (DestroyIcon frees it).
class Icon;
using HICON = Icon*;

// ---- Constants ----------------------------------------------------------------------------

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;  // drawn solid
inline constexpr int PS_NULL = 5;

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_GUI_FONT = 17;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Raster operations.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// System colours.
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_3DFACE = COLOR_BTNFACE;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
inline constexpr int COLOR_STATIC = 25;
inline constexpr int COLOR_STATICTEXT = 26;
inline constexpr int kSysColorCount = 27;

// Font description.
inline constexpr int LF_FACESIZE = 32;
inline constexpr LONG FW_DONTCARE = 0;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
inline constexpr BYTE FF_DONTCARE = 0x00;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE ANSI_CHARSET = 0;

struct LOGFONTW {
    LONG lfHeight = 0;  // < 0: character (em) height in pixels; > 0: cell height; 0: default
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    WCHAR lfFaceName[LF_FACESIZE] = {};
};

struct TEXTMETRICW {
    LONG tmHeight = 0;  // tmAscent + tmDescent
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;  // tmHeight - character height
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 96;
    LONG tmDigitizedAspectY = 96;
    WCHAR tmFirstChar = 0;
    WCHAR tmLastChar = 0;
    WCHAR tmDefaultChar = 0;
    WCHAR tmBreakChar = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};

struct LOGPEN {
    UINT lopnStyle = 0;
    POINT lopnWidth;  // x is the width
    COLORREF lopnColor = 0;
};

inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;

struct LOGBRUSH {
    UINT lbStyle = 0;
    COLORREF lbColor = 0;
    LONG_PTR lbHatch = 0;
};

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 24;
    void* bmBits = nullptr;  // rows top to bottom, R, G, B (the Surface layout)
};

// DrawTextW formats.
inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
// With DT_TABSTOP, bits 8 to 15 are the tab size (in average character widths) and none of
// the flags in those bits (DT_NOCLIP to DT_NOPREFIX) applies.
inline constexpr UINT DT_TABSTOP = 0x0080;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_EXTERNALLEADING = 0x0200;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;

// ExtTextOutW options.
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

// GetDeviceCaps indexes.
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;

// ---- Drawing objects ----------------------------------------------------------------------

HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HGDIOBJ GetStockObject(int which);
// Every face gives Tahoma; nullptr only for a null description.
HFONT CreateFontIndirectW(const LOGFONTW* description);
// Returns the object of the same kind that was selected before, or nullptr on failure.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
HPEN SelectObject(HDC hdc, HPEN pen);
HBRUSH SelectObject(HDC hdc, HBRUSH brush);
HFONT SelectObject(HDC hdc, HFONT font);
HBITMAP SelectObject(HDC hdc, HBITMAP bitmap);
// Frees the object. Stock objects are never freed (TRUE all the same). An object still
// selected into a drawing context is not freed either: FALSE, as on the device.
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC hdc, GdiKind kind);
// Fills buffer with the object's description (LOGPEN, LOGBRUSH, LOGFONTW or BITMAP) and
// returns the bytes written; with a null buffer returns the size needed; 0 on failure.
int GetObjectW(HGDIOBJ object, int size, void* buffer);

COLORREF GetSysColor(int index);
// A stock brush of the system colour; never freed.
HBRUSH GetSysColorBrush(int index);

// ---- Drawing contexts ---------------------------------------------------------------------

// A memory context holding a 1 x 1 black bitmap until another bitmap is selected. The
// reference context is not needed (all contexts are 24-bit) and may be nullptr.
HDC CreateCompatibleDC(HDC reference);
BOOL DeleteDC(HDC hdc);
int GetDeviceCaps(HDC hdc, int index);

int SetBkMode(HDC hdc, int mode);  // returns the previous mode, 0 on failure
int GetBkMode(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);  // returns the previous colour
COLORREF GetBkColor(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);

// A stack of the context's state: the selected pen, brush, font and bitmap, the text and
// background colours, the background mode and the clipping region. SaveDC returns the new
// depth (0 on failure). RestoreDC(hdc, n) with n > 0 brings back the state that SaveDC saved
// when it returned n, with n < 0 the n-th last (-1 the last); it drops that state and every
// later one. A level outside the stack, or 0, fails and changes nothing. Objects in a saved
// state count as selected: DeleteObject refuses them until they are restored or dropped.
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int level);

// Narrows the clipping region to rect (logical coordinates) / removes rect from it.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
// The bounds of the clipping region in logical coordinates.
int GetClipBox(HDC hdc, RECT* rect);
// Region kinds returned by the clip functions.
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// ---- Lines and shapes ---------------------------------------------------------------------

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* points, int count);
// Outline with the pen on the rectangle's edge pixels, inside filled with the brush.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);  // returns the colour set
COLORREF GetPixel(HDC hdc, int x, int y);  // CLR_INVALID outside the clipping region

// ---- Rectangles and bit-block transfers ---------------------------------------------------

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
// A dotted frame drawn by inverting every other pixel; drawing it twice removes it.
BOOL DrawFocusRect(HDC hdc, const RECT* rect);
// Raster operations BLACKNESS, WHITENESS, PATCOPY, PATINVERT, DSTINVERT (the pattern is the
// selected brush).
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
// Any raster operation above plus SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, NOTSRCCOPY. Source
// pixels outside the source's bitmap or surface are left out.
BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSource, int ySource,
            DWORD rop);
// Nearest-pixel scaling; the source operations of BitBlt.
BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSource,
                int ySource, int widthSource, int heightSource, DWORD rop);

// ---- Text ---------------------------------------------------------------------------------

// Text at (x, y), the top-left of its cell; in OPAQUE mode the cell is filled first.
BOOL TextOutW(HDC hdc, int x, int y, const char16_t* text, int count);
// As TextOutW; ETO_OPAQUE fills rect with the background colour, ETO_CLIPPED clips to it.
// spacing, when given, holds the advance of each character.
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, const char16_t* text,
                 UINT count, const int* spacing);
// count -1: text is terminated. Returns the height of the text (with DT_VCENTER or
// DT_BOTTOM: the offset from rect->top to the bottom of the text), 0 on failure.
// Lines break at CR LF, CR or LF (a CR LF pair is one break) unless DT_SINGLELINE, where
// breaks draw as nothing; DT_WORDBREAK also breaks at spaces to fit the width (a longer
// word stays whole and is clipped); tabs are drawn as nothing unless DT_EXPANDTABS, then
// they advance to the next multiple of tab size x tmAveCharWidth from the line's start;
// "&x" underlines x and "&&" gives "&" unless DT_NOPREFIX; in OPAQUE mode each line's cell
// (its extent x the line height) is filled with the background colour. DT_CENTER puts a line
// at left + (width - extent) / 2, DT_VCENTER a single line at top + (height - cell) / 2, in
// integers rounding toward zero; DT_VCENTER and DT_BOTTOM apply to single lines only.
// DT_CALCRECT draws nothing (and records nothing): it sets rect's right and bottom to fit the
// text (wrapped to rect's width with DT_WORDBREAK) and returns its height.
int DrawTextW(HDC hdc, const char16_t* text, int count, RECT* rect, UINT format);
BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics);
BOOL GetTextExtentPoint32W(HDC hdc, const char16_t* text, int count, SIZE* size);
// As GetTextExtentPoint32W, and also: fit (when given) receives how many characters fit in
// maxExtent, and partial (when given, count entries) the extent up to each character's end.
BOOL GetTextExtentExPointW(HDC hdc, const char16_t* text, int count, int maxExtent, int* fit,
                           int* partial, SIZE* size);
// Dialog base units of the selected font: cx the average width of the 52 letters A-Z a-z
// (rounded as the device does), cy the cell height.
SIZE GetFontDialogBaseUnits(HDC hdc);

// ---- Bitmaps and icons --------------------------------------------------------------------

// A 24-bit bitmap, black. A width or height below 1 fails.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// A 24-bit bitmap (planes 1, bitsPerPixel 24 only) from rows of R, G, B bytes, top to bottom
// without padding, or black when bits is nullptr.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// From XPM text included into the program: "W H colours charsPerPixel", then colour lines
// "c <#RRGGBB|None>" (chars per pixel 1 or 2), then H rows. "None" pixels become white in a
// bitmap. nullptr for malformed text.
// lines is the number of strings in xpm: a picture that claims more fails instead of being
// read past the array's end.
HBITMAP CreateBitmapFromXpm(const char* const* xpm, std::size_t lines);
// An array in scope: its length is known and passed on.
template <std::size_t N>
HBITMAP CreateBitmapFromXpm(const char* const (&xpm)[N]) {
    return CreateBitmapFromXpm(static_cast<const char* const*>(xpm), N);
}
// A bare pointer: the picture's own header is trusted for the number of lines.
template <typename P>
    requires std::is_same_v<P, const char* const*> || std::is_same_v<P, const char**>
HBITMAP CreateBitmapFromXpm(P xpm) {
    return CreateBitmapFromXpm(static_cast<const char* const*>(xpm), static_cast<std::size_t>(-1));
}
BOOL GetBitmapSize(HBITMAP bitmap, SIZE* size);

// An icon keeps the "None" pixels of its XPM transparent. nullptr for malformed text.
HICON CreateIconFromXpm(const char* const* xpm, std::size_t lines);
template <std::size_t N>
HICON CreateIconFromXpm(const char* const (&xpm)[N]) {
    return CreateIconFromXpm(static_cast<const char* const*>(xpm), N);
}
template <typename P>
    requires std::is_same_v<P, const char* const*> || std::is_same_v<P, const char**>
HICON CreateIconFromXpm(P xpm) {
    return CreateIconFromXpm(static_cast<const char* const*>(xpm), static_cast<std::size_t>(-1));
}
BOOL DestroyIcon(HICON icon);
BOOL GetIconSize(HICON icon, SIZE* size);
// Draws the icon with its top-left at (x, y).
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);

// ---- Recording ----------------------------------------------------------------------------
// A drawing context can append a readable line for each drawing operation to a sink, while it
// still draws. Coordinates are logical, as passed; colours are RRGGBB in lower-case hex (red
// first); texts are UTF-8 in double quotes with \t \r \n \\ \" and \u{XXXX} for other
// control characters and lone surrogates. The lines:
//   polyline X,Y X,Y ... pen=W color=RRGGBB        (pen=null for a PS_NULL pen, no colour)
//   lineto X0,Y0 X1,Y1 pen=W color=RRGGBB
//   rectangle L,T,R,B pen=W color=RRGGBB brush=RRGGBB|null
//   ellipse L,T,R,B pen=W color=RRGGBB brush=RRGGBB|null
//   setpixel X,Y color=RRGGBB
//   fillrect L,T,R,B color=RRGGBB                  (color=null for a null brush)
//   framerect L,T,R,B color=RRGGBB
//   focusrect L,T,R,B
//   patblt X,Y WxH rop=NAME                        (+ color=RRGGBB for PATCOPY, PATINVERT)
//   bitblt X,Y WxH from XS,YS rop=NAME
//   stretchblt X,Y WxH from XS,YS WSxHS rop=NAME
//   drawtext "TEXT" rect=L,T,R,B format=0xHEX bk=opaque|transparent
//   textout X,Y "TEXT" bk=opaque|transparent
//   exttextout X,Y "TEXT" options=0xHEX [rect=L,T,R,B] bk=opaque|transparent
//   drawicon X,Y WxH
//   selectfont "FACE" height=H weight=W            (when a font is selected)
//   savedc N                                       (N the new depth)
//   restoredc N                                    (N the level restored, counted from 1)
// Text lines end with " text=RRGGBB" when the text colour is not black, and opaque ones with
// " bkcolor=RRGGBB" when the background colour is not white. Raster operation names are the
// constants' names (SRCCOPY, BLACKNESS, ...) or 0xHEX for others; hex is lower case and a
// drawtext format is the value passed, tab size bits included (0xcc0).
//
// With RecordDetail::TextRuns, every text operation is followed by what it put down, so that
// another renderer can place each glyph where the pixels have it:
//   textfill L,T,R,B color=RRGGBB                  (an opaque cell, an underline)
//   textrun X,Y "TEXT" advances=A,B,... face="FACE" em=E weight=W ascent=A [text=RRGGBB]
// X,Y is the top-left of the run's cell, ascent the baseline's distance below it, em the
// character height in pixels, and advances the step after each character.
enum class RecordDetail { Operations, TextRuns };
void StartRecording(HDC hdc, std::vector<std::string>* sink,
                    RecordDetail detail = RecordDetail::Operations);
void StopRecording(HDC hdc);

}  // namespace ce
