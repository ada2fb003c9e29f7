/*
 * Draws the filled areas, one-line labels and buttons that the device's own areas are made of, on
 * a device context the caller supplies. Button builds on the other two, and brushes made here are
 * deleted here.
 */
#include "platform/device/drawing.h"

#include <string>

namespace ce::device {

void Fill(HDC hdc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

void Label(HDC hdc, std::u16string_view text, RECT rect, UINT align, COLORREF colour) {
    const std::u16string s(text);
    // The background mode and text colour stay set on the context afterwards; the font is
    // whichever one is selected.
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, colour);
    DrawTextW(hdc, s.c_str(), static_cast<int>(s.size()), &rect, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void Button(HDC hdc, const RECT& rect, std::u16string_view text, bool pressed, HFONT font) {
    Fill(hdc, rect, pressed ? RGB(0, 0, 0) : RGB(0xE4, 0xE4, 0xE4));
    HBRUSH outline = CreateSolidBrush(RGB(0x40, 0x40, 0x40));
    FrameRect(hdc, &rect, outline);
    DeleteObject(outline);
    HFONT old = SelectObject(hdc, font);
    Label(hdc, text, rect, DT_CENTER, pressed ? RGB(0xFF, 0xFF, 0xFF) : RGB(0, 0, 0));
    // Puts the earlier font back, so the caller can delete its own once the buttons are drawn.
    SelectObject(hdc, old);
}

}  // namespace ce::device
