// The button control (class "BUTTON"): push buttons, the default push button, and the group
// box. A push button shows its pressed look while the stylus is down inside it, and sends
// BN_CLICKED to its parent when the stylus is lifted inside it.
#pragma once

#include "platform/window/window.h"

namespace ce {

inline constexpr WCHAR WC_BUTTONW[] = u"BUTTON";

// Styles; the low four bits are the kind.
inline constexpr DWORD BS_PUSHBUTTON = 0x00000000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x00000001;
inline constexpr DWORD BS_GROUPBOX = 0x00000007;
inline constexpr DWORD BS_TYPEMASK = 0x0000000F;
inline constexpr DWORD BS_LEFT = 0x00000100;
inline constexpr DWORD BS_RIGHT = 0x00000200;
inline constexpr DWORD BS_CENTER = 0x00000300;
inline constexpr DWORD BS_NOTIFY = 0x00004000;

// Messages.
inline constexpr UINT BM_GETSTATE = 0x00F2;
inline constexpr UINT BM_SETSTATE = 0x00F3;  // wParam TRUE: pressed look
inline constexpr UINT BM_SETSTYLE = 0x00F4;  // wParam the style; lParam TRUE: redraw
inline constexpr UINT BM_CLICK = 0x00F5;     // as a tap: BN_CLICKED to the parent

// BM_GETSTATE bits.
inline constexpr LRESULT BST_PUSHED = 0x0004;
inline constexpr LRESULT BST_FOCUS = 0x0008;

// Notifications (WM_COMMAND, high word).
inline constexpr WORD BN_CLICKED = 0;
inline constexpr WORD BN_SETFOCUS = 6;   // with BS_NOTIFY
inline constexpr WORD BN_KILLFOCUS = 7;  // with BS_NOTIFY

// Registers the class; TRUE when it is registered (now or before).
BOOL registerButtonClass();

}  // namespace ce
