// Window geometry: frames, coordinate mapping, system metrics, and moving, sizing,
// restacking, showing and hiding windows.
#include <algorithm>

#include "platform/window/state.h"

namespace ce {
namespace wm {

namespace {

// Caption height in pixels, without the border; the close box is a square of this size.
constexpr int kCaptionHeight = 20;

RECT offsetRect(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

// Computes the thickness of the non-client area on each side. A WS_CAPTION window with
// WS_EX_CLIENTEDGE has border 1, edge 2 and caption 20, which gives 3 at the left, right and
// bottom and 23 at the top.
Frame frameOf(DWORD style, DWORD exStyle) {
    Frame f;
    f.border = ((style & (WS_BORDER | WS_DLGFRAME)) || (exStyle & WS_EX_DLGMODALFRAME)) ? 1 : 0;
    const int edge = (exStyle & WS_EX_CLIENTEDGE) ? 2 : (exStyle & WS_EX_STATICEDGE) ? 1 : 0;
    // WS_CAPTION is made of more than one bit, so all of them must be present; WS_BORDER alone
    // gives a border but no caption.
    f.caption = ((style & WS_CAPTION) == WS_CAPTION) ? kCaptionHeight : 0;
    f.left = f.right = f.bottom = f.border + edge;
    f.top = f.border + f.caption + edge;
    return f;
}

// Works together with windowRectOnScreen: each call climbs one parent until it reaches a window
// without one, whose rect is already in screen coordinates.
POINT clientOriginOnScreen(const Window* w) {
    const RECT r = windowRectOnScreen(w);
    const Frame f = frameOf(w->style, w->exStyle);
    return POINT{r.left + f.left, r.top + f.top};
}

RECT windowRectOnScreen(const Window* w) {
    if (!w->parent) return w->rect;
    // A child's rect is relative to its parent's client area. If the parent sits at (10, 20) with
    // border 1 and caption 20, its client origin is (11, 41), and a child at (5, 5) lands at (16,
    // 46).
    const POINT o = clientOriginOnScreen(w->parent);
    return offsetRect(w->rect, o.x, o.y);
}

SIZE clientSize(const Window* w) {
    const Frame f = frameOf(w->style, w->exStyle);
    // A window smaller than its frame gets a client size of zero, not a negative one.
    return SIZE{std::max<LONG>(0, w->rect.right - w->rect.left - f.left - f.right),
                std::max<LONG>(0, w->rect.bottom - w->rect.top - f.top - f.bottom)};
}

RECT clientRectOnScreen(const Window* w) {
    const POINT o = clientOriginOnScreen(w);
    const SIZE s = clientSize(w);
    return RECT{o.x, o.y, o.x + s.cx, o.y + s.cy};
}

RECT closeBoxOnScreen(const Window* w) {
    const Frame f = frameOf(w->style, w->exStyle);
    if (!f.caption || !(w->style & WS_SYSMENU)) return RECT{};
    const RECT r = windowRectOnScreen(w);
    const int top = r.top + f.border;
    // With the right edge at 240, border 1 and caption 20, the box spans x from 219 up to, but not
    // including, 239.
    return RECT{r.right - f.border - f.caption, top, r.right - f.border, top + f.caption};
}

}  // namespace wm

using wm::Window;

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    Window* w = wm::find(hwnd);
    if (!w || !rect) return FALSE;
    *rect = wm::windowRectOnScreen(w);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    Window* w = wm::find(hwnd);
    if (!w || !rect) return FALSE;
    const SIZE s = wm::clientSize(w);
    *rect = RECT{0, 0, s.cx, s.cy};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    Window* w = wm::find(hwnd);
    if (!w || !point) return FALSE;
    const POINT o = wm::clientOriginOnScreen(w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    Window* w = wm::find(hwnd);
    if (!w || !point) return FALSE;
    const POINT o = wm::clientOriginOnScreen(w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

// A null handle stands for the screen, whose origin is (0, 0). An unknown handle returns 0 and
// leaves the points alone, but 0 is also the result when the two origins coincide.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT a{0, 0};
    POINT b{0, 0};
    if (from) {
        Window* w = wm::find(from);
        if (!w) return 0;
        a = wm::clientOriginOnScreen(w);
    }
    if (to) {
        Window* w = wm::find(to);
        if (!w) return 0;
        b = wm::clientOriginOnScreen(w);
    }
    // Adding the source origin goes to the screen, subtracting the target origin goes into the
    // target. From origin (11, 41) to origin (1, 1), the point (5, 5) becomes (15, 45).
    const int dx = a.x - b.x;
    const int dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

// The reverse of clientSize: grows a client rectangle by the frame. For a plain WS_CAPTION window,
// (0, 0, 100, 50) becomes (-1, -21, 101, 51). The unnamed third parameter has no effect.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD exStyle) {
    if (!rect) return FALSE;
    const wm::Frame f = wm::frameOf(style, exStyle);
    rect->left -= f.left;
    rect->top -= f.top;
    rect->right += f.right;
    rect->bottom += f.bottom;
    return TRUE;
}

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN: return 240;
        case SM_CYSCREEN: return 320;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB: return 13;
        // Taken from frameOf, so the reported height cannot drift from the one used for layout.
        case SM_CYCAPTION: return wm::frameOf(WS_CAPTION, 0).caption;
        case SM_CXBORDER:
        case SM_CYBORDER:
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME: return 1;
        case SM_CXICON:
        case SM_CYICON: return 32;
        case SM_CXSMICON:
        case SM_CYSMICON: return 16;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK: return 9;  // 4 pixels either way of the first tap
        case SM_CXEDGE:
        case SM_CYEDGE: return 2;
        default: return 0;
    }
}

namespace {

// Moves w within its siblings' z-order. Returns true when the order changed.
bool restack(Window* w, HWND insertAfter) {
    std::vector<Window*>& list = w->parent ? w->parent->children : wm::state().topLevel;
    const auto old = list;
    // w is taken out first, so the positions found below refer to its siblings only.
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
    if (insertAfter == HWND_BOTTOM) {
        list.push_back(w);
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        if (!w->parent) {
            if (insertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
            if (insertAfter == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
        }
        auto pos = list.begin();
        // Top-level windows that are not topmost stay beneath the topmost ones.
        if (!w->parent && !(w->exStyle & WS_EX_TOPMOST))
            while (pos != list.end() && ((*pos)->exStyle & WS_EX_TOPMOST)) ++pos;
        // The front of the list is the top. With topmost T1 and T2 followed by A, a normal window
        // goes in at index 2, just above A, while a topmost window or a child goes to the very
        // front.
        list.insert(pos, w);
    } else {
        Window* after = wm::find(insertAfter);
        auto pos = std::find(list.begin(), list.end(), after);
        // If insertAfter is not among the siblings, w goes to the front.
        list.insert(pos == list.end() ? list.begin() : pos + 1, w);
    }
    return list != old;
}

}  // namespace

namespace {

struct Change {
    bool moved = false;
    bool sized = false;
    bool widthChanged = false;
    bool heightChanged = false;
    bool restacked = false;
    bool shown = false;
    bool hidden = false;
    bool any() const { return moved || sized || restacked || shown || hidden; }
};

// The position and size asked for, with the parts that SWP_NOMOVE and SWP_NOSIZE keep.
WINDOWPOS proposed(HWND hwnd, HWND insertAfter, const RECT& old, int x, int y, int cx, int cy, UINT flags) {
    // Negative sizes become zero here, and again after WM_WINDOWPOSCHANGING, because its handler
    // may write new values into the structure.
    WINDOWPOS pos{hwnd, insertAfter, x, y, std::max(0, cx), std::max(0, cy), flags};
    if (flags & SWP_NOMOVE) {
        pos.x = old.left;
        pos.y = old.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = old.right - old.left;
        pos.cy = old.bottom - old.top;
    }
    return pos;
}

// A window going out of sight gives up the capture, the focus and the activation.
void leaveSight(Window* w) {
    wm::State& s = wm::state();
    Window* c = wm::find(s.capture);
    if (c && wm::isAncestorOrSelf(w, c)) ReleaseCapture();
    Window* f = wm::find(s.focus);
    // The focus passes to the parent, or to no window when a top-level window goes.
    if (f && wm::isAncestorOrSelf(w, f)) wm::setFocusTo(w->parent ? w->parent->handle : nullptr);
    if (!w->parent && s.active == w->handle) wm::activateNextAfter(w);
}

// What the change uncovered repaints, and so does the window itself where its class or the
// change asks for it. Contents are not moved: a moved window paints itself afresh.
void repaintAfter(Window* w, const Change& c, const RECT& oldScreen, bool wasVisible, UINT flags) {
    if (wasVisible && (c.moved || c.hidden || c.restacked)) {
        wm::exposeScreen(Region(oldScreen));
    } else if (wasVisible && c.sized) {
        Region uncovered(oldScreen);
        // Shrinking from 100 to 80 pixels wide exposes only the 20-pixel strip that was given up.
        uncovered.subtract(wm::windowRectOnScreen(w));
        wm::exposeScreen(uncovered);
    }
    if (!wm::visibleChain(w)) return;
    const UINT redraw = w->cls->style;
    // CS_HREDRAW and CS_VREDRAW ask for a full repaint when the width or the height changes.
    // Without them a pure resize repaints only the newly covered area and the frame.
    if (c.shown || c.moved || c.restacked || (flags & SWP_FRAMECHANGED) || ((redraw & CS_HREDRAW) && c.widthChanged) ||
        ((redraw & CS_VREDRAW) && c.heightChanged)) {
        wm::invalidateTree(w);
    } else if (c.sized) {
        Region grown(wm::windowRectOnScreen(w));
        grown.subtract(oldScreen);
        wm::exposeScreen(grown);
        w->frameDirty = true;
    }
}

}  // namespace

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = wm::find(hwnd);
    if (!w) return FALSE;
    // The old visibility and rectangles must be taken before anything changes, as the differences
    // below decide what is repainted and which messages go out.
    const bool wasVisible = wm::visibleChain(w);
    const RECT oldScreen = wm::windowRectOnScreen(w);
    const RECT old = w->rect;

    WINDOWPOS pos = proposed(hwnd, insertAfter, old, x, y, cx, cy, flags);
    wm::send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    // Any message handler can destroy the window, so the pointer is looked up again after each
    // send in this function.
    if (!(w = wm::find(hwnd))) return FALSE;

    w->rect = RECT{pos.x, pos.y, pos.x + std::max(0, pos.cx), pos.y + std::max(0, pos.cy)};
    Change c;
    c.moved = w->rect.left != old.left || w->rect.top != old.top;
    c.widthChanged = (w->rect.right - w->rect.left) != (old.right - old.left);
    c.heightChanged = (w->rect.bottom - w->rect.top) != (old.bottom - old.top);
    c.sized = c.widthChanged || c.heightChanged;
    c.restacked = !(flags & SWP_NOZORDER) && restack(w, insertAfter);
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    const bool nowVisible = wm::visibleChain(w);
    // Visibility counts the ancestors too: setting WS_VISIBLE on a child of a hidden parent is not
    // yet a showing.
    c.shown = nowVisible && !wasVisible;
    c.hidden = wasVisible && !nowVisible;

    if (c.hidden) {
        leaveSight(w);
        if (!(w = wm::find(hwnd))) return TRUE;
    }
    if (!(flags & SWP_NOREDRAW)) repaintAfter(w, c, oldScreen, wasVisible, flags);
    if (c.any()) {
        // The flags are rewritten to say what really changed, because DefWindowProcW derives
        // WM_MOVE and WM_SIZE from them. A window that was only shown carries both SWP_NOMOVE and
        // SWP_NOSIZE and gets neither message.
        pos.flags = flags | (c.moved ? 0 : SWP_NOMOVE) | (c.sized ? 0 : SWP_NOSIZE);
        wm::send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
        if (!(w = wm::find(hwnd))) return TRUE;
    }
    if (!w->parent && (c.shown || c.hidden)) wm::notifyForeground();
    if (!w->parent && nowVisible && !(flags & SWP_NOACTIVATE) && wm::activatable(w)) wm::activate(w, WA_ACTIVE);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL ShowWindow(HWND hwnd, int command) {
    Window* w = wm::find(hwnd);
    if (!w) return FALSE;
    // This is the window's own style bit, whatever its ancestors show, and it becomes the result:
    // the state before the call, not success.
    const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    if (command == SW_HIDE || command == SW_MINIMIZE) {
        if (!wasVisible) return FALSE;
        wm::send(hwnd, WM_SHOWWINDOW, FALSE, 0);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return wasVisible;
    }
    if (!wasVisible) wm::send(hwnd, WM_SHOWWINDOW, TRUE, 0);
    // An already visible window still goes through SetWindowPos, since the call may have to
    // activate it.
    UINT flags = SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
    if (command == SW_SHOWNA || command == SW_SHOWNOACTIVATE) flags |= SWP_NOACTIVATE;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags);
    return wasVisible;
}

}  // namespace ce
