// The seam between the window manager and other processes that run on the same device (the
// same object store). The host attaches a Peers; without one this process is the device's
// only program, as in every test that runs the device in-process.
//
// What the window manager makes of it:
// - FindWindowW looks at this process's windows first, then at the other process's published
//   top-level windows. A window found there gets a handle of its own kind (kPeerHandleBit
//   set), which only SetForegroundWindow understands; every other call fails on it, as on a
//   dead handle.
// - SetForegroundWindow on such a handle asks the other process to bring that window forward.
// - A process that may not run a program here (another one owns the device) cannot create
//   top-level windows: CreateWindowExW fails, and so do dialogs and message boxes.
// - When the thread has nothing left to take, it publishes its top-level windows and
//   carries out what other processes asked: the window comes forward on the device, and the
//   backend puts the host window in front.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/window.h"

namespace ce::wm {

// A top-level window as another process sees it; handle is its HWND's number there.
struct PeerWindow {
    std::uint64_t handle = 0;
    std::u16string className;
    std::u16string title;
    bool operator==(const PeerWindow&) const = default;
};

class Peers {
public:
    virtual ~Peers() = default;
    // Whether this process may create top-level windows: it owns the device, or becomes
    // its owner now because nobody else does any longer.
    virtual bool mayCreateTopLevel() = 0;
    // The top-level windows of the process that owns the device, topmost first; nothing
    // when this process owns it or the owner did not answer.
    virtual std::vector<PeerWindow> otherWindows() = 0;
    // Asks the owner to bring its window forward; false when it did not take the request.
    virtual bool bringForward(std::uint64_t handle) = 0;
    // The owning process, idle: its top-level windows as they stand, topmost first.
    virtual void publish(const std::vector<PeerWindow>& windows) = 0;
    // The owning process: the windows that others asked to bring forward since the last call.
    virtual std::vector<std::uint64_t> takeRequests() = 0;
};

// Attaches peers (which must outlive the next SetPeers), or detaches with nullptr.
void SetPeers(Peers* peers);

// Handles of windows in another process. Local handles are small multiples of four, so
// neither this bit nor bit 0 (SetForegroundWindow's mark) is ever set in one.
inline constexpr std::uintptr_t kPeerHandleBit = std::uintptr_t{1} << (sizeof(std::uintptr_t) * 8 - 2);

}  // namespace ce::wm
