// The static control (class "STATIC"): a label, or an icon. It draws its text with the
// colours and brush that its parent gives it through WM_CTLCOLORSTATIC, so a label takes on
// its dialog's background.
#pragma once

#include "platform/window/window.h"

namespace ce {

inline constexpr WCHAR WC_STATICW[] = u"STATIC";

// Styles. The low byte is the kind; SS_LEFT wraps at words, as on the device.
inline constexpr DWORD SS_LEFT = 0x00000000;
inline constexpr DWORD SS_CENTER = 0x00000001;
inline constexpr DWORD SS_RIGHT = 0x00000002;
inline constexpr DWORD SS_ICON = 0x00000003;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x0000000C;
inline constexpr DWORD SS_TYPEMASK = 0x0000001F;
inline constexpr DWORD SS_NOPREFIX = 0x00000080;  // "&" is shown as it is
inline constexpr DWORD SS_NOTIFY = 0x00000100;    // taps send STN_CLICKED
inline constexpr DWORD SS_CENTERIMAGE = 0x00000200;  // text centred vertically

// Messages.
inline constexpr UINT STM_SETICON = 0x0170;  // wParam HICON; returns the previous icon
inline constexpr UINT STM_GETICON = 0x0171;

// Notifications (WM_COMMAND, high word), with SS_NOTIFY.
inline constexpr WORD STN_CLICKED = 0;

// Registers the class; TRUE when it is registered (now or before).
BOOL registerStaticClass();

}  // namespace ce
