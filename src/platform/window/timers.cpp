// Timers: each fires as WM_TIMER through the queue when nothing else is waiting; setting a
// running timer again restarts its interval.
#include <algorithm>

#include "platform/window/state.h"

namespace ce {
namespace wm {

void removeTimersOf(HWND hwnd) {
    auto& timers = state().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                 timers.end());
}

}  // namespace wm

namespace {
constexpr UINT kMinimumElapse = 10;  // as the device: shorter intervals would spin the loop
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    wm::State& s = wm::state();
    if (hwnd && !wm::find(hwnd)) return 0;
    const UINT elapse = std::max(elapseMs, kMinimumElapse);
    auto it = std::find_if(s.timers.begin(), s.timers.end(),
                           [&](const wm::Timer& t) { return t.hwnd == hwnd && t.id == id && (hwnd || id != 0); });
    if (it == s.timers.end()) {
        if (!hwnd) {
            while (std::any_of(s.timers.begin(), s.timers.end(),
                               [&](const wm::Timer& t) { return !t.hwnd && t.id == s.nextThreadTimer; }))
                ++s.nextThreadTimer;
            id = s.nextThreadTimer++;
        }
        s.timers.push_back(wm::Timer{hwnd, id, elapse, proc, 0});
        it = s.timers.end() - 1;
    }
    it->elapse = elapse;
    it->proc = proc;
    it->due = wm::now() + elapse;
    return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto& timers = wm::state().timers;
    const auto it = std::find_if(timers.begin(), timers.end(), [&](const wm::Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end()) return FALSE;
    timers.erase(it);
    return TRUE;
}

}  // namespace ce
