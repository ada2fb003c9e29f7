// The button control: push buttons with the device's grey 3-D look, the default push button
// with its extra black frame, and the group box.
//
// A tap on a push button: the stylus going down takes the capture and shows the pressed look;
// moving out of the button releases the look, moving back shows it again; lifting the stylus
// inside sends BN_CLICKED. The Space key clicks the focused button. Return and Escape are the
// dialog manager's, which asks DLGC_DEFPUSHBUTTON / DLGC_UNDEFPUSHBUTTON.
#include "platform/controls/button.h"

#include <string>

#include "platform/controls/control_support.h"

namespace ce {
namespace {

struct ButtonState {
    HFONT font = nullptr;
    bool pressed = false;   // the pressed look
    bool tracking = false;  // the stylus went down on the button and is still down
    bool focused = false;
};

DWORD buttonKind(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}

void paintPushButton(HWND hwnd, HDC hdc, const ButtonState& state, const RECT& client) {
    const bool isDefault = buttonKind(hwnd) == BS_DEFPUSHBUTTON;
    controls::askParentForColors(hwnd, hdc, WM_CTLCOLORBTN, GetSysColor(COLOR_BTNTEXT),
                                 GetSysColor(COLOR_BTNFACE), nullptr);
    RECT face = client;
    if (isDefault) {
        controls::drawFrame(hdc, face, GetSysColor(COLOR_WINDOWFRAME));
        face = RECT{face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
    }
    controls::fillSolid(hdc, face, GetSysColor(COLOR_BTNFACE));
    if (state.pressed) {
        controls::drawFrame(hdc, face, GetSysColor(COLOR_BTNSHADOW));
    } else {
        controls::drawRaisedEdge(hdc, face);
    }

    RECT textRect{face.left + 2, face.top + 2, face.right - 2, face.bottom - 2};
    if (state.pressed) {
        textRect.left += 1;
        textRect.top += 1;
        textRect.right += 1;
        textRect.bottom += 1;
    }
    const std::u16string text = controls::windowText(hwnd);
    const HFONT previous = SelectObject(hdc, controls::fontOrDefault(state.font));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &textRect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(hdc, previous);

    if (state.focused) {
        RECT focus{face.left + 3, face.top + 3, face.right - 3, face.bottom - 3};
        if (focus.right > focus.left && focus.bottom > focus.top) DrawFocusRect(hdc, &focus);
    }
}

void paintGroupBox(HWND hwnd, HDC hdc, const ButtonState& state, const RECT& client) {
    // A group box lies beneath the controls it frames, so filling its rectangle cannot hide
    // them; it is asked for colours as a label is.
    const HBRUSH brush = controls::askParentForColors(
        hwnd, hdc, WM_CTLCOLORSTATIC, GetSysColor(COLOR_STATICTEXT), GetSysColor(COLOR_STATIC),
        GetSysColorBrush(COLOR_STATIC));
    FillRect(hdc, &client, brush);

    const std::u16string text = controls::windowText(hwnd);
    const HFONT previous = SelectObject(hdc, controls::fontOrDefault(state.font));
    TEXTMETRICW tm;
    GetTextMetricsW(hdc, &tm);
    SIZE extent{0, 0};
    if (!text.empty()) GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &extent);

    // The frame runs through the middle of the caption's line; the caption interrupts it.
    const int frameTop = client.top + tm.tmHeight / 2;
    const RECT frame{client.left, frameTop, client.right, client.bottom};
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // An etched line: grey, with white one pixel below and to the right.
    controls::drawFrame(hdc, RECT{frame.left + 1, frame.top + 1, frame.right, frame.bottom}, light);
    controls::drawFrame(hdc, RECT{frame.left, frame.top, frame.right - 1, frame.bottom - 1}, shadow);

    if (!text.empty()) {
        const int textLeft = client.left + 6;
        RECT textRect{textLeft, client.top, textLeft + extent.cx + 4, client.top + tm.tmHeight};
        FillRect(hdc, &textRect, brush);
        textRect.left += 2;
        SetBkMode(hdc, TRANSPARENT);
        if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &textRect,
                  DT_LEFT | DT_TOP | DT_SINGLELINE);
    }
    SelectObject(hdc, previous);
}

void paint(HWND hwnd, const ButtonState& state) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return;
    RECT client;
    GetClientRect(hwnd, &client);
    if (buttonKind(hwnd) == BS_GROUPBOX) {
        paintGroupBox(hwnd, hdc, state, client);
    } else {
        paintPushButton(hwnd, hdc, state, client);
    }
    EndPaint(hwnd, &ps);
}

void setPressed(HWND hwnd, ButtonState& state, bool pressed) {
    if (state.pressed == pressed) return;
    state.pressed = pressed;
    InvalidateRect(hwnd, nullptr, FALSE);
}

bool insideClient(HWND hwnd, LPARAM lParam) {
    RECT client;
    GetClientRect(hwnd, &client);
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

// Sends BN_CLICKED. The parent may destroy the button in its answer, so this comes last.
void click(HWND hwnd) { controls::notifyParent(hwnd, BN_CLICKED); }

LRESULT buttonMessage(HWND hwnd, ButtonState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool group = buttonKind(hwnd) == BS_GROUPBOX;
    if (LRESULT result = 0; controls::handleTextControlMessage(hwnd, state.font, message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
        case WM_PAINT:
            paint(hwnd, state);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_NCHITTEST:
            return group ? HTTRANSPARENT : DefWindowProcW(hwnd, message, wParam, lParam);
        case WM_GETDLGCODE:
            if (group) return DLGC_STATIC;
            return DLGC_BUTTON |
                   (buttonKind(hwnd) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        case WM_SETFOCUS:
            if (!group) {
                state.focused = true;
                InvalidateRect(hwnd, nullptr, FALSE);
                if (GetWindowLongW(hwnd, GWL_STYLE) & BS_NOTIFY) controls::notifyParent(hwnd, BN_SETFOCUS);
            }
            return 0;
        case WM_KILLFOCUS:
            if (!group) {
                state.focused = false;
                state.tracking = false;
                setPressed(hwnd, state, false);
                InvalidateRect(hwnd, nullptr, FALSE);  // the dotted focus frame goes
                if (GetWindowLongW(hwnd, GWL_STYLE) & BS_NOTIFY) controls::notifyParent(hwnd, BN_KILLFOCUS);
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (group) return 0;
            SetFocus(hwnd);
            SetCapture(hwnd);
            state.tracking = true;
            setPressed(hwnd, state, true);
            return 0;
        case WM_MOUSEMOVE:
            if (state.tracking) setPressed(hwnd, state, insideClient(hwnd, lParam));
            return 0;
        case WM_LBUTTONUP: {
            if (!state.tracking) return 0;
            state.tracking = false;
            const bool inside = insideClient(hwnd, lParam);
            setPressed(hwnd, state, false);
            ReleaseCapture();
            if (inside) click(hwnd);
            return 0;
        }
        case WM_CAPTURECHANGED:
            if (state.tracking && reinterpret_cast<HWND>(lParam) != hwnd) {
                state.tracking = false;
                setPressed(hwnd, state, false);
            }
            return 0;
        case WM_KEYDOWN:
            if (!group && wParam == VK_SPACE) setPressed(hwnd, state, true);
            return 0;
        case WM_KEYUP:
            if (!group && wParam == VK_SPACE && state.pressed) {
                setPressed(hwnd, state, false);
                click(hwnd);
            }
            return 0;
        case WM_CHAR:
            return 0;
        case BM_GETSTATE:
            return (state.pressed ? BST_PUSHED : 0) | (state.focused ? BST_FOCUS : 0);
        case BM_SETSTATE:
            if (!group) setPressed(hwnd, state, wParam != 0);
            return 0;
        case BM_SETSTYLE: {
            const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
            SetWindowLongW(hwnd, GWL_STYLE,
                           static_cast<LONG>((style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK)));
            if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        }
        case BM_CLICK:
            if (!group && IsWindowEnabled(hwnd)) click(hwnd);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

BOOL registerButtonClass() {
    return controls::registerControlClass(WC_BUTTONW, controls::controlProc<ButtonState, buttonMessage>) ? TRUE : FALSE;
}

}  // namespace ce
