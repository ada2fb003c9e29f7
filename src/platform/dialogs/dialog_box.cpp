// Making dialogs from templates, and running modal ones.
//
// Index: font and units - creating the controls - creating the dialog - the modal loop -
// the public calls.
#include <algorithm>
#include <string>

#include "platform/controls/button.h"
#include "platform/controls/common_controls.h"
#include "platform/controls/static.h"
#include "platform/dialogs/dialog_state.h"
#include "platform/dialogs/dialog_units.h"
#include "platform/dialogs/modal_notice.h"
#include "platform/resources/resources.h"
#include "platform/device/sip.h"

namespace ce {
namespace dialogs {
namespace {

// ---- Font and units ----------------------------------------------------------------------

HFONT templateFont(const DialogTemplate& t, bool& owned) {
    owned = false;
    if (!(t.style & DS_SETFONT) || t.pointSize == 0) return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    LOGFONTW lf;
    lf.lfHeight = -pointsToPixels(t.pointSize);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = FF_SWISS;
    const std::size_t n = std::min<std::size_t>(t.faceName.size(), LF_FACESIZE - 1);
    std::copy_n(t.faceName.data(), n, lf.lfFaceName);
    const HFONT font = CreateFontIndirectW(&lf);
    if (!font) return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    owned = true;
    return font;
}

// Position and size are mapped each by itself, so that a control's size does not depend on
// where it stands.
RECT toPixels(SIZE units, short x, short y, short cx, short cy) {
    RECT at{x, y, cx, cy};
    mapDialogUnits(units, at);
    return RECT{at.left, at.top, at.left + at.right, at.top + at.bottom};
}

// ---- Creating the controls ---------------------------------------------------------------

// Class names compare without regard to case, as the window manager's do.
bool sameClass(std::u16string_view a, std::u16string_view b) {
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

bool isIconStatic(const DialogItemTemplate& item) {
    return sameClass(item.className, WC_STATICW) && (item.style & SS_TYPEMASK) == SS_ICON;
}

void createControl(HINSTANCE instance, HWND dialog, DialogState& state, const DialogItemTemplate& item) {
    const RECT r = toPixels(state.baseUnits, item.x, item.y, item.cx, item.cy);
    const std::u16string className(item.className);
    const bool icon = isIconStatic(item);
    const std::u16string text = icon ? std::u16string() : std::u16string(item.text);
    const HWND control = CreateWindowExW(
        item.exStyle, className.c_str(), text.c_str(), item.style | WS_CHILD, r.left, r.top,
        r.right - r.left, r.bottom - r.top, dialog,
        reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(item.id)), instance, nullptr);
    // A control that cannot be made is left out, so that the rest of the dialog still works.
    if (!control) return;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    if (icon) {
        const std::u16string name(item.text);
        if (const HICON loaded = LoadIconW(instance, name.c_str()))
            SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(loaded), 0);
    }
    if (state.defaultId == 0 && (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
        state.defaultId = item.id;
}

// ---- Creating the dialog -----------------------------------------------------------------

RECT desktopArea() {
    SIPINFO info;
    info.cbSize = sizeof(SIPINFO);
    if (SipGetInfo(&info)) return info.rcVisibleDesktop;
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The dialog's outer rectangle: in the parent's client coordinates for a child, on the
// screen for a pop-up (relative to the owner's client area unless DS_ABSALIGN).
RECT outerRect(const DialogTemplate& t, SIZE units, HWND parent, DWORD style, DWORD exStyle) {
    RECT client = toPixels(units, 0, 0, t.cx, t.cy);
    AdjustWindowRectEx(&client, style, FALSE, exStyle);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    RECT at = toPixels(units, t.x, t.y, 0, 0);
    POINT origin{at.left, at.top};
    if (!(style & WS_CHILD)) {
        if (t.style & DS_CENTER) {
            const RECT desk = desktopArea();
            origin.x = desk.left + std::max(0, static_cast<int>(desk.right - desk.left) - width) / 2;
            origin.y = desk.top + std::max(0, static_cast<int>(desk.bottom - desk.top) - height) / 2;
        } else if (!(t.style & DS_ABSALIGN) && parent) {
            ClientToScreen(parent, &origin);
        }
    }
    return RECT{origin.x, origin.y, origin.x + width, origin.y + height};
}

}  // namespace

HWND createDialog(HINSTANCE instance, const DialogTemplate* t, HWND parent, DLGPROC procedure,
                  LPARAM initParam, bool modal) {
    if (!t) return nullptr;
    registerDialogClass();
    RegisterStandardControlClasses();

    auto* state = new DialogState;
    state->procedure = procedure;
    state->modal = modal;
    state->font = templateFont(*t, state->ownsFont);
    state->baseUnits = fontBaseUnits(state->font);

    // The dialog is shown only once its controls exist and WM_INITDIALOG has run.
    DWORD style = t->style & ~WS_VISIBLE;
    if (modal) style &= ~WS_CHILD;
    DWORD exStyle = t->exStyle;
    if (t->style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    if ((style & WS_CHILD) && !parent) {
        if (state->ownsFont) DeleteObject(state->font);
        delete state;
        return nullptr;
    }
    const RECT r = outerRect(*t, state->baseUnits, parent, style, exStyle);
    const std::u16string caption(t->caption);
    // From WM_NCCREATE on, the dialog's window owns state and frees it with itself.
    DialogCreation creation{state, false};
    const HWND dialog = CreateWindowExW(exStyle, WC_DIALOG, caption.c_str(), style, r.left, r.top,
                                        r.right - r.left, r.bottom - r.top, parent, nullptr, instance, &creation);
    if (!dialog) {
        // Unless the window took the state over (and freed it as it went), it is ours to free.
        if (!creation.attached) {
            if (state->ownsFont) DeleteObject(state->font);
            delete state;
        }
        return nullptr;
    }

    for (const DialogItemTemplate& item : t->items) {
        createControl(instance, dialog, *state, item);
        if (!IsWindow(dialog)) return nullptr;
    }

    const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    const LRESULT focusAsked = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    if (!IsWindow(dialog)) return nullptr;
    if (focusAsked && first && IsWindowEnabled(first)) focusControl(dialog, first);
    if (!IsWindow(dialog)) return nullptr;

    if ((t->style & WS_VISIBLE) && !modal) ShowWindow(dialog, SW_SHOW);
    return IsWindow(dialog) ? dialog : nullptr;
}

namespace {

// ---- The modal loop ----------------------------------------------------------------------

// Runs the thread's messages for everyone, with the dialog keys for dialog, until the
// dialog ends or is destroyed. The application's own loop (and its key hook) sees none of
// these messages.
INT_PTR runModalLoop(HWND dialog) {
    for (;;) {
        DialogState* state = dialogState(dialog);
        if (!state) return 0;  // destroyed without EndDialog, for instance with its owner
        if (state->ended) return state->result;
        MSG msg;
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return -1;
        }
        if (got == -1) return -1;
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

HWND topLevelOf(HWND hwnd) {
    HWND top = hwnd;
    while (top && (GetWindowLongW(top, GWL_STYLE) & WS_CHILD)) top = GetParent(top);
    return top;
}

// Only to a window that still stands, can take keys, and whose top-level window is active
// again: a focus that moved elsewhere meanwhile (another window activated) stays there.
void giveFocusBack(HWND hadFocus) {
    if (!hadFocus || !IsWindow(hadFocus) || !IsWindowVisible(hadFocus) || !IsWindowEnabled(hadFocus)) return;
    if (GetActiveWindow() != topLevelOf(hadFocus) || GetFocus() == hadFocus) return;
    SetFocus(hadFocus);
}

}  // namespace
}  // namespace dialogs

using dialogs::DialogState;
using dialogs::dialogState;

HWND CreateDialogIndirectParamW(HINSTANCE instance, const DialogTemplate* dialog, HWND parent,
                                DLGPROC procedure, LPARAM initParam) {
    return dialogs::createDialog(instance, dialog, parent, procedure, initParam, false);
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DialogTemplate* dialog, HWND owner,
                                DLGPROC procedure, LPARAM initParam) {
    const HWND top = dialogs::topLevelOf(owner);
    if (owner && !top) return -1;
    dialogs::noticeModalLoop();
    // As on the device, the window that had the focus gets it back when the loop ends.
    const HWND hadFocus = GetFocus();
    const HWND box = dialogs::createDialog(instance, dialog, top, procedure, initParam, true);
    if (!box) return -1;
    const bool disableOwner = top && IsWindowEnabled(top);
    if (DialogState* state = dialogState(box)) state->ownerDisabled = disableOwner;
    if (disableOwner) EnableWindow(top, FALSE);

    DialogState* state = dialogState(box);
    if (state && !state->ended) {
        ShowWindow(box, SW_SHOW);
        // The focus that WM_INITDIALOG gave while the dialog was hidden, or the first tab stop.
        const HWND focus = GetFocus();
        if (IsWindow(box) && (!focus || !IsChild(box, focus))) SendMessageW(box, WM_SETFOCUS, 0, 0);
    }
    const INT_PTR result = dialogs::runModalLoop(box);

    // The owner is enabled again before the dialog goes, so that activation returns to it.
    if (disableOwner) EnableWindow(top, TRUE);
    if (IsWindow(box)) DestroyWindow(box);
    if (top && IsWindow(top) && IsWindowVisible(top) && GetActiveWindow() != top) SetActiveWindow(top);
    dialogs::giveFocusBack(hadFocus);
    return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogState* state = dialogState(dialog);
    if (!state) return FALSE;
    state->ended = true;
    state->result = result;
    if (state->modal && state->ownerDisabled) {
        // As on the device: the owner is enabled at once, and the dialog hidden, so that the
        // owner is active again as soon as the loop lets go.
        state->ownerDisabled = false;
        EnableWindow(GetParent(dialog), TRUE);
    }
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

}  // namespace ce
