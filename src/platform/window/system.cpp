// Attaching the window manager to a backend and a shell, presenting, the clock, and the few
// system services that belong with them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/window/state.h"

namespace ce {
namespace wm {

namespace {

void dropEverything() {
    State& s = state();
    // Destroying top-level windows takes their children and owned windows with them.
    while (!s.topLevel.empty()) {
        // DestroyWindow frees the Window, so its handle is copied out first. The list is read
        // afresh each round because a destroy handler may take further windows with it.
        const HWND h = s.topLevel.back()->handle;
        DestroyWindow(h);
        // DestroyWindow refuses a window already marked destroying, so without this branch the
        // loop would never end.
        if (find(h)) {  // already on its way out: free it directly
            s.windows.erase(reinterpret_cast<std::uintptr_t>(h));
            s.topLevel.pop_back();
        }
    }
    s.windows.clear();
    s.posted.clear();
    s.input.clear();
    s.raw.clear();
    s.timers.clear();
    s.quitPending = false;
    s.quitCode = 0;
    s.active = s.focus = s.capture = nullptr;
    s.closeBoxPressed = nullptr;
    s.lastClick = ClickMemory{};
    s.stylusDown = false;
    std::fill(s.keysDown.begin(), s.keysDown.end(), false);
    s.desktopDirty.clear();
}

}  // namespace

void Attach(backend::Backend& backend, Shell& shell) {
    State& s = state();
    if (s.backend) Detach();
    dropEverything();
    s.backend = &backend;
    s.shell = &shell;
    // This must follow dropEverything, which clears the same region; the whole 240 by 320 screen
    // starts out dirty.
    s.desktopDirty = Region(RECT{0, 0, 240, 320});
    s.screenDirty = true;
}

void Detach() {
    // Windows go while the backend and shell are still set, since their destroy handlers may call
    // into either.
    dropEverything();
    State& s = state();
    s.backend = nullptr;
    s.shell = nullptr;
}

backend::Backend& CurrentBackend() {
    State& s = state();
    if (!s.backend) {
        std::fprintf(stderr, "%s:%d: no device is running\n", __FILE__, __LINE__);
        std::abort();
    }
    return *s.backend;
}

Surface& Screen() { return state().screen; }

void MarkScreenDirty() { state().screenDirty = true; }

void PresentIfDirty() {
    State& s = state();
    if (!s.shell) return;
    // The shell paints before the flag is tested, so a mark made while it paints still goes out in
    // this call.
    s.shell->paint(s.screen);
    if (!s.screenDirty) return;
    // Clearing the flag before presenting keeps a mark made during present for the next call.
    s.screenDirty = false;
    s.shell->present(s.screen);
}

void Expose(const RECT& area) { exposeScreen(Region(area)); }

void SendToTopLevel(UINT message, WPARAM wParam, LPARAM lParam) {
    for (HWND h : handlesOf(state().topLevel)) send(h, message, wParam, lParam);
}

BOOL CloseTopLevel() {
    BOOL any = FALSE;
    for (Window* t : state().topLevel) {
        if (t->owner || t->destroying) continue;
        // Posting rather than sending keeps window procedures from changing the list during the
        // loop. TRUE means that a window was asked to close, not that it has closed.
        PostMessageW(t->handle, WM_CLOSE, 0, 0);
        any = TRUE;
    }
    return any;
}

std::u16string ForegroundCaption() {
    Window* w = find(state().active);
    while (w && w->text.empty() && w->owner) w = w->owner;
    return w ? w->text : std::u16string{};
}

}  // namespace wm

void Sleep(DWORD ms) {
    wm::PresentIfDirty();
    if (wm::state().backend) wm::state().backend->sleep(ms);
}

BOOL MessageBeep(UINT) { return TRUE; }

DWORD GetModuleFileNameW(HINSTANCE, WCHAR* buffer, DWORD capacity) {
    static constexpr std::u16string_view kPath = u"\\Windows\\Odovo.exe";
    if (!buffer || capacity == 0) return 0;
    // One place is kept for the terminator: the path has 18 characters, so a capacity of 10 copies
    // 9 of them and returns 9.
    const DWORD n = std::min<DWORD>(static_cast<DWORD>(kPath.size()), capacity - 1);
    kPath.copy(buffer, n);
    buffer[n] = 0;
    return n;
}

}  // namespace ce
