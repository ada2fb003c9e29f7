// The seam between the window manager and the device around it. The device (navigation bar,
// input panel, host strip) implements Shell and attaches it with a backend; the window
// manager asks it about the screen areas it owns and hands it the host events first.
#pragma once

#include <cstdint>
#include <string>

#include "platform/backend/backend.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/window/window.h"

namespace ce::wm {

inline constexpr std::uint64_t kNever = ~std::uint64_t{0};

class Shell {
public:
    virtual ~Shell() = default;
    // A host event, before the window manager looks at it. True when the shell took it
    // (a tap on the strip or the input panel, the panel key, Close).
    virtual bool takeEvent(const backend::Event& event) = 0;
    // The part of the screen that the program's windows may use.
    virtual RECT visibleDesktop() const = 0;
    // Screen areas drawn by the shell, which no window ever paints over.
    virtual Region reserved() const = 0;
    // Draws whatever of the shell's own areas is stale, before a present.
    virtual void paint(Surface& screen) = 0;
    // Absolute time (backend clock) of the shell's next wake-up, or kNever.
    virtual std::uint64_t nextWakeMs() const = 0;
    virtual void wake() = 0;
    // The foreground window or its caption changed.
    virtual void foregroundChanged() = 0;
    // Shows the screen on the backend.
    virtual void present(const Surface& screen) = 0;
};

// Starts the window manager on backend with shell; both must outlive Detach(). Any earlier
// state (windows, classes of earlier runs stay registered, messages, timers) is dropped.
void Attach(backend::Backend& backend, Shell& shell);
// Destroys every window and drops messages and timers.
void Detach();
backend::Backend& CurrentBackend();
Surface& Screen();

// Drawing went to the screen outside of a window's context; present it at the next idle.
void MarkScreenDirty();
// Paints the shell and presents the screen when anything changed since the last present.
void PresentIfDirty();
// The shell no longer covers area (screen coordinates): what lies beneath is repainted.
void Expose(const RECT& area);

// Input that the shell passes on, in screen coordinates; queued as input messages.
void DeliverStylus(backend::EventKind kind, int x, int y);
// fromPanel marks the input panel's keys, whose key-downs TranslateMessage makes characters.
void DeliverKey(UINT virtualKey, bool down, bool repeat, bool fromPanel);
void DeliverText(const std::u16string& text);

// Queues a host event as though the backend had reported it.
void FeedEvent(const backend::Event& event);
// The earliest time a timer or the shell needs the loop, or kNever.
std::uint64_t NextWakeMs();

// Sends message to every top-level window, topmost first.
void SendToTopLevel(UINT message, WPARAM wParam, LPARAM lParam);
// Posts WM_CLOSE to every top-level window without an owner; FALSE when there was none.
BOOL CloseTopLevel();
// The caption the navigation bar shows: the foreground window's, or its owner's when empty.
std::u16string ForegroundCaption();

}  // namespace ce::wm
