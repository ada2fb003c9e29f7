// The dialog window class and the dialog manager's default handling (DefDlgProcW).
//
// Every message first goes to the dialog's procedure; what it leaves (answers FALSE) gets
// the default handling here: the dialog's background and the default colours of its
// controls, the close box as IDCANCEL, keeping the focus on a control across activation,
// the default push button, and freeing the dialog's font with it.
#include <string>

#include "platform/controls/edit.h"
#include "platform/controls/button.h"
#include "platform/dialogs/dialog_state.h"

namespace ce::dialogs {
namespace {

// For these messages the procedure's return value is itself the result, such as a brush for the
// colour messages. The range test relies on the WM_CTLCOLOR* numbers being consecutive, from
// MSGBOX to STATIC.
bool isDirectResult(UINT message) {
    return message == WM_INITDIALOG || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

bool isDialogClass(HWND hwnd) {
    WCHAR name[16] = {};
    return GetClassNameW(hwnd, name, 16) > 0 && std::u16string_view(name) == WC_DIALOG;
}

// A control of the dialog that may take the focus now.
bool canFocus(HWND dialog, HWND control) {
    return control && IsWindow(control) && IsChild(dialog, control) && IsWindowVisible(control) &&
           IsWindowEnabled(control);
}

// The remembered control may have been hidden, disabled or destroyed since, so it is tested again.
// Otherwise the search without a starting control yields the first tab stop; with none, the focus
// stays where it is.
void restoreFocus(HWND dialog, DialogState& state) {
    HWND target = state.focus;
    if (!canFocus(dialog, target)) target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target) {
        focusControl(dialog, target);
    }
}

void eraseBackground(HWND dialog, HDC hdc) {
    // Sent to the dialog itself so that its procedure can supply the brush. If it declines, the
    // same message reaches defaultColors through DefDlgProcW.
    LRESULT answer = SendMessageW(dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(hdc),
                                  reinterpret_cast<LPARAM>(dialog));
    HBRUSH brush = answer ? reinterpret_cast<HBRUSH>(answer) : GetSysColorBrush(COLOR_3DFACE);
    RECT client;
    GetClientRect(dialog, &client);
    FillRect(hdc, &client, brush);
}

LRESULT defaultColors(UINT message, HDC hdc) {
    switch (message) {
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            return 0;  // the control keeps its own white field
        case WM_CTLCOLORSTATIC:
            SetTextColor(hdc, GetSysColor(COLOR_STATICTEXT));
            SetBkColor(hdc, GetSysColor(COLOR_STATIC));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_STATIC));
        default:
            SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(hdc, GetSysColor(COLOR_3DFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_3DFACE));
    }
}

// Moves the default look from one button to another. With default 1 and a new id of 2, button 1
// becomes a plain push button, 2 is recorded, then button 2 gets the default style. The
// WM_GETDLGCODE tests keep other kinds of control from being restyled. An id of 0 leaves no
// default.
void setDefaultId(HWND dialog, DialogState& state, WORD id) {
    if (state.defaultId == id) return;
    if (HWND old = state.defaultId ? GetDlgItem(dialog, state.defaultId) : nullptr) {
        if (SendMessageW(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
            SendMessageW(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    state.defaultId = id;
    if (HWND button = id ? GetDlgItem(dialog, id) : nullptr) {
        if (SendMessageW(button, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)
            SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}


LRESULT dialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* creation = static_cast<DialogCreation*>(create ? create->lpCreateParams : nullptr);
        DialogState* state = creation ? creation->state : nullptr;
        if (!state) return FALSE;
        // From here WM_NCDESTROY frees the state, so createDialog must not, even if the creation
        // still fails.
        creation->attached = true;
        SetWindowLongPtrW(hwnd, kStateSlot, reinterpret_cast<LONG_PTR>(state));
        // callProcedure reads the procedure from this slot for each message, so a program that
        // replaces it there changes where the next message goes.
        SetWindowLongPtrW(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(state->procedure));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    bool handled = false;
    const LRESULT answer = callProcedure(hwnd, message, wParam, lParam, handled);
    // The procedure may have destroyed the window, and the state with it; default handling must
    // not follow then.
    if (handled || !IsWindow(hwnd)) return answer;
    return DefDlgProcW(hwnd, message, wParam, lParam);
}

}  // namespace

DialogState* dialogState(HWND hwnd) {
    // The class is checked before the slot is read, because only windows of the dialog class are
    // known to keep a state pointer at that offset.
    if (!hwnd || !IsWindow(hwnd) || !isDialogClass(hwnd)) return nullptr;
    return reinterpret_cast<DialogState*>(GetWindowLongPtrW(hwnd, kStateSlot));
}

void registerDialogClass() {
    WNDCLASSW wc;
    // createDialog calls this for every dialog; later calls stop here.
    if (GetClassInfoW(nullptr, WC_DIALOG, &wc)) return;
    wc = WNDCLASSW{};
    wc.lpfnWndProc = dialogWindowProc;
    // Room for the program's three slots and the state pointer: with 8-byte slots, 32 bytes, the
    // state at offset 24.
    wc.cbWndExtra = kDialogExtraBytes;
    wc.lpszClassName = WC_DIALOG;
    RegisterClassW(&wc);
}

LRESULT callProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = false;
    const auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC));
    if (!procedure) return 0;
    // Cleared so that a procedure that answers TRUE without setting a result yields 0, not one
    // left from an earlier message. A message sent to the same dialog from within the procedure
    // clears it too, so the procedure must set its result after such calls.
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
    const INT_PTR answer = procedure(dialog, message, wParam, lParam);
    handled = answer != 0;
    if (isDirectResult(message)) return answer;
    // Once the window is gone its result slot cannot be read, so a handled message reports plain
    // TRUE.
    if (!handled || !IsWindow(dialog)) return handled ? TRUE : 0;
    return GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
}

void focusControl(HWND dialog, HWND control) {
    if (!control) return;
    SetFocus(control);
    // SetFocus runs message handlers that may destroy the control or move the focus on; then
    // nothing is selected or remembered.
    if (!IsWindow(control) || GetFocus() != control) return;
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
    // Looked up afresh, since the messages above may have ended the dialog and freed its state.
    if (DialogState* state = dialogState(dialog)) state->focus = control;
}

}  // namespace ce::dialogs

namespace ce {

using dialogs::DialogState;
using dialogs::dialogState;

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* state = dialogState(dialog);
    // There is no state before WM_NCCREATE has stored it, nor after WM_NCDESTROY has cleared it.
    if (!state) return DefWindowProcW(dialog, message, wParam, lParam);
    switch (message) {
        case WM_ERASEBKGND:
            dialogs::eraseBackground(dialog, reinterpret_cast<HDC>(wParam));
            return 1;
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            return dialogs::defaultColors(message, reinterpret_cast<HDC>(wParam));
        case WM_CLOSE:
            // Closing destroys nothing here; it arrives as a cancel command, and the procedure
            // decides whether to end the dialog. The control handle is null if there is no cancel
            // button.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDCANCEL), BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                // IsChild also accepts nested windows, so the edit part of a combo box can be what
                // is remembered.
                const HWND focus = GetFocus();
                if (focus && IsChild(dialog, focus)) state->focus = focus;
            } else {
                dialogs::restoreFocus(dialog, *state);
            }
            return 0;
        // The dialog passes the focus on to a control. DialogBoxIndirectParamW sends this message
        // itself when no control has the focus after showing the dialog.
        case WM_SETFOCUS:
            dialogs::restoreFocus(dialog, *state);
            return 0;
        case WM_SHOWWINDOW:
            return 0;
        case WM_SETFONT:
            state->font = reinterpret_cast<HFONT>(wParam);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(state->font);
        case DM_GETDEFID:
            // The id goes in the low word and the marker in the high word, which pressDefault
            // checks; on 0 it falls back to IDOK.
            return state->defaultId ? MAKELONG(state->defaultId, DC_HASDEFID) : 0;
        case DM_SETDEFID:
            dialogs::setDefaultId(dialog, *state, static_cast<WORD>(wParam));
            return TRUE;
        case WM_NEXTDLGCTL: {
            // A nonzero low word of lParam means that wParam is the control's handle; otherwise
            // wParam is a direction, nonzero for the previous tab stop.
            HWND target = LOWORD(static_cast<std::uintptr_t>(lParam))
                              ? reinterpret_cast<HWND>(wParam)
                              : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
            if (target) dialogs::focusControl(dialog, target);
            return 0;
        }
        case WM_NCDESTROY: {
            // Cleared before the state is freed, so that a later dialogState call returns null
            // instead of a dangling pointer.
            SetWindowLongPtrW(dialog, dialogs::kStateSlot, 0);
            // A stock font from templateFont is not owned and is left alone.
            if (state->ownsFont && state->font) DeleteObject(state->font);
            delete state;
            return DefWindowProcW(dialog, message, wParam, lParam);
        }
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_INITDIALOG:
            return 0;
        default:
            return DefWindowProcW(dialog, message, wParam, lParam);
    }
}

}  // namespace ce
