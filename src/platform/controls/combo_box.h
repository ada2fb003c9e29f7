// The combo box (class "combobox"), drop-down kind: an edit part, a drop-down button and a
// pop-up list of texts. The edit part is an edit control with the combo box's own control
// number, so that whichever of the two has the keyboard focus answers GetDlgCtrlID alike.
// A tap on the button opens the list over every other window; a tap on an item takes it
// into the edit part and sends CBN_SELCHANGE; a tap anywhere else closes the list. The rocker
// (up and down) in the edit part steps through the items the same way. While the list is
// open, up and down move its highlight, Return and Action take the highlighted item, and
// Escape closes it unchanged. The list shows whole rows, and is made wide enough for the
// widest item. Every typed change
// of the edit part sends CBN_EDITCHANGE. WM_SETTEXT and WM_GETTEXT reach the edit part.
#pragma once

#include "platform/window/window.h"

namespace ce {

inline constexpr WCHAR WC_COMBOBOXW[] = u"combobox";

// Styles. CBS_DROPDOWN is the kind offered; the simple and list-only kinds behave like it.
inline constexpr DWORD CBS_SIMPLE = 0x0001;
inline constexpr DWORD CBS_DROPDOWN = 0x0002;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x0040;      // the edit part scrolls (ES_AUTOHSCROLL)
inline constexpr DWORD CBS_OEMCONVERT = 0x0080;
inline constexpr DWORD CBS_SORT = 0x0100;             // items stand in case-blind order
inline constexpr DWORD CBS_HASSTRINGS = 0x0200;
inline constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400; // accepted: the list shows whole rows all the same
inline constexpr DWORD CBS_DISABLENOSCROLL = 0x0800;  // the list's scroll bar shows, greyed, when not needed
inline constexpr DWORD CBS_UPPERCASE = 0x2000;
inline constexpr DWORD CBS_LOWERCASE = 0x4000;

// Messages.
inline constexpr UINT CB_GETEDITSEL = 0x0140;
inline constexpr UINT CB_LIMITTEXT = 0x0141;
inline constexpr UINT CB_SETEDITSEL = 0x0142;
inline constexpr UINT CB_ADDSTRING = 0x0143;        // lParam text; the new index
inline constexpr UINT CB_DELETESTRING = 0x0144;     // wParam index; the count left
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;        // wParam index, lParam a buffer large enough; the length
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_INSERTSTRING = 0x014A;     // wParam index (-1: the end), lParam text
inline constexpr UINT CB_RESETCONTENT = 0x014B;     // empties the list and the edit part
inline constexpr UINT CB_FINDSTRING = 0x014C;       // as CB_FINDSTRINGEXACT, matching a prefix
inline constexpr UINT CB_SELECTSTRING = 0x014D;     // CB_FINDSTRING, then CB_SETCURSEL
inline constexpr UINT CB_SETCURSEL = 0x014E;        // wParam index; the edit part shows the item
inline constexpr UINT CB_SHOWDROPDOWN = 0x014F;     // wParam TRUE opens, FALSE closes the list
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
inline constexpr UINT CB_GETDROPPEDCONTROLRECT = 0x0152;  // lParam RECT*, screen coordinates
inline constexpr UINT CB_SETITEMHEIGHT = 0x0153;    // wParam -1: the edit part, else the items
inline constexpr UINT CB_GETITEMHEIGHT = 0x0154;
inline constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
// wParam the index after which to start (-1: from the first), lParam text; whole texts,
// letter case ignored, wrapping round to the start. The index, or CB_ERR.
inline constexpr UINT CB_FINDSTRINGEXACT = 0x0158;

inline constexpr LRESULT CB_OKAY = 0;
inline constexpr LRESULT CB_ERR = -1;
inline constexpr LRESULT CB_ERRSPACE = -2;

// Notifications (WM_COMMAND, high word).
inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr WORD CBN_DBLCLK = 2;
inline constexpr WORD CBN_SETFOCUS = 3;
inline constexpr WORD CBN_KILLFOCUS = 4;
inline constexpr WORD CBN_EDITCHANGE = 5;
inline constexpr WORD CBN_EDITUPDATE = 6;
inline constexpr WORD CBN_DROPDOWN = 7;
inline constexpr WORD CBN_CLOSEUP = 8;

// Registers the classes of the combo box and its list; true when they are registered
// (also when they were already).
bool registerComboBoxClass();

}  // namespace ce
