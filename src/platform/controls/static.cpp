// The static control. A label paints its whole rectangle with its parent's brush, then its
// text: SS_LEFT wraps at words and expands tabs, SS_LEFTNOWORDWRAP keeps one line per line
// of text. SS_ICON shows the icon given with STM_SETICON at its top-left corner.
#include "platform/controls/static.h"

#include <string>

#include "platform/controls/control_support.h"

namespace ce {
namespace {

// What one label keeps between messages. Both handles are borrowed: nothing here destroys them, so
// whoever set the font or the icon must keep it alive while the control may still paint with it. A
// null font is painted through fontOrDefault, and a null icon leaves only the background.
struct StaticState {
    HFONT font = nullptr;
    HICON icon = nullptr;
};

// The low five bits choose one kind; the bits above them add to it. Style 0x82, for example, masks
// to 0x02 (SS_RIGHT), and its 0x80 bit then adds DT_NOPREFIX.
UINT drawTextFormat(DWORD style) {
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
        case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
        case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
        case SS_LEFTNOWORDWRAP: format |= DT_LEFT; break;
        default: format |= DT_LEFT | DT_WORDBREAK; break;
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    // DrawTextW centres vertically only together with DT_SINGLELINE, so a label with this style
    // stays on one line even where its kind asked for word breaks.
    if (style & SS_CENTERIMAGE) format |= DT_VCENTER | DT_SINGLELINE;
    return format;
}

void paint(HWND hwnd, StaticState& state) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return;
    RECT client;
    GetClientRect(hwnd, &client);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    // This comes before the text is drawn because the parent may set colours in hdc as well as
    // return the brush.
    const HBRUSH brush = controls::askParentForColors(
        hwnd, hdc, WM_CTLCOLORSTATIC, GetSysColor(COLOR_STATICTEXT), GetSysColor(COLOR_STATIC),
        GetSysColorBrush(COLOR_STATIC));
    FillRect(hdc, &client, brush);
    if ((style & SS_TYPEMASK) == SS_ICON) {
        if (state.icon) DrawIcon(hdc, 0, 0, state.icon);
    } else {
        const std::u16string text = controls::windowText(hwnd);
        const HFONT previous = SelectObject(hdc, controls::fontOrDefault(state.font));
        // Set after the parent has been asked, so that grey wins over the parent's text colour on
        // a disabled label.
        if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
        SetBkMode(hdc, TRANSPARENT);
        DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &client, drawTextFormat(style));
        SelectObject(hdc, previous);
    }
    EndPaint(hwnd, &ps);
}


LRESULT staticMessage(HWND hwnd, StaticState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    // The shared text handling sees each message first; what it handles never reaches the switch
    // below.
    if (LRESULT result = 0; controls::handleTextControlMessage(hwnd, state.font, message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
        case WM_PAINT:
            paint(hwnd, state);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint fills everything
        case STM_SETICON: {
            const HICON previous = state.icon;
            state.icon = reinterpret_cast<HICON>(wParam);
            // Without SS_CENTERIMAGE the control takes the icon's size and keeps its position.
            // Clearing the icon with a null handle leaves the size as it was.
            if (state.icon && (GetWindowLongW(hwnd, GWL_STYLE) & SS_CENTERIMAGE) == 0) {
                SIZE size;
                if (GetIconSize(state.icon, &size))
                    SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy,
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            InvalidateRect(hwnd, nullptr, TRUE);
            // The old icon goes back to the caller, who is then free to destroy it.
            return reinterpret_cast<LRESULT>(previous);
        }
        case STM_GETICON:
            return reinterpret_cast<LRESULT>(state.icon);
        case WM_NCHITTEST:
            // Labels let taps through to what lies beneath, unless they notify.
            if ((GetWindowLongW(hwnd, GWL_STYLE) & SS_NOTIFY) == 0) return HTTRANSPARENT;
            return HTCLIENT;
        case WM_LBUTTONDOWN:
            // The click is reported when the stylus goes down, without waiting for it to lift.
            if (GetWindowLongW(hwnd, GWL_STYLE) & SS_NOTIFY) controls::notifyParent(hwnd, STN_CLICKED);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

BOOL registerStaticClass() {
    return controls::registerControlClass(WC_STATICW, controls::controlProc<StaticState, staticMessage>) ? TRUE : FALSE;
}

}  // namespace ce
