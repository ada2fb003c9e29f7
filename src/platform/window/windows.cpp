// Creating and destroying windows, their stored values and text, and walking the tree.
#include <algorithm>
#include <cstring>

#include "platform/window/class_lookup.h"
#include "platform/window/state.h"

namespace ce {
namespace wm {

namespace {

HWND newHandle() {
    // Multiples of four: bit 0 stays free for SetForegroundWindow's marked handles, and no
    // number comes back, so a stale handle never reaches a newer window.
    return reinterpret_cast<HWND>(state().nextSerial++ << 2);
}

// Takes the window out of its parent's list, or the top-level list, and clears each owner pointer
// that names it. Those pointers are raw, so they would dangle once the Window is freed.
void unlink(Window* w) {
    State& s = state();
    auto& list = w->parent ? w->parent->children : s.topLevel;
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
    for (auto& [key, other] : s.windows)
        if (other->owner == w) other->owner = nullptr;
}

// Marks and notifies a window before its children. destroySent keeps WM_DESTROY to one per window,
// and destroying makes a nested DestroyWindow from a handler return FALSE.
void sendDestroyTree(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w || w->destroySent) return;
    w->destroySent = true;
    w->destroying = true;
    send(hwnd, WM_DESTROY, 0, 0);
    // The handler may have freed the window, so the pointer is looked up again by handle after the
    // send.
    if (!(w = find(hwnd))) return;
    for (HWND c : handlesOf(w->children)) sendDestroyTree(c);
}

// Frees depth first, so a child's WM_NCDESTROY arrives while its parent still exists. Each window
// is then removed from the timers, the queue and the shared state before its memory goes.
void freeTree(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    for (HWND c : handlesOf(w->children)) freeTree(c);
    send(hwnd, WM_NCDESTROY, 0, 0);
    if (!(w = find(hwnd))) return;
    State& s = state();
    removeTimersOf(hwnd);
    removeWindowFromQueue(hwnd);
    if (s.focus == hwnd) s.focus = nullptr;
    if (s.capture == hwnd) s.capture = nullptr;
    if (s.active == hwnd) s.active = nullptr;
    if (s.lastClick.hwnd == hwnd) s.lastClick.valid = false;
    // Unlinking comes before the erase because the map owns the Window: after the next line w
    // points to freed memory.
    unlink(w);
    s.windows.erase(reinterpret_cast<std::uintptr_t>(hwnd));
}

bool extraFits(const Window* w, int index, std::size_t size) {
    // The sign is tested first because a negative index would wrap to a huge size in the cast.
    // With 8 extra bytes, a 4-byte value fits at indexes 0 to 4 and an 8-byte one only at 0.
    return index >= 0 && static_cast<std::size_t>(index) + size <= w->extra.size();
}

template <typename T>
T readExtra(const Window* w, int index) {
    T v{};
    // The index is a byte offset with no alignment demanded, so the value is copied with memcpy
    // rather than read through a typed pointer.
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
}

template <typename T>
void writeExtra(Window* w, int index, T v) {
    std::memcpy(w->extra.data() + index, &v, sizeof v);
}

LONG_PTR getLong(Window* w, int index, std::size_t size) {
    switch (index) {
        // Passing through LONG sign-extends on a 64-bit host: a style with WS_POPUP (0x80000000)
        // comes back negative from the pointer-sized call as well.
        case GWL_STYLE: return static_cast<LONG>(w->style);
        case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
        case GWL_ID: return static_cast<LONG_PTR>(w->id);
        case GWL_USERDATA: return w->userData;
        case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
        case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
        case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(handleOf(w->parent ? w->parent : w->owner));
        default:
            if (!extraFits(w, index, size)) return 0;
            return size == sizeof(LONG) ? readExtra<LONG>(w, index) : readExtra<LONG_PTR>(w, index);
    }
}

LONG_PTR setLong(Window* w, int index, LONG_PTR value, std::size_t size) {
    // The old value is read before the switch overwrites it, since callers get it back.
    const LONG_PTR old = getLong(w, index, size);
    switch (index) {
        case GWL_STYLE:
            // This only stores the bits and marks the frame for redrawing. Changing WS_VISIBLE
            // here runs none of ShowWindow's work.
            w->style = static_cast<DWORD>(value);
            w->frameDirty = true;
            break;
        case GWL_EXSTYLE:
            w->exStyle = static_cast<DWORD>(value);
            w->frameDirty = true;
            break;
        case GWL_ID: w->id = static_cast<UINT_PTR>(value); break;
        case GWL_USERDATA: w->userData = value; break;
        case GWLP_WNDPROC:
            // A procedure does not fit the 32-bit call on a 64-bit host.
            if (size != sizeof(LONG_PTR) || value == 0) return 0;
            w->proc = reinterpret_cast<WNDPROC>(value);
            break;
        case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
        default:
            // GWL_HWNDPARENT has no case above and, being -8, fails this test, so a window's
            // parent or owner cannot be changed here and the call returns 0.
            if (!extraFits(w, index, size)) return 0;
            if (size == sizeof(LONG)) {
                writeExtra<LONG>(w, index, static_cast<LONG>(value));
            } else {
                writeExtra<LONG_PTR>(w, index, value);
            }
    }
    return old;
}

}  // namespace

}  // namespace wm

using wm::Window;

namespace {

struct Placement {
    int x, y, width, height;
};

// CW_USEDEFAULT: a top-level window takes the visible desktop, a child the parent's origin.
Placement placement(bool child, int x, int y, int width, int height) {
    if (child) {
        // Only x is tested, and y is then ignored: a child made with x = CW_USEDEFAULT and y = 50
        // lands at (0, 0).
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) width = height = 0;
        return Placement{x, y, width, height};
    }
    wm::State& s = wm::state();
    // With no shell attached, the fallback leaves the top 26 rows free, so a fully defaulted
    // window is 240 by 294 at (0, 26).
    const RECT desk = s.shell ? s.shell->visibleDesktop() : RECT{0, 26, 240, 320};
    if (x == CW_USEDEFAULT) {
        x = desk.left;
        y = desk.top;
    }
    if (width == CW_USEDEFAULT) {
        width = desk.right - desk.left;
        height = desk.bottom - desk.top;
    }
    return Placement{x, y, width, height};
}

// Links the new window into the tree: a child at the bottom of its siblings (creation order
// is the tab order), a top-level window at the top (beneath the topmost ones).
void link(Window* w) {
    wm::State& s = wm::state();
    if (w->parent) {
        w->parent->children.push_back(w);
        return;
    }
    auto pos = s.topLevel.begin();
    // The front of the list is the top of the z-order. With two topmost windows in front, a plain
    // window goes in at index 2 and a topmost one at index 0.
    if (!(w->exStyle & WS_EX_TOPMOST))
        while (pos != s.topLevel.end() && ((*pos)->exStyle & WS_EX_TOPMOST)) ++pos;
    s.topLevel.insert(pos, w);
}

// WM_NCCREATE and WM_CREATE, then the first WM_SIZE and WM_MOVE. False when the window
// refused to be created or went away meanwhile.
bool sendCreation(HWND hwnd, CREATESTRUCTW& cs) {
    const LPARAM csParam = reinterpret_cast<LPARAM>(&cs);
    // Any of these messages may destroy the window, so each send is followed by a fresh lookup
    // before w is used or the next message goes out.
    if (!wm::send(hwnd, WM_NCCREATE, 0, csParam) || !wm::find(hwnd)) return false;
    if (wm::send(hwnd, WM_CREATE, 0, csParam) == -1 || !wm::find(hwnd)) return false;
    Window* w = wm::find(hwnd);
    const SIZE client = wm::clientSize(w);
    wm::send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.cx), static_cast<WORD>(client.cy)));
    if (!(w = wm::find(hwnd))) return false;
    POINT origin = wm::clientOriginOnScreen(w);
    // A child reports its client origin relative to its parent's client area; a top-level window
    // keeps screen coordinates.
    if (w->parent) ScreenToClient(w->parent->handle, &origin);
    // The WORD casts keep the low 16 bits, so a negative coordinate survives packing: -5 travels
    // as 0xFFFB.
    wm::send(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
    return wm::find(hwnd) != nullptr;
}

}  // namespace

HWND CreateWindowExW(DWORD exStyle, const WCHAR* className, const WCHAR* windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    auto cls = wm::findClass(className);
    if (!cls) return nullptr;
    // Another process owns the device: this one may not show anything of its own.
    if (!(style & WS_CHILD) && !wm::mayCreateTopLevel()) return nullptr;
    Window* parentWindow = wm::find(parent);
    // A dead parent handle fails the call even for a pop-up, while a null one is refused only for
    // a child.
    if ((parent && !parentWindow) || ((style & WS_CHILD) && !parentWindow)) return nullptr;

    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    w->handle = wm::newHandle();
    w->cls = cls;
    w->proc = cls->proc;
    w->style = style & ~WS_VISIBLE;  // shown below, once created
    w->exStyle = exStyle;
    w->instance = instance;
    // The extra bytes start at zero, so reading a slot before it is first set gives 0.
    w->extra.assign(static_cast<std::size_t>(cls->windowExtra), 0);
    if (windowName) w->text = windowName;
    if (style & WS_CHILD) {
        w->parent = parentWindow;
        w->id = reinterpret_cast<UINT_PTR>(menu);
    } else {
        // A pop-up's parent is its owner; ownership always goes to a top-level window.
        w->owner = parentWindow ? wm::topLevelOf(parentWindow) : nullptr;
    }
    const Placement p = placement((style & WS_CHILD) != 0, x, y, width, height);
    // Negative sizes become an empty rectangle: a width of -5 makes right equal left. The creation
    // record below still carries the unclamped numbers.
    w->rect = RECT{p.x, p.y, p.x + std::max(0, p.width), p.y + std::max(0, p.height)};
    const HWND hwnd = w->handle;
    // The map takes ownership before any message is sent, so that lookups by handle find the
    // window during WM_NCCREATE. Moving the unique_ptr does not move the Window, so w stays valid
    // for link.
    wm::state().windows.emplace(reinterpret_cast<std::uintptr_t>(hwnd), std::move(owned));
    link(w);

    CREATESTRUCTW cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = p.width;
    cs.cy = p.height;
    cs.x = p.x;
    cs.y = p.y;
    // The record carries the style as requested, WS_VISIBLE included, although the window itself
    // does not have that bit yet.
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    if (!sendCreation(hwnd, cs)) {
        // A refused window still gets WM_DESTROY and WM_NCDESTROY through this call. If a handler
        // has destroyed it already, the call just returns FALSE.
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    // Showing the window runs its procedure again, which may destroy it, so the handle is checked
    // once more.
    return wm::find(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = wm::find(hwnd);
    if (!w || w->destroying) return FALSE;
    // Set before any message goes out, so a handler that destroys the same window again gets FALSE
    // instead of starting over.
    w->destroying = true;
    wm::State& s = wm::state();
    if (!w->parent) {
        // Handles are gathered first because each DestroyWindow below removes entries from the
        // top-level list.
        std::vector<HWND> ownedWindows;
        for (Window* t : s.topLevel)
            if (t->owner == w) ownedWindows.push_back(t->handle);
        for (HWND o : ownedWindows) DestroyWindow(o);
        if (!(w = wm::find(hwnd))) return TRUE;
    }
    if (w->style & WS_VISIBLE) {
        // Visibility and area are read before the bit is cleared, as visibleChain would otherwise
        // report false. A window under a hidden ancestor exposes nothing.
        const bool wasVisible = wm::visibleChain(w);
        const RECT area = wm::windowRectOnScreen(w);
        w->style &= ~WS_VISIBLE;
        if (wasVisible) wm::exposeScreen(Region(area));
    }
    Window* capture = wm::find(s.capture);
    if (capture && wm::isAncestorOrSelf(w, capture)) ReleaseCapture();
    Window* focus = wm::find(s.focus);
    if (focus && wm::isAncestorOrSelf(w, focus)) {
        Window* p = w->parent;
        // Focus held by this window or a descendant moves to the parent, or to nothing when there
        // is no parent or it is itself being destroyed.
        wm::setFocusTo(p && !p->destroying ? p->handle : nullptr);
    }
    if (!(w = wm::find(hwnd))) return TRUE;
    // Activation moves on while this window is still linked in the list; freeTree would only clear
    // the active handle.
    if (!w->parent && s.active == hwnd) wm::activateNextAfter(w);
    if (!wm::find(hwnd)) return TRUE;
    // Two passes over the tree: every WM_DESTROY goes out before the first WM_NCDESTROY, so
    // handlers of the first message can still reach windows that are about to be freed.
    wm::sendDestroyTree(hwnd);
    wm::freeTree(hwnd);
    wm::notifyForeground();
    return TRUE;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!proc) return 0;
    return proc(hwnd, message, wParam, lParam);
}

LONG GetWindowLongW(HWND hwnd, int index) {
    Window* w = wm::find(hwnd);
    // The cast keeps 32 bits, so on a 64-bit host pointer-sized entries such as user data need
    // GetWindowLongPtrW.
    return w ? static_cast<LONG>(wm::getLong(w, index, sizeof(LONG))) : 0;
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
    Window* w = wm::find(hwnd);
    if (!w || index == GWLP_WNDPROC) return 0;
    return static_cast<LONG>(wm::setLong(w, index, value, sizeof(LONG)));
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    Window* w = wm::find(hwnd);
    return w ? wm::getLong(w, index, sizeof(LONG_PTR)) : 0;
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    Window* w = wm::find(hwnd);
    return w ? wm::setLong(w, index, value, sizeof(LONG_PTR)) : 0;
}

BOOL SetWindowTextW(HWND hwnd, const WCHAR* text) {
    if (!wm::find(hwnd)) return FALSE;
    // Null text is sent as an empty string, so the procedure gets a valid pointer. The text goes
    // through a message, which lets a window procedure handle it itself.
    return wm::send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, WCHAR* buffer, int capacity) {
    if (!buffer || capacity <= 0) return 0;
    // Terminating first leaves the caller an empty string when the handle is dead or the procedure
    // writes nothing.
    buffer[0] = 0;
    if (!wm::find(hwnd)) return 0;
    return static_cast<int>(wm::send(hwnd, WM_GETTEXT, static_cast<WPARAM>(capacity), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) {
    if (!wm::find(hwnd)) return 0;
    return static_cast<int>(wm::send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL IsWindow(HWND hwnd) { return wm::find(hwnd) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hwnd) {
    Window* w = wm::find(hwnd);
    return (w && wm::visibleChain(w)) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = wm::find(hwnd);
    // Only the window's own style counts: a child of a disabled parent still reports enabled,
    // unlike visibility, which follows the whole chain.
    return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    Window* p = wm::find(parent);
    Window* w = wm::find(hwnd);
    // The equality test is needed because isAncestorOrSelf accepts the window itself, which is not
    // its own child.
    if (!p || !w || p == w) return FALSE;
    return wm::isAncestorOrSelf(p, w) ? TRUE : FALSE;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = wm::find(hwnd);
    if (!w) return nullptr;
    if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front()->handle;
    if (relation == GW_OWNER) return wm::handleOf(w->owner);
    const auto& list = w->parent ? w->parent->children : wm::state().topLevel;
    // The search cannot miss: a window is linked as soon as it enters the handle map and unlinked
    // just before it leaves, so the list is not empty either.
    const auto it = std::find(list.begin(), list.end(), w);
    switch (relation) {
        case GW_HWNDFIRST: return list.front()->handle;
        case GW_HWNDLAST: return list.back()->handle;
        case GW_HWNDNEXT: return (it + 1 == list.end()) ? nullptr : (*(it + 1))->handle;
        case GW_HWNDPREV: return (it == list.begin()) ? nullptr : (*(it - 1))->handle;
        default: return nullptr;
    }
}

HWND GetParent(HWND hwnd) {
    Window* w = wm::find(hwnd);
    if (!w) return nullptr;
    return wm::handleOf(w->parent ? w->parent : w->owner);
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = wm::find(hwnd);
    // Only children store a control number, so a top-level window gives 0.
    return (w && w->parent) ? static_cast<int>(w->id) : 0;
}

HWND GetDlgItem(HWND parent, int id) {
    Window* p = wm::find(parent);
    if (!p) return nullptr;
    // When several children share a number, the first in the list wins; grandchildren are not
    // searched.
    for (Window* c : p->children)
        if (static_cast<int>(c->id) == id) return c->handle;
    return nullptr;
}

HWND FindWindowW(const WCHAR* className, const WCHAR* windowName) {
    // A class that this process never registered may still be another process's.
    auto cls = className ? wm::findClass(className) : nullptr;
    // A null class name matches any class, while an unknown one skips the local windows and goes
    // straight to the peer search.
    if (!className || cls) {
        for (Window* t : wm::state().topLevel) {
            if (t->destroying) continue;
            if (cls && t->cls != cls) continue;
            // The caption is compared whole with the stored text; no WM_GETTEXT is sent.
            if (windowName && t->text != windowName) continue;
            return t->handle;
        }
    }
    // Also reached when the class is known here but no local window matches.
    return wm::findPeerWindow(className, windowName);
}

}  // namespace ce
