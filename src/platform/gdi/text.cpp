// Single-line text output and text measurement.
#include <algorithm>
#include <string_view>

#include "platform/gdi/device_context.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/recording.h"
#include "platform/gdi/text_painter.h"

namespace ce {

namespace {

// A null text gives an empty run whatever the count. A negative count means the text ends at its
// zero, and any other count is taken as it stands, so the caller must have that many characters.
std::u16string_view viewOf(const char16_t* text, int count) {
    if (!text) return {};
    if (count < 0) return std::u16string_view(text);
    return std::u16string_view(text, static_cast<std::size_t>(count));
}

// Given spacing replaces the face's own advances, just as it does in drawRun, so the cell fill and
// the underline come out as wide as the glyphs' advances. The array needs one entry per UTF-16
// unit of the run.
int runWidth(FontFace& face, std::u16string_view text, const int* spacing) {
    if (!spacing) return face.extent(text);
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) width += spacing[i];
    return width;
}

// Paints from back to front: the opaque rectangle, the run's cell, the glyphs, then the lines. A
// fill moved later would cover what was drawn before it. The clip is narrowed to rect just for
// ETO_CLIPPED, so a rectangle given for ETO_OPAQUE alone leaves the text free to run past it.
void textOut(DeviceContext& dc, int x, int y, UINT options, const RECT* rect, std::u16string_view run,
             const int* spacing) {
    const bool clipped = rect && (options & ETO_CLIPPED);
    const text::Clip clip(dc, clipped ? rect : nullptr);
    if (rect && (options & ETO_OPAQUE)) text::fill(dc, clip, *rect, dc.bkColor);
    FontFace& face = text::faceOf(dc);
    const int width = runWidth(face, run, spacing);
    if (dc.bkMode == OPAQUE) text::fill(dc, clip, RECT{x, y, x + width, y + face.height()}, dc.bkColor);
    text::drawRun(dc, clip, x, y, run, spacing);
    text::decorate(dc, clip, x, y, width);
}

}  // namespace

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, const char16_t* text, UINT count,
                 const int* spacing) {
    if (!hdc) return FALSE;
    DeviceContext& dc = *hdc;
    // A null text becomes an empty run before count is used, so a call can fill its rectangle with
    // ETO_OPAQUE and draw no glyphs.
    const std::u16string_view run = text ? std::u16string_view(text, count) : std::u16string_view();
    if (dc.recording) {
        std::string line = "exttextout " + recording::point(x, y) + " " + recording::quote(run) +
                           " options=" + recording::hex(options);
        if (rect) line += " rect=" + recording::rect(*rect);
        dc.record(line + recording::textState(dc));
    }
    textOut(dc, x, y, options, rect, run, spacing);
    return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, const char16_t* text, int count) {
    if (!hdc) return FALSE;
    DeviceContext& dc = *hdc;
    const std::u16string_view run = viewOf(text, count);
    if (dc.recording) dc.record("textout " + recording::point(x, y) + " " + recording::quote(run) + recording::textState(dc));
    textOut(dc, x, y, 0, nullptr, run, nullptr);
    return TRUE;
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics) {
    if (!hdc || !metrics) return FALSE;
    FontFace& face = text::faceOf(*hdc);
    const LOGFONTW& lf = hdc->font().description;
    TEXTMETRICW tm;
    tm.tmHeight = face.height();
    tm.tmAscent = face.ascent();
    tm.tmDescent = face.descent();
    // The part of the cell beyond the em: a cell of 15 with an em of 12 leaves 3.
    tm.tmInternalLeading = face.height() - face.em();
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = face.aveCharWidth();
    tm.tmMaxCharWidth = face.maxCharWidth();
    // Taken from the face in use and not from the requested lfWeight, so a weight in between is
    // reported as one of these two.
    tm.tmWeight = face.bold() ? FW_BOLD : FW_NORMAL;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    // Variable pitch (bit 0 set means "not fixed" on the device), TrueType, Swiss.
    tm.tmPitchAndFamily = static_cast<BYTE>(FF_SWISS | 0x01 | 0x04);
    tm.tmCharSet = ANSI_CHARSET;
    *metrics = tm;
    return TRUE;
}

BOOL GetTextExtentExPointW(HDC hdc, const char16_t* text, int count, int maxExtent, int* fit, int* partial,
                           SIZE* size) {
    // Unlike TextOutW, a negative count is refused here and does not mean zero-terminated text. A
    // null text passes when count is 0 and measures as width 0.
    if (!hdc || (!text && count > 0) || count < 0) return FALSE;
    FontFace& face = text::faceOf(*hdc);
    int width = 0;
    int fitting = 0;
    for (int i = 0; i < count; ++i) {
        width += face.advance(text[i]);
        if (partial) partial[i] = width;
        // The loop goes on past maxExtent because partial and size cover the whole text. With
        // advances 5, 6 and 7 and a maxExtent of 11, partial holds 5, 11 and 18, fit is 2 and the
        // width is 18.
        if (width <= maxExtent) fitting = i + 1;
    }
    if (fit) *fit = fitting;
    if (size) *size = SIZE{width, face.height()};
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, const char16_t* text, int count, SIZE* size) {
    // The extent limit of 0 has no effect, since it matters just for fit, which is not asked for.
    return GetTextExtentExPointW(hdc, text, count, 0, nullptr, nullptr, size);
}

SIZE GetFontDialogBaseUnits(HDC hdc) {
    if (!hdc) return SIZE{};
    static constexpr char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    FontFace& face = text::faceOf(*hdc);
    // The array converts to a view that stops at its final zero, so exactly 52 letters are
    // measured. For a total of 300 the result below is 300 / 26 = 11, then (11 + 1) / 2 = 6.
    const int total = face.extent(kLetters);
    // The device's rounding of the average of the 52 letters.
    return SIZE{(total / 26 + 1) / 2, face.height()};
}

}  // namespace ce
