/*
 * Logs the messages that reach the test windows and passes them on to DefWindowProcW, unless a
 * test has set a handler for that window and message. The window procedure is static and finds its
 * recorder through one shared pointer, so one recorder at a time receives the messages. Names
 * given at creation label the entries, and tests take the log or filter it by a substring.
 */
#include "support/recorder.h"

#include <cstdio>

namespace ce::testing {

std::vector<std::string> only(const std::vector<std::string>& log, const std::string& needle) {
    std::vector<std::string> out;
    for (const auto& e : log)
        if (e.find(needle) != std::string::npos) out.push_back(e);
    return out;
}

namespace {

// Null means that the message is not logged, so this switch decides what a log can contain.
const char* messageName(UINT m) {
    switch (m) {
        case WM_CREATE: return "CREATE";
        case WM_DESTROY: return "DESTROY";
        case WM_NCDESTROY: return "NCDESTROY";
        case WM_ACTIVATE: return "ACTIVATE";
        case WM_SETFOCUS: return "SETFOCUS";
        case WM_KILLFOCUS: return "KILLFOCUS";
        case WM_ENABLE: return "ENABLE";
        case WM_PAINT: return "PAINT";
        case WM_CLOSE: return "CLOSE";
        case WM_ERASEBKGND: return "ERASEBKGND";
        case WM_WININICHANGE: return "WININICHANGE";
        case WM_KEYDOWN: return "KEYDOWN";
        case WM_KEYUP: return "KEYUP";
        case WM_CHAR: return "CHAR";
        case WM_COMMAND: return "COMMAND";
        case WM_TIMER: return "TIMER";
        case WM_SYSCOMMAND: return "SYSCOMMAND";
        case WM_MOUSEMOVE: return "MOUSEMOVE";
        case WM_LBUTTONDOWN: return "LBUTTONDOWN";
        case WM_LBUTTONUP: return "LBUTTONUP";
        case WM_LBUTTONDBLCLK: return "LBUTTONDBLCLK";
        case WM_SIZE: return "SIZE";
        case WM_USER: return "USER";
        default: return nullptr;
    }
}

bool withParameter(UINT m) {
    return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_CHAR || m == WM_TIMER || m == WM_COMMAND || m == WM_USER ||
           m == WM_ACTIVATE || m == WM_WININICHANGE || m == WM_ENABLE || m == WM_SYSCOMMAND;
}

bool withPoint(UINT m) { return m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_LBUTTONDBLCLK || m == WM_MOUSEMOVE; }

}  // namespace

Recorder* Recorder::current = nullptr;

Recorder::Recorder() {
    current = this;
    // Window classes stay registered after a recorder is gone, so later recorders in the same
    // process skip this.
    static bool registered = false;
    if (!registered) {
        registered = true;
        WNDCLASSW wc;
        wc.lpfnWndProc = &Recorder::proc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = u"Rec";
        RegisterClassW(&wc);
        // The second class differs only in this style, without which a window gets no
        // WM_LBUTTONDBLCLK.
        wc.style = CS_DBLCLKS;
        wc.lpszClassName = u"RecDbl";
        RegisterClassW(&wc);
    }
}

// The session is the first member and so is destroyed last, after the maps and the log. With the
// pointer cleared, messages sent while it stops go straight to DefWindowProcW and do not touch
// them.
Recorder::~Recorder() { current = nullptr; }

HWND Recorder::create(const std::string& name, DWORD style, RECT r, HWND parent, int id, bool doubleClicks,
                      DWORD exStyle) {
    // Widens char by char, so names should be plain ASCII.
    const std::u16string caption(name.begin(), name.end());
    HWND h = CreateWindowExW(exStyle, doubleClicks ? u"RecDbl" : u"Rec", caption.c_str(), style, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, parent,
                             reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    names_[h] = name;
    return h;
}

std::vector<std::string> Recorder::take() {
    std::vector<std::string> out;
    out.swap(log_);
    return out;
}

void Recorder::on(HWND hwnd, UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler) {
    // A second handler for the same window and message replaces the first.
    handlers_[{hwnd, message}] = std::move(handler);
}

// A window that is not in the map gives "?", as during its own creation, and no window gives
// "null".
std::string Recorder::nameOf(HWND hwnd) const {
    const auto it = names_.find(hwnd);
    return it == names_.end() ? (hwnd ? "?" : "null") : it->second;
}

LRESULT Recorder::proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Recorder* r = current;
    if (!r) return DefWindowProcW(hwnd, message, wParam, lParam);
    const auto h = r->handlers_.find({hwnd, message});
    // The handler's result is final: nothing is logged and DefWindowProcW is not called.
    if (h != r->handlers_.end()) return h->second(wParam, lParam);
    if (const char* name = messageName(message)) {
        // The window's name is not known yet while CreateWindowExW runs.
        std::string entry = r->nameOf(hwnd) + ":" + name;
        // The high word of WM_ACTIVATE's wParam tells whether the window is minimised, so only the
        // low word, the activation state, is logged.
        if (withParameter(message)) entry += " " + std::to_string(message == WM_ACTIVATE ? LOWORD(wParam) : wParam);
        if (message == WM_KILLFOCUS || message == WM_SETFOCUS)
            entry += " " + r->nameOf(reinterpret_cast<HWND>(wParam));
        // The coordinates are signed, client-relative values, so a captured mouse left of the
        // window logs a negative x; a press at (5, 7) in "a" gives "a:LBUTTONDOWN 5,7".
        if (withPoint(message)) entry += " " + std::to_string(GET_X_LPARAM(lParam)) + "," + std::to_string(GET_Y_LPARAM(lParam));
        // Logged before the default handling, so messages which that sends in turn come later in
        // the log.
        r->log_.push_back(entry);
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace ce::testing
