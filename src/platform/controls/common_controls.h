// The common controls: registering every control class of the platform, and the notification
// header that controls send with WM_NOTIFY.
//
// The classes of the standard controls (static, button, edit, combo box) are registered on
// first use by the dialog manager too, so a dialog works without InitCommonControlsEx; the
// program calls it at start as on the device.
#pragma once

#include "platform/window/window.h"

namespace ce {

// ---- Initialisation -----------------------------------------------------------------------

inline constexpr DWORD ICC_LISTVIEW_CLASSES = 0x00000001;
inline constexpr DWORD ICC_TREEVIEW_CLASSES = 0x00000002;
inline constexpr DWORD ICC_BAR_CLASSES = 0x00000004;  // toolbar, track bar
inline constexpr DWORD ICC_TAB_CLASSES = 0x00000008;
inline constexpr DWORD ICC_UPDOWN_CLASS = 0x00000010;
inline constexpr DWORD ICC_PROGRESS_CLASS = 0x00000020;
inline constexpr DWORD ICC_DATE_CLASSES = 0x00000100;  // date picker
inline constexpr DWORD ICC_COOL_CLASSES = 0x00000400;

struct INITCOMMONCONTROLSEX {
    DWORD dwSize = sizeof(INITCOMMONCONTROLSEX);
    DWORD dwICC = 0;
};

// Registers the classes of every control this platform has, whatever dwICC asks for (the
// classes are small and registering one twice is harmless). FALSE for a null record or a
// wrong size field.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

// Registers the standard control classes (static, button, edit, combo box). Called by the
// dialog manager before it creates a dialog's controls; safe to call any number of times.
void RegisterStandardControlClasses();

// ---- Notifications ------------------------------------------------------------------------

// The header that starts every WM_NOTIFY record (lParam points at it; wParam is idFrom).
struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

// Codes shared by all common controls.
inline constexpr UINT NM_FIRST = 0;
inline constexpr UINT NM_CLICK = NM_FIRST - 2;
inline constexpr UINT NM_SETFOCUS = NM_FIRST - 7;
inline constexpr UINT NM_KILLFOCUS = NM_FIRST - 8;

}  // namespace ce
