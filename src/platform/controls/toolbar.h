// The toolbar ("ToolbarWindow32"): a row of push buttons showing images from one strip
// bitmap, with separators. A tap released over an enabled button sends WM_COMMAND with its
// command number to the parent; a stylus resting on a button for half a second shows its
// tooltip. Images are drawn with their light grey pixels (192, 192, 192) as the button face,
// so the face shows through them in every state.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/window/window.h"

namespace ce {

inline constexpr const WCHAR* TOOLBARCLASSNAMEW = u"ToolbarWindow32";

struct TBBUTTON {
    int iBitmap = 0;     // image index; for a separator its width in pixels (0: the default)
    int idCommand = 0;
    BYTE fsState = 0;
    BYTE fsStyle = 0;
    std::uintptr_t dwData = 0;
    std::intptr_t iString = 0;
};

struct TBADDBITMAP {
    HINSTANCE hInst = nullptr;  // nullptr: nID is an HBITMAP
    std::uintptr_t nID = 0;
};

// Button states.
inline constexpr BYTE TBSTATE_CHECKED = 0x01;
inline constexpr BYTE TBSTATE_PRESSED = 0x02;
inline constexpr BYTE TBSTATE_ENABLED = 0x04;
inline constexpr BYTE TBSTATE_HIDDEN = 0x08;
inline constexpr BYTE TBSTATE_INDETERMINATE = 0x10;
inline constexpr BYTE TBSTATE_WRAP = 0x20;

// Button styles.
inline constexpr BYTE TBSTYLE_BUTTON = 0x00;
inline constexpr BYTE TBSTYLE_SEP = 0x01;
inline constexpr BYTE TBSTYLE_CHECK = 0x02;  // a tap toggles TBSTATE_CHECKED
inline constexpr BYTE TBSTYLE_GROUP = 0x04;  // accepted; a check-group button toggles alone
inline constexpr BYTE TBSTYLE_CHECKGROUP = TBSTYLE_GROUP | TBSTYLE_CHECK;

// Window styles.
inline constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;  // accepted; tooltips always work
inline constexpr DWORD TBSTYLE_WRAPABLE = 0x0200;  // accepted; buttons stay in one row
inline constexpr DWORD TBSTYLE_FLAT = 0x0800;      // buttons show an edge only when pressed
inline constexpr DWORD CCS_TOP = 0x0001;
inline constexpr DWORD CCS_NOMOVEY = 0x0002;
inline constexpr DWORD CCS_BOTTOM = 0x0003;
inline constexpr DWORD CCS_NORESIZE = 0x0004;
inline constexpr DWORD CCS_NOPARENTALIGN = 0x0008;
inline constexpr DWORD CCS_NODIVIDER = 0x0040;

// Messages. Buttons are named by command number unless the text says "index".
inline constexpr UINT TB_ENABLEBUTTON = WM_USER + 1;     // wParam command, lParam TRUE/FALSE
inline constexpr UINT TB_CHECKBUTTON = WM_USER + 2;
inline constexpr UINT TB_PRESSBUTTON = WM_USER + 3;
inline constexpr UINT TB_HIDEBUTTON = WM_USER + 4;
inline constexpr UINT TB_ISBUTTONENABLED = WM_USER + 9;
inline constexpr UINT TB_ISBUTTONCHECKED = WM_USER + 10;
inline constexpr UINT TB_ISBUTTONPRESSED = WM_USER + 11;
inline constexpr UINT TB_ISBUTTONHIDDEN = WM_USER + 12;
inline constexpr UINT TB_SETSTATE = WM_USER + 17;        // wParam command, lParam the state; TRUE/FALSE
inline constexpr UINT TB_GETSTATE = WM_USER + 18;        // wParam command; the state or -1
inline constexpr UINT TB_ADDBITMAP = WM_USER + 19;       // wParam images, lParam TBADDBITMAP*; first index or -1
inline constexpr UINT TB_ADDBUTTONSW = WM_USER + 20;     // wParam count, lParam TBBUTTON*
inline constexpr UINT TB_ADDBUTTONS = TB_ADDBUTTONSW;
inline constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
inline constexpr UINT TB_COMMANDTOINDEX = WM_USER + 25;
inline constexpr UINT TB_GETITEMRECT = WM_USER + 29;     // wParam index, lParam RECT*
inline constexpr UINT TB_BUTTONSTRUCTSIZE = WM_USER + 30;
inline constexpr UINT TB_SETBUTTONSIZE = WM_USER + 31;   // lParam MAKELONG(width, height)
inline constexpr UINT TB_SETBITMAPSIZE = WM_USER + 32;   // lParam MAKELONG(width, height)
inline constexpr UINT TB_AUTOSIZE = WM_USER + 33;
// wParam the number of texts, lParam an array of that many const WCHAR*: the tooltips of
// the buttons in order, separators skipped. The texts are copied.
inline constexpr UINT TB_SETTOOLTIPS = WM_USER + 36;
inline constexpr UINT TB_CHANGEBITMAP = WM_USER + 43;    // wParam command, lParam image index
inline constexpr UINT TB_GETBITMAP = WM_USER + 44;       // wParam command; the image index

// Creates a toolbar child of parent with the buttons, images from the bitmap resource wBMID
// of hBMInst (or, with a null hBMInst, from the HBITMAP passed as wBMID; a number below 65536
// is still taken as a resource number), cut into nBitmaps
// images of dxBitmap x dyBitmap. Buttons are at least 6 pixels wider and higher than an
// image. Unless CCS_NORESIZE, the toolbar spans the parent's width at its top. nullptr when
// the window, the bitmap or the button table is refused.
HWND CreateToolbarEx(HWND parent, DWORD style, UINT id, int nBitmaps, HINSTANCE hBMInst,
                     std::uintptr_t wBMID, const TBBUTTON* buttons, int numButtons, int dxButton,
                     int dyButton, int dxBitmap, int dyBitmap, UINT structSize);

// Registers the window class; true when it is registered (also when it was already).
bool registerToolbarClass();

}  // namespace ce
