// Dialogs: modal dialog boxes and modeless dialogs made from templates, the dialog manager's
// keyboard handling, and access to a dialog's controls.
//
// A dialog's procedure answers TRUE for a message it handled and FALSE to leave the default
// handling to the dialog manager. Where a message needs a result other than TRUE, the
// procedure stores it with SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result) and answers
// TRUE; WM_CTLCOLOR* and WM_INITDIALOG answer their result directly (a brush, the focus flag).
//
// How this system behaves where the device leaves room:
// - WM_INITDIALOG comes while a modal dialog is still hidden; the focus that its TRUE
//   answer asks for (the first WS_TABSTOP control) is given as soon as the dialog is shown.
// - The modal loop ends when EndDialog was called or the dialog was destroyed (for instance
//   with its owner); a WM_QUIT that it meets is posted again for the outer loop and ends the
//   dialog with -1.
// - Return and the Action button press the default push button (DM_GETDEFID), or send IDOK
//   when there is none; Escape, the Escape button and the close box send IDCANCEL.
#pragma once

#include <cstdint>

#include "platform/resources/dialog_template.h"
#include "platform/window/window.h"

namespace ce {

using INT_PTR = std::intptr_t;
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// Command numbers of the standard buttons (and the results of MessageBoxW).
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Dialog messages.
inline constexpr UINT DM_GETDEFID = WM_USER + 0;  // returns MAKELONG(id, DC_HASDEFID), or 0
inline constexpr UINT DM_SETDEFID = WM_USER + 1;  // wParam the id
inline constexpr WORD DC_HASDEFID = 0x534B;

// The dialog's window storage, for GetWindowLongPtrW / SetWindowLongPtrW.
inline constexpr int DWLP_MSGRESULT = 0;
inline constexpr int DWL_MSGRESULT = DWLP_MSGRESULT;
inline constexpr int DWLP_DLGPROC = static_cast<int>(sizeof(LONG_PTR));
inline constexpr int DWLP_USER = 2 * static_cast<int>(sizeof(LONG_PTR));
inline constexpr int DWL_USER = DWLP_USER;

// The dialog window class.
inline constexpr WCHAR WC_DIALOG[] = u"#32770";

// ---- Creating and ending -----------------------------------------------------------------

// Runs a modal dialog: disables its owner (the top-level window of owner, which may be
// nullptr), runs a message loop of its own until EndDialog, then re-enables the owner, makes
// it active again and returns the EndDialog result; -1 when the dialog cannot be made.
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DialogTemplate* dialog, HWND owner,
                                DLGPROC procedure, LPARAM initParam);
// A modeless dialog: a child of parent for a WS_CHILD template, else a pop-up owned by it.
// It is shown after WM_INITDIALOG when the template has WS_VISIBLE. nullptr on failure.
HWND CreateDialogIndirectParamW(HINSTANCE instance, const DialogTemplate* dialog, HWND parent,
                                DLGPROC procedure, LPARAM initParam);
// Ends a modal dialog with result once its procedure returns; hides a modeless one (which
// its creator destroys). FALSE for a window that is not a dialog.
BOOL EndDialog(HWND dialog, INT_PTR result);

// The dialog manager's default handling, for procedures of dialog classes of their own.
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Handles the dialog keys (Return, Escape, Tab) of a message for dialog or one of its
// controls, and otherwise translates and dispatches it. FALSE, untouched, for other windows.
BOOL IsDialogMessageW(HWND dialog, MSG* msg);

// ---- Controls ----------------------------------------------------------------------------

// GetDlgItem and GetDlgCtrlID are the window manager's (platform/window/window.h).

// Copies the control's text, cut to capacity - 1 and terminated; returns its length.
UINT GetDlgItemTextW(HWND dialog, int id, WCHAR* buffer, int capacity);
BOOL SetDlgItemTextW(HWND dialog, int id, const WCHAR* text);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
// The next (or previous) control with WS_TABSTOP that is visible and enabled, wrapping
// round; control may be nullptr to start at the first.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);

// ---- Dialog units ------------------------------------------------------------------------

// Dialog units of the dialog's font to pixels: x * baseX / 4, y * baseY / 8, truncated.
BOOL MapDialogRect(HWND dialog, RECT* rect);

}  // namespace ce
