// The dialog manager's keys (IsDialogMessageW): Return and the Action button press the
// default push button, Escape and the Escape button cancel, Tab moves the focus through the
// tab stops. A control that asks for all keys (DLGC_WANTALLKEYS) gets them unchanged.
#include "platform/controls/button.h"
#include "platform/dialogs/dialog_state.h"

namespace ce {
namespace {

void command(HWND dialog, int id, HWND control) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}

// The default button (DM_GETDEFID), else IDOK with no button. The default button answers
// whichever control has the focus, so that Action always means the same in a dialog.
void pressDefault(HWND dialog) {
    const LRESULT answer = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    if (!IsWindow(dialog)) return;
    if (HIWORD(static_cast<std::uintptr_t>(answer)) == DC_HASDEFID) {
        const int id = LOWORD(static_cast<std::uintptr_t>(answer));
        const HWND button = GetDlgItem(dialog, id);
        if (button && !IsWindowEnabled(button)) {
            MessageBeep(0);
            return;
        }
        command(dialog, id, button);
        return;
    }
    command(dialog, IDOK, GetDlgItem(dialog, IDOK));
}

void cancel(HWND dialog) {
    const HWND button = GetDlgItem(dialog, IDCANCEL);
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    command(dialog, IDCANCEL, button);
}

void moveFocus(HWND dialog, HWND focus, bool previous) {
    const HWND from = focus && IsChild(dialog, focus) ? focus : nullptr;
    if (HWND next = GetNextDlgTabItem(dialog, from, previous ? TRUE : FALSE))
        dialogs::focusControl(dialog, next);
}

bool isReturn(WPARAM key) { return key == VK_RETURN || key == VK_ACTION; }
bool isEscape(WPARAM key) { return key == VK_ESCAPE || key == VK_ESCAPE_BUTTON; }

// Whether the message was a dialog key, now handled.
bool dialogKey(HWND dialog, MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_CHAR) return false;
    const HWND target = msg.hwnd;
    const LRESULT code = SendMessageW(target, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (!IsWindow(dialog)) return true;
    if (code & DLGC_WANTALLKEYS) return false;
    if (msg.message == WM_KEYDOWN) {
        if (isReturn(msg.wParam)) {
            pressDefault(dialog);
            return true;
        }
        if (isEscape(msg.wParam)) {
            cancel(dialog);
            return true;
        }
        if (msg.wParam == VK_TAB && !(code & DLGC_WANTTAB)) {
            moveFocus(dialog, target, (GetKeyState(static_cast<int>(VK_SHIFT)) & 0x8000) != 0);
            return true;
        }
        return false;
    }
    // Characters that come without their key (typed on the host): the same meaning.
    switch (msg.wParam) {
        case 13: pressDefault(dialog); return true;
        case 27: cancel(dialog); return true;
        case 9: return !(code & DLGC_WANTTAB);
        default: return false;
    }
}

}  // namespace

BOOL IsDialogMessageW(HWND dialog, MSG* msg) {
    if (!msg || !dialog || !IsWindow(dialog)) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    if (dialogKey(dialog, *msg)) return TRUE;
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}

}  // namespace ce
