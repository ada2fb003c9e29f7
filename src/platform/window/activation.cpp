// Activation, the foreground window and the keyboard focus.
//
// The active window is always a top-level window, and it is the foreground window: there is
// one program on this device. Activation raises the window (with the windows it owns) and
// sends WM_ACTIVATE to the window losing it, then to the window gaining it; the focus leaves
// a window that loses activation, and DefWindowProc puts it on a window that gains it.
#include <algorithm>

#include "platform/window/state.h"

namespace ce {
namespace wm {

namespace {

// Moves activation, focus and stacking order through the shared window state, whose topLevel list
// runs from the front window to the back. SetForegroundWindow and SetActiveWindow resolve a handle
// to a top-level window, test the candidate with activatable and finish in activate, which raises
// it, tells the loser, drops a focus left outside and then tells the winner. Message handlers run
// inside send and can change this state, so activate and SetFocus look handles up again before
// going on.
bool ownedBy(const Window* w, const Window* owner) {
    for (const Window* o = w->owner; o; o = o->owner)
        if (o == owner) return true;
    return false;
}

// A window that is not topmost goes behind the leading topmost ones: with T1, T2, A, B, moving B
// gives T1, T2, B, A.
void moveToTop(Window* w) {
    auto& list = state().topLevel;
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
    auto pos = list.begin();
    if (!(w->exStyle & WS_EX_TOPMOST))
        while (pos != list.end() && ((*pos)->exStyle & WS_EX_TOPMOST)) ++pos;
    list.insert(pos, w);
}

}  // namespace

// Accepts null, so callers can pass the result of find directly.
bool activatable(const Window* w) {
    return w && !w->parent && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) &&
           !(w->exStyle & WS_EX_NOACTIVATE) && !w->destroying;
}

void bringToTop(Window* w) {
    State& s = state();
    // This copy of the old order serves twice: to detect that nothing moved, and to pair each
    // window with its entry in seen.
    const auto before = s.topLevel;
    std::vector<Region> seen;
    for (const Window* t : before) seen.push_back(visibleWindowRegion(t));
    // The windows it owns stay above it, in their own order.
    std::vector<Window*> owned;
    for (Window* t : s.topLevel)
        if (ownedBy(t, w)) owned.push_back(t);
    moveToTop(w);
    // Each move puts a window in front of the previous one, so going backwards keeps the order:
    // for owned P, Q, first Q and then P is moved, giving P, Q, w.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) moveToTop(*it);
    if (s.topLevel == before) return;
    // Only what was covered before and shows now needs painting.
    Region gained;
    for (std::size_t i = 0; i < before.size(); ++i) {
        Region now = visibleWindowRegion(before[i]);
        now.subtract(seen[i]);
        gained.add(now);
    }
    exposeScreen(gained);
}

void setFocusTo(HWND hwnd) {
    State& s = state();
    const HWND old = s.focus;
    if (old == hwnd) return;
    // The new focus is stored before any message goes out. If the WM_KILLFOCUS handler moves the
    // focus elsewhere, the test below withholds the outdated WM_SETFOCUS.
    s.focus = hwnd;
    if (old && find(old)) send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd && s.focus == hwnd && find(hwnd)) send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

void activate(Window* w, WORD how) {
    State& s = state();
    const HWND newH = w->handle;
    if (s.active == newH) return;
    const HWND oldH = s.active;
    // Set before the first send, so a handler that activates the same window again returns at
    // once.
    s.active = newH;
    for (Window* o = w->owner; o; o = o->owner) o->lastActivePopup = newH;
    bringToTop(w);
    if (Window* old = find(oldH)) {
        old->frameDirty = true;
        send(oldH, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(newH));
    }
    Window* f = find(s.focus);
    Window* now = find(newH);
    // The focus is also dropped when the new window has disappeared in the meantime.
    if (f && (!now || !isAncestorOrSelf(now, f))) setFocusTo(nullptr);
    // The handlers above may have activated another window or destroyed this one; in either case
    // it must not be told that it is active.
    if (s.active != newH || !(now = find(newH))) return;
    now->frameDirty = true;
    notifyForeground();
    send(newH, WM_ACTIVATE, MAKEWPARAM(how, 0), reinterpret_cast<LPARAM>(oldH));
}

// Picks a successor for a window that is losing activation: its owner if eligible, otherwise the
// first eligible window from the front. Windows owned by the leaving one, directly or through a
// chain, are passed over.
void activateNextAfter(Window* leaving) {
    State& s = state();
    Window* next = nullptr;
    auto eligible = [&](Window* t) {
        return t != leaving && activatable(t) && !ownedBy(t, leaving) && !isAncestorOrSelf(leaving, t);
    };
    if (leaving->owner && eligible(leaving->owner)) next = leaving->owner;
    for (Window* t : s.topLevel) {
        if (next) break;
        if (eligible(t)) next = t;
    }
    if (next) {
        activate(next, WA_ACTIVE);
        return;
    }
    // With no successor, the active handle is cleared before the message, so the handler already
    // sees no active window.
    const HWND oldH = s.active;
    s.active = nullptr;
    leaving->frameDirty = true;
    send(oldH, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    Window* f = find(s.focus);
    if (f && isAncestorOrSelf(leaving, f)) setFocusTo(nullptr);
    notifyForeground();
}

}  // namespace wm

using wm::Window;

HWND GetForegroundWindow() { return wm::state().active; }
HWND GetActiveWindow() { return wm::state().active; }

BOOL SetForegroundWindow(HWND hwnd) {
    // The device accepts the handle with its lowest bit set (handles are never odd here).
    hwnd = reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(hwnd) & ~std::uintptr_t{1});
    if (wm::isPeerHandle(hwnd)) return wm::bringPeerForward(hwnd) ? TRUE : FALSE;
    Window* w = wm::find(hwnd);
    if (!w) return FALSE;
    Window* top = wm::topLevelOf(w);
    // Raised here because activate returns early, without raising, when its target is already
    // active.
    wm::bringToTop(top);
    Window* target = wm::find(top->lastActivePopup);
    if (!wm::activatable(target) || target->owner == nullptr) target = nullptr;
    // When the window itself cannot be activated, for example because it is disabled, the
    // frontmost activatable window it directly owns takes its place.
    if (!target && !wm::activatable(top)) {
        for (Window* t : wm::state().topLevel) {
            if (t->owner == top && wm::activatable(t)) {
                target = t;
                break;
            }
        }
    }
    if (!target) target = top;
    if (!wm::activatable(target)) return FALSE;
    wm::activate(target, WA_ACTIVE);
    return TRUE;
}

HWND SetActiveWindow(HWND hwnd) {
    const HWND old = wm::state().active;
    Window* w = wm::find(hwnd);
    if (!w) return nullptr;
    w = wm::topLevelOf(w);
    if (!wm::activatable(w)) return nullptr;
    wm::activate(w, WA_ACTIVE);
    return old;
}

HWND SetFocus(HWND hwnd) {
    wm::State& s = wm::state();
    const HWND old = s.focus;
    if (!hwnd) {
        wm::setFocusTo(nullptr);
        return old;
    }
    Window* w = wm::find(hwnd);
    if (!w || !wm::enabledChain(w)) return nullptr;
    Window* top = wm::topLevelOf(w);
    if (top->handle != s.active && wm::activatable(top)) wm::activate(top, WA_ACTIVE);
    // Activation runs handlers that may have destroyed the window. The focus is set after it, so
    // the requested window replaces one that a handler chose.
    if (!wm::find(hwnd)) return nullptr;
    wm::setFocusTo(hwnd);
    return old;
}

HWND GetFocus() { return wm::state().focus; }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = wm::find(hwnd);
    if (!w) return FALSE;
    const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    // Equal sides mean that nothing changes, so no WM_ENABLE is sent. Enabling a disabled window
    // compares true with false and goes on.
    if (static_cast<bool>(enable) == !wasDisabled) return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        // The bit is set before focus and capture are withdrawn, so handlers called by that
        // already find the window disabled. Both are also taken from its descendants.
        w->style |= WS_DISABLED;
        wm::State& s = wm::state();
        Window* f = wm::find(s.focus);
        if (f && wm::isAncestorOrSelf(w, f)) wm::setFocusTo(nullptr);
        Window* c = wm::find(s.capture);
        if (c && wm::isAncestorOrSelf(w, c)) ReleaseCapture();
    }
    wm::send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

}  // namespace ce
