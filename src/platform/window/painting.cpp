// Painting: the visible parts of windows, update regions, exposing what a change uncovers,
// the paint protocol and window drawing contexts, the frames drawn by the system, and the
// bare desktop.
//
// Every window clips its children and the windows above it, so each pixel of the screen
// belongs to exactly one window (or to the desktop, or to the shell): whatever a window draws
// can never spoil another's pixels, and repainting is always the owner's job.
#include <set>

#include "platform/gdi/surface_dc.h"
#include "platform/gdi/tahoma.h"
#include "platform/window/state.h"

namespace ce {
namespace wm {

namespace {

constexpr RECT kScreenRect{0, 0, 240, 320};

// Holds the contexts that handOut gave out and nobody has released yet. EndPaint and ReleaseDC
// first erase a handle from this set and release it only if it was there, so a second release of
// the same handle does nothing.
std::set<HDC>& liveDCs() {
    static std::set<HDC> dcs;
    return dcs;
}

Region reservedArea() {
    State& s = state();
    return s.shell ? s.shell->reserved() : Region{};
}

RECT clientBounds(const Window* w) {
    const SIZE s = clientSize(w);
    return RECT{0, 0, s.cx, s.cy};
}

bool hasFrame(const Window* w) {
    const Frame f = frameOf(w->style, w->exStyle);
    return f.left || f.top || f.right || f.bottom;
}

// w is null for the screen's context; kind and update open its block in a paint recording.
HDC handOut(const Window* w, POINT origin, const Region& clip, const char* kind, const RECT* update = nullptr) {
    // The clip is in screen coordinates, while the holder draws relative to origin. A failed
    // creation is not entered in the set.
    HDC dc = CreateSurfaceDC(state().screen, origin, clip);
    if (dc) liveDCs().insert(dc);
    // Nothing here sees what the holder draws, so the screen counts as changed as soon as a
    // context is handed out.
    state().screenDirty = true;
    recordHandOut(dc, w, kind, update);
    return dc;
}

void release(HDC dc) {
    // The recording is closed first, while the context still exists.
    recordRelease(dc);
    ReleaseSurfaceDC(dc);
}

void eraseWith(HWND hwnd, HDC dc) { send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0); }

}  // namespace

// Starts from the whole window rectangle and cuts away what lies outside the screen or the
// ancestors' client areas, then what covers it. The result is in screen coordinates and is empty
// when the window or an ancestor is hidden.
Region visibleWindowRegion(const Window* w) {
    if (!visibleChain(w)) return Region{};
    Region r(windowRectOnScreen(w));
    r.intersect(kScreenRect);
    for (const Window* a = w->parent; a; a = a->parent) r.intersect(clientRectOnScreen(a));
    // Climbs from the window to its top-level ancestor. At each level the siblings listed before
    // cur are above it and are cut out; the walk stops at cur because the later ones lie beneath.
    // Windows above an ancestor therefore cover its descendants too.
    for (const Window* cur = w; cur && !r.empty(); cur = cur->parent) {
        const auto& siblings = cur->parent ? cur->parent->children : state().topLevel;
        for (const Window* sib : siblings) {
            if (sib == cur) break;
            if (sib->style & WS_VISIBLE) r.subtract(windowRectOnScreen(sib));
        }
    }
    r.subtract(reservedArea());
    return r;
}

Region visibleClientRegion(const Window* w) {
    Region r = visibleWindowRegion(w);
    if (r.empty()) return r;
    r.intersect(clientRectOnScreen(w));
    // Siblings and ancestors are already accounted for, so only the window's own visible children
    // remain to be cut out.
    for (const Window* c : w->children)
        if (c->style & WS_VISIBLE) r.subtract(windowRectOnScreen(c));
    return r;
}

void invalidateTree(Window* w) {
    forEachInTree(w, [](Window* x) {
        // Replaces the old update region rather than adding to it, since the whole client area
        // includes it. Hidden windows are marked as well.
        x->update = Region(clientBounds(x));
        x->erase = true;
        x->frameDirty = hasFrame(x);
    });
}

// Takes screen coordinates and only marks what needs repainting; the drawing happens later,
// through the paint functions. A window is marked only where area meets its visible pixels.
void exposeScreen(const Region& area) {
    if (area.empty()) return;
    State& s = state();
    for (auto& [key, owned] : s.windows) {
        Window* w = owned.get();
        if (!visibleChain(w)) continue;
        Region client = visibleClientRegion(w);
        client.intersect(area);
        if (!client.empty()) {
            const POINT o = clientOriginOnScreen(w);
            // Update regions are kept in client coordinates. With the client origin at (10, 40),
            // the screen rectangle (10, 40, 60, 90) is stored as (0, 0, 50, 50).
            client.offset(-o.x, -o.y);
            w->update.add(client);
            w->erase = true;
        }
        if (hasFrame(w)) {
            Region frame = visibleWindowRegion(w);
            frame.subtract(clientRectOnScreen(w));
            frame.intersect(area);
            // The frame has a flag and no region of its own, so touching one visible pixel of it
            // causes the whole visible frame to be redrawn.
            if (!frame.empty()) w->frameDirty = true;
        }
    }
    Region desktop = area;
    desktop.intersect(kScreenRect);
    for (const Window* t : s.topLevel)
        if (t->style & WS_VISIBLE) desktop.subtract(windowRectOnScreen(t));
    desktop.subtract(reservedArea());
    s.desktopDirty.add(desktop);
}

void paintDesktop() {
    State& s = state();
    // A window shown and painted since the desktop was exposed covers part of it now.
    for (const Window* t : s.topLevel)
        if (t->style & WS_VISIBLE) s.desktopDirty.subtract(windowRectOnScreen(t));
    if (s.desktopDirty.empty()) return;
    // This context is created and released right here, so it bypasses handOut and never enters the
    // live set.
    HDC dc = CreateSurfaceDC(s.screen, POINT{0, 0}, s.desktopDirty);
    FillRect(dc, &kScreenRect, GetSysColorBrush(COLOR_BACKGROUND));
    ReleaseSurfaceDC(dc);
    s.desktopDirty.clear();
    s.screenDirty = true;
}

void paintFrame(Window* w) {
    // The flag is cleared even if nothing of the frame shows; exposeScreen sets it again when a
    // covered part comes into view.
    w->frameDirty = false;
    Region clip = visibleWindowRegion(w);
    // With the client area cut out of the clip, the drawing below cannot touch the window's
    // contents.
    clip.subtract(clientRectOnScreen(w));
    if (clip.empty()) return;
    const RECT wr = windowRectOnScreen(w);
    const int width = wr.right - wr.left;
    const int height = wr.bottom - wr.top;
    const Frame f = frameOf(w->style, w->exStyle);
    // The origin is the window's corner, so all frame drawing below starts at (0, 0).
    HDC dc = CreateSurfaceDC(state().screen, POINT{wr.left, wr.top}, clip);
    state().screenDirty = true;

    RECT r{0, 0, width, height};
    if (f.border) {
        FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    if (f.caption) {
        // The colour follows the top-level window, so a child with a caption looks active while
        // its top-level ancestor is.
        const bool active = topLevelOf(w)->handle == state().active;
        RECT bar{r.left, r.top, r.right, r.top + f.caption};
        FillRect(dc, &bar, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        HFONT font = captionFont();
        HFONT oldFont = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
        // The close box is a square as wide as the caption is high, and the text stops before it.
        // With a caption of 20 and a bar ending at 239, the text ends at 219.
        RECT text{bar.left + 4, bar.top, bar.right - ((w->style & WS_SYSMENU) ? f.caption : 0), bar.bottom};
        DrawTextW(dc, w->text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        if (w->style & WS_SYSMENU) {
            // The close box: a white cross in a square at the caption's right end.
            const int s = f.caption;
            const int x0 = bar.right - s;
            HPEN pen = CreatePen(PS_SOLID, 2, GetSysColor(COLOR_CAPTIONTEXT));
            HPEN oldPen = SelectObject(dc, pen);
            // For a caption of 20, measured from the box's corner, one stroke goes from (6, 6) to
            // (15, 15) and the other from (14, 6) to (5, 15).
            const POINT a[2] = {{x0 + 6, bar.top + 6}, {x0 + s - 5, bar.top + s - 5}};
            const POINT b[2] = {{x0 + s - 6, bar.top + 6}, {x0 + 5, bar.top + s - 5}};
            Polyline(dc, a, 2);
            Polyline(dc, b, 2);
            // A pen must not be deleted while it is selected into a context, so the old one goes
            // back first.
            SelectObject(dc, oldPen);
            DeleteObject(pen);
        }
        SelectObject(dc, oldFont);
        DeleteObject(font);
        // The edge below is drawn around what remains under the caption.
        r.top += f.caption;
    }
    if (w->exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) {
        // A sunken edge: shadow along the top and left, highlight along the bottom and right.
        HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        HPEN old = SelectObject(dc, shadow);
        // Polyline leaves out its final point, hence the ends one pixel beyond the edge. For r =
        // (0, 0, 10, 10) the shadow's last pixel is (9, 0). The highlight is drawn afterwards and
        // wins the two corners they share.
        const POINT tl[3] = {{r.left, r.bottom - 1}, {r.left, r.top}, {r.right, r.top}};
        Polyline(dc, tl, 3);
        SelectObject(dc, light);
        const POINT br[3] = {{r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top - 1}};
        Polyline(dc, br, 3);
        if (w->exStyle & WS_EX_CLIENTEDGE) {
            HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
            SelectObject(dc, dark);
            const POINT in[3] = {{r.left + 1, r.bottom - 2}, {r.left + 1, r.top + 1}, {r.right - 1, r.top + 1}};
            Polyline(dc, in, 3);
            SelectObject(dc, old);
            DeleteObject(dark);
        }
        SelectObject(dc, old);
        DeleteObject(shadow);
        DeleteObject(light);
    }
    ReleaseSurfaceDC(dc);
}

}  // namespace wm

using wm::Window;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!hwnd) {
        // Every window is invalidated in full, whatever rect says, and the desktop is marked along
        // with them.
        for (auto& [key, w] : wm::state().windows) InvalidateRect(w->handle, nullptr, erase);
        wm::state().desktopDirty.add(wm::kScreenRect);
        return TRUE;
    }
    Window* w = wm::find(hwnd);
    if (!w) return FALSE;
    Region r(rect ? *rect : wm::clientBounds(w));
    r.intersect(wm::clientBounds(w));
    w->update.add(r);
    // The flag is only ever set here: a call without erase does not cancel an erase requested
    // earlier.
    if (erase) w->erase = true;
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
    Window* w = wm::find(hwnd);
    if (!w) return FALSE;
    // Works on a copy, so the update region stays pending and WM_PAINT still follows.
    Region r = w->update;
    r.intersect(wm::clientBounds(w));
    if (rect) *rect = r.bounds();
    if (r.empty()) return FALSE;
    if (erase && w->erase) {
        // Cleared before the message is sent, so that a BeginPaint that follows does not erase a
        // second time.
        w->erase = false;
        const POINT o = wm::clientOriginOnScreen(w);
        Region clip = r;
        clip.offset(o.x, o.y);
        clip.intersect(wm::visibleClientRegion(w));
        const RECT bounds = r.bounds();
        HDC dc = wm::handOut(w, o, clip, "erase", &bounds);
        wm::eraseWith(hwnd, dc);
        ReleaseDC(hwnd, dc);
    }
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    Window* w = wm::find(hwnd);
    if (!w || !paint) return nullptr;
    Region update = w->update;
    update.intersect(wm::clientBounds(w));
    const bool erase = w->erase;
    // The region is emptied before any drawing, so whatever is invalidated during the painting
    // stays pending for the next WM_PAINT.
    w->update.clear();
    w->erase = false;

    const POINT o = wm::clientOriginOnScreen(w);
    Region clip = update;
    // The clip moves to screen coordinates, while update itself stays in client coordinates for
    // rcPaint.
    clip.offset(o.x, o.y);
    clip.intersect(wm::visibleClientRegion(w));
    const RECT bounds = update.bounds();
    HDC dc = wm::handOut(w, o, clip, "paint", &bounds);
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = bounds;
    if (erase) {
        const LRESULT erased = wm::send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        // A zero answer means that the window did not erase its background, and fErase leaves that
        // to the caller.
        paint->fErase = erased ? FALSE : TRUE;
    }
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (!paint || !paint->hdc) return FALSE;
    // The result is TRUE even if the context was already released; only the release itself depends
    // on the set.
    if (wm::liveDCs().erase(paint->hdc)) wm::release(paint->hdc);
    return TRUE;
}

// Paints at once, without going through the queue: first the frame, then a WM_PAINT sent directly
// if anything is pending. A hidden window keeps its marks.
BOOL UpdateWindow(HWND hwnd) {
    Window* w = wm::find(hwnd);
    if (!w) return FALSE;
    if (!wm::visibleChain(w)) return TRUE;
    if (w->frameDirty) wm::paintFrame(w);
    if (!w->update.empty()) wm::send(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    if (!hwnd) return wm::handOut(nullptr, POINT{0, 0}, Region(wm::kScreenRect), "getdc");
    Window* w = wm::find(hwnd);
    if (!w) return nullptr;
    return wm::handOut(w, wm::clientOriginOnScreen(w), wm::visibleClientRegion(w), "getdc");
}

int ReleaseDC(HWND, HDC hdc) {
    if (!hdc || !wm::liveDCs().erase(hdc)) return 0;
    wm::release(hdc);
    return 1;
}

}  // namespace ce
