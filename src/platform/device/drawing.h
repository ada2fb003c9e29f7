// Small drawing helpers for the device's own areas (navigation bar, input panel, strip).
#pragma once

#include <string_view>

#include "platform/gdi/gdi.h"

namespace ce::device {

// Fills rect with colour.
void Fill(HDC hdc, const RECT& rect, COLORREF colour);
// Draws text on one line in rect with the given DT_ alignment, transparent, in colour.
void Label(HDC hdc, std::u16string_view text, RECT rect, UINT align, COLORREF colour);
// A raised button face: light face, dark outline; pressed buttons are drawn dark.
void Button(HDC hdc, const RECT& rect, std::u16string_view text, bool pressed, HFONT font);

}  // namespace ce::device
