// Message boxes: a modal pop-up with a caption, an icon, text of several lines and its
// buttons, sized to its text within the screen and centred on the visible desktop.
#pragma once

#include "platform/dialogs/dialog.h"
#include "platform/window/window.h"

namespace ce {

// Buttons.
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_RETRYCANCEL = 0x00000005;
inline constexpr UINT MB_TYPEMASK = 0x0000000F;
// Icons.
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONASTERISK = 0x00000040;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0x000000F0;
// Which button is the default.
inline constexpr UINT MB_DEFBUTTON1 = 0x00000000;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100;
inline constexpr UINT MB_DEFBUTTON3 = 0x00000200;
inline constexpr UINT MB_DEFMASK = 0x00000F00;
// Accepted and without effect here: every box is modal to its owner and comes to the front.
inline constexpr UINT MB_APPLMODAL = 0x00000000;
inline constexpr UINT MB_SETFOREGROUND = 0x00010000;
inline constexpr UINT MB_TOPMOST = 0x00040000;

// Shows text (lines end at CR LF, CR or LF; tabs stand every eight average characters) under
// caption ("Error" when nullptr) and waits for a button. owner, which may be nullptr, is
// disabled meanwhile. Return (the Action button) presses the default button; Escape and the
// close box give IDCANCEL when there is a Cancel button and IDOK in a box with OK alone.
// Returns the button's number (IDOK, IDCANCEL, IDYES...), 0 when the box cannot be shown.
int MessageBoxW(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type);

}  // namespace ce
