// The default window procedure: what every window does with a message its own procedure
// passes on.
#include <algorithm>

#include "platform/window/state.h"

namespace ce {

namespace {

using wm::Window;

// The class background may be a system colour index + 1 instead of a brush.
HBRUSH backgroundBrush(const Window* w) {
    HBRUSH b = w->cls->background;
    const auto value = reinterpret_cast<std::uintptr_t>(b);
    // Values from 1 to kSysColorCount are read as an index plus one, so 6 gives the brush of
    // system colour 5. Zero fails the first test and is returned as a null brush, which
    // WM_ERASEBKGND below answers with 0 without filling anything.
    if (value != 0 && value <= static_cast<std::uintptr_t>(kSysColorCount)) return GetSysColorBrush(static_cast<int>(value - 1));
    return b;
}

LRESULT hitTest(const Window* w, LPARAM lParam) {
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (!inside(wm::windowRectOnScreen(w), p.x, p.y)) return HTNOWHERE;
    if (inside(wm::clientRectOnScreen(w), p.x, p.y)) return HTCLIENT;
    if (inside(wm::closeBoxOnScreen(w), p.x, p.y)) return HTCLOSE;
    const wm::Frame f = wm::frameOf(w->style, w->exStyle);
    const RECT r = wm::windowRectOnScreen(w);
    if (f.caption && p.y >= r.top + f.border && p.y < r.top + f.border + f.caption) return HTCAPTION;
    return HTBORDER;
}

LRESULT controlColour(HDC hdc, UINT message) {
    const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    const bool label = message == WM_CTLCOLORSTATIC;
    const int back = field ? COLOR_WINDOW : label ? COLOR_STATIC : COLOR_BTNFACE;
    const int text = field ? COLOR_WINDOWTEXT : label ? COLOR_STATICTEXT : COLOR_BTNTEXT;
    SetTextColor(hdc, GetSysColor(text));
    SetBkColor(hdc, GetSysColor(back));
    // The brush has the same colour as the text background set above, so text drawn by the control
    // blends into the area it fills.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(back));
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = wm::find(hwnd);
    if (!w) return 0;
    switch (message) {
        case WM_NCCREATE: return TRUE;
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_SYSCOMMAND:
            // The low four bits are masked off before the comparison, so 0xF063 still counts as
            // SC_CLOSE. Sending WM_CLOSE, rather than destroying here, lets the window's own
            // procedure decide first.
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageW(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case WM_ERASEBKGND: {
            HBRUSH brush = backgroundBrush(w);
            if (!brush) return 0;
            RECT client;
            GetClientRect(hwnd, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
            return 1;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_SETTEXT: {
            const auto* text = reinterpret_cast<const WCHAR*>(lParam);
            w->text = text ? text : u"";
            if (wm::frameOf(w->style, w->exStyle).caption) w->frameDirty = true;
            if (!w->parent) wm::notifyForeground();
            return TRUE;
        }
        case WM_GETTEXT: {
            auto* buffer = reinterpret_cast<WCHAR*>(lParam);
            const int capacity = static_cast<int>(wParam);
            if (!buffer || capacity <= 0) return 0;
            // The capacity includes the terminator: with room for 5, "window" is cut to 4
            // characters, the zero goes into buffer[4] and 4 is returned.
            const int n = std::min<int>(static_cast<int>(w->text.size()), capacity - 1);
            std::copy_n(w->text.data(), n, buffer);
            buffer[n] = 0;
            return n;
        }
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                Window* f = wm::find(GetFocus());
                // A focus already inside the window stays where it is; otherwise activation would
                // take it away from a child control.
                if (!f || !wm::isAncestorOrSelf(w, f)) SetFocus(hwnd);
            }
            return 0;
        case WM_WINDOWPOSCHANGED: {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
            if (!pos) return 0;
            if (!(pos->flags & SWP_NOMOVE)) {
                POINT origin = wm::clientOriginOnScreen(w);
                if (w->parent) ScreenToClient(w->parent->handle, &origin);
                SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
            }
            // The WM_MOVE handler may have destroyed the window, so it is looked up again before
            // its size is read.
            if (!(pos->flags & SWP_NOSIZE) && (w = wm::find(hwnd))) {
                const SIZE s = wm::clientSize(w);
                SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(s.cx), static_cast<WORD>(s.cy)));
            }
            return 0;
        }
        case WM_NCHITTEST: return hitTest(w, lParam);
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: return controlColour(reinterpret_cast<HDC>(wParam), message);
        default: return 0;
    }
}

}  // namespace ce
