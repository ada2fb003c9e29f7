// The window manager's internal state: classes, windows, the queue, timers and the screen.
// Only the window folder includes this header.
//
// Coordinates: a top-level window's rect is in screen coordinates, a child's in its parent's
// client coordinates. Update regions are in the window's client coordinates.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/window/peers.h"
#include "platform/window/shell.h"
#include "platform/window/window.h"

namespace ce::wm {

struct WindowClass {
    std::u16string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    ATOM atom = 0;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    Window* parent = nullptr;  // child windows only
    Window* owner = nullptr;   // top-level windows only
    std::vector<Window*> children;  // top of the z-order first
    RECT rect;  // whole window: screen (top-level) or parent-client (child) coordinates
    std::u16string text;
    UINT_PTR id = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::vector<unsigned char> extra;
    Region update;  // client coordinates
    bool erase = false;
    bool frameDirty = false;
    bool destroying = false;
    bool destroySent = false;
    HWND lastActivePopup = nullptr;  // top-level owners: the owned window last active
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    std::uint64_t due = 0;
};

struct ClickMemory {
    HWND hwnd = nullptr;
    std::uint64_t time = 0;
    POINT pt;
    bool valid = false;
};

struct State {
    backend::Backend* backend = nullptr;
    Shell* shell = nullptr;
    Peers* peers = nullptr;
    Surface screen{240, 320};
    bool screenDirty = true;
    Region desktopDirty;  // screen coordinates

    std::vector<std::shared_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
    std::unordered_map<std::uintptr_t, std::unique_ptr<Window>> windows;
    std::uintptr_t nextSerial = 1;
    std::vector<Window*> topLevel;  // top of the z-order first

    HWND active = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;

    std::deque<MSG> posted;
    std::deque<MSG> input;             // input messages, translated and addressed
    std::deque<backend::Event> raw;    // host events still to be translated, in order
    bool quitPending = false;
    int quitCode = 0;

    std::vector<Timer> timers;
    UINT_PTR nextThreadTimer = 1;

    ClickMemory lastClick;
    bool stylusDown = false;
    POINT stylus;
    HWND closeBoxPressed = nullptr;
    std::vector<bool> keysDown = std::vector<bool>(256, false);
};

State& state();
Window* find(HWND hwnd);
HWND handleOf(const Window* w);
std::uint64_t now();

// Tree helpers.
Window* topLevelOf(Window* w);
bool isTopLevel(const Window* w);
bool isAncestorOrSelf(const Window* ancestor, const Window* w);
bool visibleChain(const Window* w);  // it and every ancestor has WS_VISIBLE
bool enabledChain(const Window* w);  // it and every ancestor is enabled
template <typename F>
void forEachInTree(Window* w, F&& f) {
    f(w);
    for (Window* c : std::vector<Window*>(w->children)) forEachInTree(c, f);
}
std::vector<HWND> handlesOf(const std::vector<Window*>& windows);

// Geometry (geometry.cpp).
struct Frame {
    int left = 0, top = 0, right = 0, bottom = 0;  // insets of the client area
    int caption = 0;                               // caption height, inside top
    int border = 0;                                // width of the outer border
};
Frame frameOf(DWORD style, DWORD exStyle);
POINT clientOriginOnScreen(const Window* w);
RECT windowRectOnScreen(const Window* w);
RECT clientRectOnScreen(const Window* w);
SIZE clientSize(const Window* w);
RECT closeBoxOnScreen(const Window* w);  // empty without WS_SYSMENU and caption

// Regions (painting.cpp), screen coordinates.
Region visibleWindowRegion(const Window* w);  // the window's visible pixels, frame included
Region visibleClientRegion(const Window* w);  // the client part of that
void invalidateTree(Window* w);               // the window and its descendants, all of it
void exposeScreen(const Region& area);        // repaint what shows in area
void paintFrame(Window* w);                   // non-client drawing, now
void paintDesktop();                          // the uncovered desktop, now

// Paint recording (paint_recording.cpp). A context handed out for w (null: the screen)
// records a block opened by "KIND "CLASS" [rect=update]" when w is being recorded; releasing
// it hands the block on.
void recordHandOut(HDC dc, const Window* w, const char* kind, const RECT* update);
void recordRelease(HDC dc);

// Activation and focus (activation.cpp).
void activate(Window* w, WORD how);
void activateNextAfter(Window* leaving);
void setFocusTo(HWND hwnd);
void bringToTop(Window* w);
bool activatable(const Window* w);

// Queue (queue.cpp).
// A message stamped with the time and the stylus position of now, as every queue hands it out.
MSG makeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void postInput(const MSG& msg);
void removeTimersOf(HWND hwnd);
void removeWindowFromQueue(HWND hwnd);
void notifyForeground();

// Other processes on the device (peers.cpp).
bool mayCreateTopLevel();
HWND findPeerWindow(const WCHAR* className, const WCHAR* windowName);
bool isPeerHandle(HWND hwnd);
bool bringPeerForward(HWND hwnd);
// The thread is idle: publishes its windows and carries out the peers' requests. True when
// it carried one out, so that there may be something to take again before waiting.
bool servicePeers();

// Input translation (input.cpp).
void translateRaw(const backend::Event& event);
// The scan-code byte that marks the input panel's key-downs for TranslateMessage.
inline constexpr LPARAM kPanelScanCode = 0xFE;

// The window procedure call, safe for dead handles.
LRESULT send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace ce::wm
