// The track bar ("msctls_trackbar32"): a horizontal slider with a channel and a thumb.
// A tap on the channel pages toward the tap, dragging the thumb tracks it, and the rocker
// steps by one; every movement, and the end of it, is reported to the parent as WM_HSCROLL
// with the scroll code in the low word of wParam and the track bar in lParam.
#pragma once

#include "platform/window/window.h"

namespace ce {

inline constexpr const WCHAR* TRACKBAR_CLASSW = u"msctls_trackbar32";

// Styles. Horizontal with the thumb pointing down is the default (all bits clear).
inline constexpr DWORD TBS_AUTOTICKS = 0x0001;  // accepted, ticks are not drawn
inline constexpr DWORD TBS_VERT = 0x0002;       // accepted, drawn horizontal
inline constexpr DWORD TBS_HORZ = 0x0000;
inline constexpr DWORD TBS_TOP = 0x0004;
inline constexpr DWORD TBS_BOTTOM = 0x0000;
inline constexpr DWORD TBS_BOTH = 0x0008;
inline constexpr DWORD TBS_NOTICKS = 0x0010;

// Messages.
inline constexpr UINT TBM_GETPOS = WM_USER;             // the position
inline constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
inline constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
inline constexpr UINT TBM_SETPOS = WM_USER + 5;         // wParam redraw, lParam position (clamped)
inline constexpr UINT TBM_SETRANGE = WM_USER + 6;       // wParam redraw, lParam MAKELONG(min, max)
inline constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;    // wParam redraw, lParam minimum
inline constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;    // wParam redraw, lParam maximum
inline constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;   // lParam the page; returns the old one
inline constexpr UINT TBM_GETPAGESIZE = WM_USER + 22;
inline constexpr UINT TBM_SETLINESIZE = WM_USER + 23;
inline constexpr UINT TBM_GETLINESIZE = WM_USER + 24;

// Scroll codes, in the low word of WM_HSCROLL's wParam; the high word carries the position
// for TB_THUMBTRACK and TB_THUMBPOSITION.
inline constexpr WORD TB_LINEUP = 0;
inline constexpr WORD TB_LINEDOWN = 1;
inline constexpr WORD TB_PAGEUP = 2;
inline constexpr WORD TB_PAGEDOWN = 3;
inline constexpr WORD TB_THUMBPOSITION = 4;
inline constexpr WORD TB_THUMBTRACK = 5;
inline constexpr WORD TB_TOP = 6;
inline constexpr WORD TB_BOTTOM = 7;
inline constexpr WORD TB_ENDTRACK = 8;

// Registers the window class; true when it is registered (also when it was already).
bool registerTrackBarClass();

}  // namespace ce
