// Input: hit-testing the stylus, activation by a tap, double taps, capture, and addressing
// keys and text to the focus.
#include <cstdlib>

#include "platform/window/state.h"

namespace ce {
namespace wm {

namespace {

// The longest time between the two downs of a double tap; exactly 500 ms still counts.
constexpr std::uint64_t kDoubleTapMs = 500;
constexpr int kDoubleTapDistance = 4;

// A null window with HTERROR means that a disabled top-level window took the tap; with HTNOWHERE
// nothing was hit.
struct Hit {
    Window* window = nullptr;
    LRESULT area = HTNOWHERE;
};

// The deepest enabled visible window under the point within w, asked with WM_NCHITTEST; a
// window that answers HTTRANSPARENT lets the point through to what lies beneath it.
Hit descend(Window* w, int x, int y) {
    const HWND h = w->handle;
    if (inside(clientRectOnScreen(w), x, y)) {
        // The walk uses handles and looks each one up anew, because a WM_NCHITTEST handler may
        // destroy windows on the way. Children are tried only when the point is in the client
        // area, so a part of a child reaching beyond it cannot be hit.
        for (HWND c : handlesOf(w->children)) {
            Window* child = find(c);
            if (!child || !(child->style & WS_VISIBLE) || (child->style & WS_DISABLED) ||
                !inside(windowRectOnScreen(child), x, y))
                continue;
            const Hit hit = descend(child, x, y);
            if (hit.window) return hit;
        }
    }
    if (!(w = find(h))) return Hit{};
    const LRESULT area = send(h, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    if (area == HTTRANSPARENT || !(w = find(h))) return Hit{};
    return Hit{w, area};
}

// The window under the point, topmost first. A disabled top-level window (the owner of a
// modal dialog) swallows the tap.
Hit hitTest(int x, int y) {
    for (HWND t : handlesOf(state().topLevel)) {
        Window* top = find(t);
        if (!top || !(top->style & WS_VISIBLE) || !inside(windowRectOnScreen(top), x, y)) continue;
        if (top->style & WS_DISABLED) return Hit{nullptr, HTERROR};
        const Hit hit = descend(top, x, y);
        if (hit.window) return hit;
    }
    return Hit{};
}

LPARAM clientPoint(Window* w, int x, int y) {
    const POINT o = clientOriginOnScreen(w);
    // Coordinates are cut to 16 bits each. Under capture the point can lie left of or above the
    // client area; -3 travels as 0xFFFD and must be read back as signed.
    return MAKELPARAM(static_cast<WORD>(x - o.x), static_cast<WORD>(y - o.y));
}

HWND keyTarget() {
    State& s = state();
    // The active window stands in only when there is no live focus window. A focus window that is
    // disabled, or has a disabled ancestor, gets no keys, and they are not redirected.
    HWND target = find(s.focus) ? s.focus : s.active;
    Window* w = find(target);
    return (w && enabledChain(w)) ? target : nullptr;
}

void stylusDown(int x, int y) {
    State& s = state();
    Window* captured = find(s.capture);
    Hit hit = captured ? Hit{captured, HTCLIENT} : hitTest(x, y);
    if (!hit.window) {
        s.lastClick.valid = false;
        if (hit.area == HTERROR) MessageBeep(0);
        return;
    }
    const HWND target = hit.window->handle;
    Window* top = topLevelOf(hit.window);
    if (!captured && top->handle != s.active && activatable(top)) activate(top, WA_CLICKACTIVE);
    Window* w = find(target);
    if (!w) return;
    if (hit.area == HTCLOSE) {
        s.closeBoxPressed = target;
        return;
    }
    if (hit.area != HTCLIENT) return;
    const std::uint64_t t = now();
    UINT id = WM_LBUTTONDOWN;
    const ClickMemory& last = s.lastClick;
    // The second tap of a double tap arrives as WM_LBUTTONDBLCLK instead of a second down.
    if (last.valid && last.hwnd == target && (w->cls->style & CS_DBLCLKS) && t - last.time <= kDoubleTapMs &&
        std::abs(x - last.pt.x) <= kDoubleTapDistance && std::abs(y - last.pt.y) <= kDoubleTapDistance) {
        id = WM_LBUTTONDBLCLK;
        s.lastClick.valid = false;
    } else {
        s.lastClick = ClickMemory{target, t, POINT{x, y}, true};
    }
    postInput(makeMessage(target, id, MK_LBUTTON, clientPoint(w, x, y)));
}

void stylusMoveOrUp(bool up, int x, int y) {
    State& s = state();
    if (up && s.closeBoxPressed) {
        const HWND pressed = s.closeBoxPressed;
        s.closeBoxPressed = nullptr;
        const Hit hit = hitTest(x, y);
        if (hit.window && hit.window->handle == pressed && hit.area == HTCLOSE)
            PostMessageW(pressed, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
        return;
    }
    if (s.closeBoxPressed) return;
    Window* captured = find(s.capture);
    const Hit hit = captured ? Hit{captured, HTCLIENT} : hitTest(x, y);
    if (!hit.window || hit.area != HTCLIENT) return;
    postInput(makeMessage(hit.window->handle, up ? WM_LBUTTONUP : WM_MOUSEMOVE, up ? 0 : MK_LBUTTON,
                      clientPoint(hit.window, x, y)));
}

}  // namespace

void translateRaw(const backend::Event& event) {
    switch (event.kind) {
        case backend::EventKind::StylusDown:
        case backend::EventKind::StylusUp:
        case backend::EventKind::StylusMove: DeliverStylus(event.kind, event.x, event.y); break;
        case backend::EventKind::KeyDown: DeliverKey(event.virtualKey, true, event.repeat, false); break;
        case backend::EventKind::KeyUp: DeliverKey(event.virtualKey, false, false, false); break;
        case backend::EventKind::Text: DeliverText(event.text); break;
        case backend::EventKind::Close:
            if (!CloseTopLevel()) PostQuitMessage(0);
            break;
    }
}

void DeliverStylus(backend::EventKind kind, int x, int y) {
    State& s = state();
    // A touch screen knows no hovering: moves count only while the stylus is down.
    if (kind == backend::EventKind::StylusMove && !s.stylusDown) return;
    s.stylus = POINT{x, y};
    if (kind == backend::EventKind::StylusDown) {
        s.stylusDown = true;
        stylusDown(x, y);
    } else {
        const bool up = kind == backend::EventKind::StylusUp;
        if (up) s.stylusDown = false;
        stylusMoveOrUp(up, x, y);
    }
}

void DeliverKey(UINT virtualKey, bool down, bool repeat, bool fromPanel) {
    if (virtualKey == 0 || virtualKey > 0xFF) return;
    if (repeat && IsHardwareButton(virtualKey)) return;
    State& s = state();
    const bool wasDown = s.keysDown[virtualKey];
    s.keysDown[virtualKey] = down;
    const HWND target = keyTarget();
    if (!target) return;
    LPARAM lParam = 1 | (fromPanel ? (kPanelScanCode << 16) : 0);
    if (down && (repeat || wasDown)) lParam |= KF_REPEAT_BIT;
    if (!down) lParam |= KF_REPEAT_BIT | KF_UP_BIT;
    postInput(makeMessage(target, down ? WM_KEYDOWN : WM_KEYUP, virtualKey, lParam));
}

void DeliverText(const std::u16string& text) {
    for (char16_t c : text) {
        const HWND target = keyTarget();
        if (!target) return;
        postInput(makeMessage(target, WM_CHAR, c, 1));
    }
}

}  // namespace wm

HWND SetCapture(HWND hwnd) {
    wm::State& s = wm::state();
    const HWND old = s.capture;
    if (hwnd && !wm::find(hwnd)) return old;
    // The new owner is stored before the old one is told, so a WM_CAPTURECHANGED handler that
    // calls GetCapture sees the new state.
    s.capture = hwnd;
    if (old && old != hwnd && wm::find(old)) wm::send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    wm::State& s = wm::state();
    const HWND old = s.capture;
    s.capture = nullptr;
    if (old && wm::find(old)) wm::send(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return wm::state().capture; }

short GetKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 0xFF) return 0;
    // The high bit makes the short negative while the key is down; no toggle state is reported.
    return wm::state().keysDown[static_cast<std::size_t>(virtualKey)] ? static_cast<short>(0x8000) : 0;
}

}  // namespace ce
