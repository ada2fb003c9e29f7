// Pieces of the recorded lines described in gdi.h, so every operation spells its
// coordinates, colours and texts the same way.
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi/device_context.h"

namespace ce::recording {

// "text" as UTF-8 with escapes; count -1 reads up to the terminator.
std::string quote(const char16_t* text, int count);
std::string quote(std::u16string_view text);
std::string color(COLORREF c);                 // rrggbb
std::string rect(const RECT& r);               // l,t,r,b
std::string point(int x, int y);               // x,y
std::string size(int width, int height);       // wxh
std::string rop(DWORD rop);                    // SRCCOPY, ... or 0xHEX
std::string pen(const Pen& pen);               // pen=W color=rrggbb | pen=null
std::string brush(const Brush& brush);         // rrggbb | null
std::string hex(unsigned value);               // 0xHEX, lower case
// " bk=opaque|transparent" with the colours that differ from the defaults.
std::string textState(const DeviceContext& dc);

}  // namespace ce::recording
