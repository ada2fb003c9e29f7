// The single-line edit control (class "EDIT"). It draws its own steady caret while it has
// the keyboard focus (no blink timer, so an idle program stays idle), takes typed
// characters, Backspace, Left, Right, Home, End and Delete, places the caret where it is
// tapped, and asks its parent for its colours with WM_CTLCOLOREDIT before every paint.
//
// Taking the focus selects the whole text, so that typing replaces it; a tap then places the
// caret. Every change of the text, typed or set, sends EN_CHANGE to the parent.
#pragma once

#include "platform/window/window.h"

namespace ce {

inline constexpr WCHAR WC_EDITW[] = u"EDIT";

// Styles.
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;  // not offered: the text stays on one line
inline constexpr DWORD ES_UPPERCASE = 0x0008;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_PASSWORD = 0x0020;
// Without it the text can never grow wider than the field: characters that would not fit
// are refused. With it the text scrolls to keep the caret in view.
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_NUMBER = 0x2000;  // every character but the digits is refused

// Messages.
inline constexpr UINT EM_GETSEL = 0x00B0;       // wParam, lParam: DWORD* or null; returns MAKELONG(start, end)
inline constexpr UINT EM_SETSEL = 0x00B1;       // wParam start, lParam end; -1 start: no selection; -1 end: to the end
inline constexpr UINT EM_REPLACESEL = 0x00C2;   // lParam the text
inline constexpr UINT EM_LIMITTEXT = 0x00C5;    // wParam the limit in characters; 0: the largest
inline constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
inline constexpr UINT EM_SETREADONLY = 0x00CF;  // wParam TRUE or FALSE
inline constexpr UINT EM_GETLIMITTEXT = 0x00D5;

// Notifications (WM_COMMAND, high word).
inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD EN_UPDATE = 0x0400;
inline constexpr WORD EN_MAXTEXT = 0x0501;  // a character was refused: limit or width

// The limit a new field starts with, and the largest that EM_LIMITTEXT accepts.
inline constexpr int kEditDefaultLimit = 30000;
inline constexpr int kEditLargestLimit = 0x7FFFFFFE;

// Registers the class; TRUE when it is registered (now or before).
BOOL registerEditClass();

}  // namespace ce
