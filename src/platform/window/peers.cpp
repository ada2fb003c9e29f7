// The window manager's side of other processes on the device: finding their windows,
// asking them to come forward, and answering such requests (see peers.h).
#include <string_view>

#include "platform/window/class_lookup.h"
#include "platform/window/state.h"

namespace ce {
namespace wm {

namespace {

std::uintptr_t numberOf(HWND hwnd) { return reinterpret_cast<std::uintptr_t>(hwnd); }

std::vector<PeerWindow> ownTopLevelWindows() {
    std::vector<PeerWindow> windows;
    for (const Window* t : state().topLevel) {
        if (t->destroying) continue;
        windows.push_back(PeerWindow{numberOf(t->handle), t->cls->name, t->text});
    }
    return windows;
}

}  // namespace

bool mayCreateTopLevel() {
    Peers* peers = state().peers;
    return peers == nullptr || peers->mayCreateTopLevel();
}

HWND findPeerWindow(const WCHAR* className, const WCHAR* windowName) {
    Peers* peers = state().peers;
    // An atom names a class of this process only.
    if (peers == nullptr || (className != nullptr && isAtom(className))) return nullptr;
    for (const PeerWindow& w : peers->otherWindows()) {
        if (className != nullptr && !sameClassName(w.className, className)) continue;
        if (windowName != nullptr && w.title != windowName) continue;
        // A number that does not fit beside the mark cannot be told from ours: not offered.
        if ((w.handle & (kPeerHandleBit | 1)) != 0 || w.handle == 0) continue;
        return reinterpret_cast<HWND>(kPeerHandleBit | static_cast<std::uintptr_t>(w.handle));
    }
    return nullptr;
}

bool isPeerHandle(HWND hwnd) { return (numberOf(hwnd) & kPeerHandleBit) != 0; }

bool bringPeerForward(HWND hwnd) {
    Peers* peers = state().peers;
    return peers != nullptr && peers->bringForward(numberOf(hwnd) & ~kPeerHandleBit);
}

bool servicePeers() {
    State& s = state();
    if (s.peers == nullptr) return false;
    s.peers->publish(ownTopLevelWindows());
    bool carriedOut = false;
    for (const std::uint64_t number : s.peers->takeRequests()) {
        const HWND hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(number));
        Window* w = find(hwnd);
        if (w == nullptr || !isTopLevel(w)) continue;
        SetForegroundWindow(hwnd);
        if (s.backend != nullptr) s.backend->raise();
        carriedOut = true;
    }
    return carriedOut;
}

void SetPeers(Peers* peers) { state().peers = peers; }

}  // namespace wm
}  // namespace ce
