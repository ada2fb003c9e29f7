// The device's window manager: window classes and windows, the message queue and loop, timers,
// painting, focus, activation and stylus capture, under the device's own names.
//
// Index: handles and callbacks - styles - records - classes - windows - geometry and
// z-order - activation and focus - messages - timers - painting - paint recording - input -
// system.
//
// How this system behaves where the device leaves room (callers may rely on it):
// - One thread, one queue. GetMessageW/PeekMessageW take, in this order: posted messages,
//   input (stylus and keys, hit-tested when taken), WM_QUIT after PostQuitMessage, WM_PAINT
//   for a window with a non-empty update region, then WM_TIMER for a due timer. With nothing
//   to take, GetMessageW presents the screen and waits in the backend until the next timer
//   or input: an idle program uses no CPU.
// - Every window clips its children and the windows above it: a parent never paints over its
//   children (as with WS_CLIPCHILDREN and WS_CLIPSIBLINGS set everywhere). Invalidating a
//   parent does not invalidate its children.
// - The first child created is the top of its siblings' z-order, so GetWindow(GW_CHILD) and
//   GW_HWNDNEXT walk the children in creation order (the dialog tab order).
// - Handles are never reused; a destroyed window's handle fails every call safely.
// - Non-client frames: WS_BORDER, WS_DLGFRAME and WS_EX_DLGMODALFRAME give a 1-pixel black
//   border; WS_CAPTION adds a caption bar SM_CYCAPTION high with the window text, and
//   WS_SYSMENU a close box in it, whose tap sends WM_SYSCOMMAND with SC_CLOSE. WS_EX_CLIENTEDGE
//   adds a 2-pixel sunken edge, WS_EX_STATICEDGE a 1-pixel one. WS_VSCROLL and WS_HSCROLL
//   reserve no room and draw nothing: a control draws its own scroll bar.
// - The stylus goes to the deepest visible, enabled window under it that does not answer
//   WM_NCHITTEST with HTTRANSPARENT; disabled children let it through to their parent.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/types.h"
#include "platform/window/messages.h"

namespace ce {

// ---- Handles and callbacks ----------------------------------------------------------------

struct HWND__;
using HWND = HWND__*;
// A menu handle; for a child window it carries the control number instead.
struct HMENU__;
using HMENU = HMENU__*;
struct HCURSOR__;
using HCURSOR = HCURSOR__*;
using ATOM = WORD;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// ---- Styles -------------------------------------------------------------------------------

// Class styles.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_PARENTDC = 0x0080;
inline constexpr UINT CS_NOCLOSE = 0x0200;

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;  // WS_BORDER | WS_DLGFRAME
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;

// Extended window styles.
inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
inline constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
inline constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
// A pop-up that never takes activation when shown or tapped (drop-down lists).
inline constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;

inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// ---- Records ------------------------------------------------------------------------------

struct WNDCLASSW {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;  // bytes of per-window storage for Get/SetWindowLong(Ptr)W at 0, 4, ...
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    // A brush, or a system colour index + 1 (COLOR_WINDOW + 1) as on the device.
    HBRUSH hbrBackground = nullptr;
    const WCHAR* lpszMenuName = nullptr;
    const WCHAR* lpszClassName = nullptr;
};

struct CREATESTRUCTW {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    const WCHAR* lpszName = nullptr;
    const WCHAR* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;  // TRUE when the background still needs erasing
    RECT rcPaint;         // bounds of the region being painted, client coordinates
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};

struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

// ---- Classes ------------------------------------------------------------------------------

// Returns a nonzero atom, or 0 when the name is taken or the record is invalid.
ATOM RegisterClassW(const WNDCLASSW* windowClass);
BOOL UnregisterClassW(const WCHAR* className, HINSTANCE instance);
BOOL GetClassInfoW(HINSTANCE instance, const WCHAR* className, WNDCLASSW* windowClass);
// Copies the class name (cut and terminated); returns its length, 0 for a dead handle.
int GetClassNameW(HWND hwnd, WCHAR* buffer, int capacity);

// ---- Windows ------------------------------------------------------------------------------

// CW_USEDEFAULT for x (or width) of a top-level window gives the visible desktop's origin
// (or size). Sends WM_NCCREATE (FALSE fails), WM_CREATE (-1 fails), then WM_SIZE and WM_MOVE;
// WS_VISIBLE then shows the window, and a visible top-level window is activated.
HWND CreateWindowExW(DWORD exStyle, const WCHAR* className, const WCHAR* windowName,
                     DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* param);
// Destroys owned windows first, then hides the window, sends WM_DESTROY to it and then to its
// children (parent first), and WM_NCDESTROY children first.
BOOL DestroyWindow(HWND hwnd);
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr int GWL_WNDPROC = -4;  // only through the Ptr functions
inline constexpr int GWLP_WNDPROC = -4;
inline constexpr int GWL_HINSTANCE = -6;
inline constexpr int GWLP_HINSTANCE = -6;
inline constexpr int GWL_HWNDPARENT = -8;
inline constexpr int GWL_ID = -12;
inline constexpr int GWLP_ID = -12;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWL_USERDATA = -21;
inline constexpr int GWLP_USERDATA = -21;
// A non-negative index addresses the window's cbWndExtra bytes; the value must fit there.
// Setting returns the previous value; 0 for a dead handle or a bad index.
LONG GetWindowLongW(HWND hwnd, int index);
LONG SetWindowLongW(HWND hwnd, int index, LONG value);
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);

BOOL SetWindowTextW(HWND hwnd, const WCHAR* text);  // through WM_SETTEXT
int GetWindowTextW(HWND hwnd, WCHAR* buffer, int capacity);  // through WM_GETTEXT
int GetWindowTextLengthW(HWND hwnd);

BOOL IsWindow(HWND hwnd);
// The window and all its ancestors have WS_VISIBLE.
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);  // any depth

inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;
HWND GetWindow(HWND hwnd, UINT relation);
// A child's parent; for a top-level window its owner (nullptr when none).
HWND GetParent(HWND hwnd);
int GetDlgCtrlID(HWND hwnd);
// The direct child with that control number.
HWND GetDlgItem(HWND parent, int id);
// The topmost top-level window of that class and/or caption (nullptr matches any).
HWND FindWindowW(const WCHAR* className, const WCHAR* windowName);

// ---- Geometry and z-order -----------------------------------------------------------------

// Screen coordinates of the whole window, frame included.
BOOL GetWindowRect(HWND hwnd, RECT* rect);
// (0, 0, client width, client height).
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// From one window's client coordinates to another's; a null window is the screen.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// Adds the frame that the styles give to a client rectangle.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);

inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(std::uintptr_t{1});
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(~std::uintptr_t{0});
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(~std::uintptr_t{1});

inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline constexpr UINT SWP_NOOWNERZORDER = 0x0200;
// Moves, sizes, restacks, shows or hides. Sends WM_WINDOWPOSCHANGED, then WM_MOVE and WM_SIZE
// when they changed; exposes what the window left and invalidates the window itself when it
// was shown, or when its size changed and its class has CS_HREDRAW / CS_VREDRAW.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;
inline constexpr int SW_SHOWDEFAULT = 10;
inline constexpr int SW_MAXIMIZE = 3;
// Returns whether the window was visible before. Showing a top-level window activates it,
// except with SW_SHOWNA / SW_SHOWNOACTIVATE or WS_EX_NOACTIVATE.
BOOL ShowWindow(HWND hwnd, int command);

// ---- Activation and focus -----------------------------------------------------------------

// The foreground window is the active top-level window.
HWND GetForegroundWindow();
HWND GetActiveWindow();
// Accepts the handle with its lowest bit set, as the device does, and then brings the window
// forward with its owned windows, activating the last active of them.
BOOL SetForegroundWindow(HWND hwnd);
HWND SetActiveWindow(HWND hwnd);
// WM_KILLFOCUS to the old window, then WM_SETFOCUS to the new; returns the old focus.
// Focusing a window of an inactive top-level window activates that first. A disabled or
// hidden window cannot take the focus (nullptr, nothing changes).
HWND SetFocus(HWND hwnd);
HWND GetFocus();
// Sends WM_ENABLE; disabling removes the focus from the window and its children.
// Returns TRUE when the window was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);

// ---- Messages -----------------------------------------------------------------------------

// Returns 0 for WM_QUIT (its wParam is the exit code), -1 for a bad filter window,
// nonzero otherwise. A window filter takes only that window's messages (and its children's).
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Key-downs that stand for characters post WM_CHAR: the Action button and Return give 13,
// the Escape button and Escape 27, Backspace 8, Tab 9, and the input panel's letters,
// digits and space their characters. Host text arrives as WM_CHAR already.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
// Calls the window procedure at once; 0 for a dead handle.
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// A null window posts a message of the thread (MSG.hwnd null).
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// ---- Timers -------------------------------------------------------------------------------

// Setting a timer that runs already (same window and number) restarts it. With a procedure
// the WM_TIMER's dispatch calls it. A null window gets a fresh number. Returns the number.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// ---- Painting -----------------------------------------------------------------------------

// A null rectangle is the whole client area. A null window invalidates every window.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
// Bounds of the update region in client coordinates; FALSE when it is empty.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// Takes over the whole waiting update region: the context is clipped to it (and to the
// window's visible part), WM_ERASEBKGND goes out first when erasing was asked, and the region
// counts as painted. Works outside WM_PAINT too.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// Sends WM_PAINT at once when the window's update region is not empty (its frame is drawn
// first when it is due); the children's paints come later through the queue.
BOOL UpdateWindow(HWND hwnd);
// A context on the client area, clipped to its visible part; release it with ReleaseDC.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

// ---- Paint recording ----------------------------------------------------------------------
// Records the operations on every drawing context that BeginPaint and GetDC hand out (and
// GetUpdateRect, when it erases), in the lines of the drawing recording (gdi.h). Each context
// gives one block, handed on when the context is released (EndPaint, ReleaseDC) or, for one
// still out, when the recording stops. A block opens with
//   paint "CLASS" rect=L,T,R,B    BeginPaint: the window's class and the update rectangle in
//                                 client coordinates; its WM_ERASEBKGND drawing follows
//   erase "CLASS" rect=L,T,R,B    GetUpdateRect's erasing
//   getdc "CLASS"                 GetDC (getdc screen for GetDC(nullptr))
// The frames, the desktop and the shell's own drawing are not recorded.
//
// window picks that window and its descendants (those alive when a context is handed out);
// nullptr picks every window and the screen. One recording runs at a time: starting one
// stops the last (the lines it collected are lost); one that fails leaves the last running.
// It outlives starting and stopping the device.
//
// Start with a sink to receive each line as its block is handed on (the host's --record
// writes a file so), or without one to collect the lines for StopPaintRecording. FALSE for a
// window that does not exist.
using PaintSink = std::function<void(const std::string& line)>;
BOOL StartPaintRecording(HWND window, PaintSink sink);
BOOL StartPaintRecording(HWND window);
// Ends the recording; returns the lines collected (none when a sink took them).
std::vector<std::string> StopPaintRecording();

// ---- Input --------------------------------------------------------------------------------

HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
// Bit 0x8000 while the key is down.
short GetKeyState(int virtualKey);

// ---- System -------------------------------------------------------------------------------

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CYVTHUMB = 9;
inline constexpr int SM_CXHTHUMB = 10;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CYVSCROLL = 20;
inline constexpr int SM_CXHSCROLL = 21;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;
int GetSystemMetrics(int index);

// type is one of the message box's MB_ICON values (declared with MessageBoxW); any gives the
// same short beep, which this system leaves silent.
BOOL MessageBeep(UINT type);
// Presents the screen as it stands, then waits on the backend's clock.
void Sleep(DWORD ms);
// "\Windows\Odovo.exe", cut and terminated; returns the length copied.
DWORD GetModuleFileNameW(HINSTANCE module, WCHAR* buffer, DWORD capacity);

}  // namespace ce
