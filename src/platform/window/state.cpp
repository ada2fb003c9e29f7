// The window manager's one state, its lookups and the tree helpers.
#include "platform/window/state.h"

#include <cstdlib>
#include <cstdio>

namespace ce::wm {

// Keeps the window manager's state in a single object, created on first use, that the window
// functions share. Handles become windows through find, which gives null for a number not in the
// map, and send relies on that to answer 0 without calling anything. The tree helpers climb parent
// links until they reach a window without a parent.
State& state() {
    static State s;
    return s;
}

Window* find(HWND hwnd) {
    if (hwnd == nullptr) return nullptr;
    auto& windows = state().windows;
    const auto it = windows.find(reinterpret_cast<std::uintptr_t>(hwnd));
    return it == windows.end() ? nullptr : it->second.get();
}

HWND handleOf(const Window* w) { return w ? w->handle : nullptr; }

std::uint64_t now() {
    State& s = state();
    return s.backend ? s.backend->nowMs() : 0;
}

Window* topLevelOf(Window* w) {
    while (w && w->parent) w = w->parent;
    return w;
}

bool isAncestorOrSelf(const Window* ancestor, const Window* w) {
    for (; w; w = w->parent)
        if (w == ancestor) return true;
    return false;
}

bool visibleChain(const Window* w) {
    for (; w; w = w->parent)
        if (!(w->style & WS_VISIBLE)) return false;
    return true;
}

bool enabledChain(const Window* w) {
    for (; w; w = w->parent)
        if (w->style & WS_DISABLED) return false;
    return true;
}

// Handles, unlike window pointers, can be checked again with find if windows are destroyed while a
// caller works through the list.
std::vector<HWND> handlesOf(const std::vector<Window*>& windows) {
    std::vector<HWND> out;
    out.reserve(windows.size());
    for (const Window* w : windows) out.push_back(w->handle);
    return out;
}

LRESULT send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w || !w->proc) return 0;
    return w->proc(hwnd, message, wParam, lParam);
}

}  // namespace ce::wm
