// The thread's message queue: posting and sending, taking messages in the device's order,
// translating keys into characters, and dispatching.
//
// Order of taking: posted messages, then input (host events are hit-tested and addressed
// only when their turn comes, so a tap lands on whatever window is there by then), then
// WM_QUIT, then WM_PAINT (after the system has drawn the desktop and frames), then WM_TIMER.
#include <cstdlib>
#include <cstdio>

#include "platform/window/state.h"

namespace ce {
namespace wm {

namespace {

// A range of 0 to 0 means no filter; otherwise both ends are included.
bool inRange(UINT message, UINT min, UINT max) { return (min == 0 && max == 0) || (message >= min && message <= max); }

// A filter window also accepts messages for its descendants. With a filter set, a message whose
// window can no longer be found does not match.
bool matches(const MSG& m, HWND filter, UINT min, UINT max) {
    if (!inRange(m.message, min, max)) return false;
    if (!filter) return true;
    Window* f = find(filter);
    Window* t = find(m.hwnd);
    return f && t && isAncestorOrSelf(f, t);
}

template <typename Queue>
bool takeFrom(Queue& queue, MSG* out, HWND filter, UINT min, UINT max, bool remove) {
    // Takes the first match and leaves the skipped messages in their order. The iterator is
    // invalid after the erase, which is why the function returns at once.
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!matches(*it, filter, min, max)) continue;
        *out = *it;
        if (remove) queue.erase(it);
        return true;
    }
    return false;
}

void paintSystemParts() {
    paintDesktop();
    // A hidden window keeps its frameDirty flag, so its frame is drawn once it is visible.
    for (auto& [key, w] : state().windows)
        if (w->frameDirty && visibleChain(w.get())) paintFrame(w.get());
}

// Parents before children, topmost first: the order in which paints are handed out.
Window* findPaint(const std::vector<Window*>& windows, HWND filter, UINT min, UINT max) {
    for (Window* w : windows) {
        // Skipping a hidden window skips its whole subtree. A visible window that does not match
        // is still searched, because one of its children may.
        if (!(w->style & WS_VISIBLE)) continue;
        if (!w->update.empty() && matches(makeMessage(w->handle, WM_PAINT, 0, 0), filter, min, max)) return w;
        if (Window* c = findPaint(w->children, filter, min, max)) return c;
    }
    return nullptr;
}

void serviceShell() {
    State& s = state();
    if (s.shell && s.backend && s.shell->nextWakeMs() <= now()) s.shell->wake();
}

bool takeMessage(MSG* out, HWND filter, UINT min, UINT max, bool remove) {
    State& s = state();
    serviceShell();
    // Host events are translated one at a time, and only when neither queue has a match. After
    // each one both queues are searched again, since translating may have added to them.
    for (;;) {
        if (takeFrom(s.posted, out, filter, min, max, remove)) return true;
        if (takeFrom(s.input, out, filter, min, max, remove)) return true;
        if (s.raw.empty()) break;
        const backend::Event event = s.raw.front();
        s.raw.pop_front();
        // The shell sees each event first; one that it takes never reaches the windows.
        if (!(s.shell && s.shell->takeEvent(event))) translateRaw(event);
    }
    // Quitting is a flag, not a queued message, so it waits until posted messages and input are
    // used up. A window filter holds it back, and a peek without removal leaves it pending.
    if (s.quitPending && !filter && inRange(WM_QUIT, min, max)) {
        *out = makeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0);
        if (remove) s.quitPending = false;
        return true;
    }
    paintSystemParts();
    // The message is made up from the pending update region, and remove plays no part. It comes
    // again on later calls until the region is emptied, as BeginPaint does.
    if (Window* w = findPaint(s.topLevel, filter, min, max)) {
        *out = makeMessage(w->handle, WM_PAINT, 0, 0);
        return true;
    }
    const std::uint64_t t = now();
    Timer* due = nullptr;
    for (Timer& timer : s.timers) {
        if (timer.due > t || !matches(makeMessage(timer.hwnd, WM_TIMER, 0, 0), filter, min, max)) continue;
        if (timer.hwnd == nullptr && filter) continue;
        // The timer that has been due longest wins; on a tie the earlier one in the list stays.
        if (!due || timer.due < due->due) due = &timer;
    }
    if (due) {
        *out = makeMessage(due->hwnd, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc));
        // The next due time counts from now, not from the missed time, so a late timer does not
        // catch up. With an interval of 100, a timer due at 1000 but taken at 1350 is next due at
        // 1450 and gives one message, not four.
        if (remove) due->due = t + due->elapse;
        return true;
    }
    return false;
}

void waitForInput() {
    State& s = state();
    // What has been drawn so far must be shown before the thread blocks.
    PresentIfDirty();
    if (!s.backend) {
        std::fprintf(stderr, "%s:%d: the thread would wait forever: no device is running\n", __FILE__, __LINE__);
        std::abort();
    }
    const std::uint64_t next = NextWakeMs();
    const std::uint64_t t = now();
    // Turns an absolute time into a wait: due at 1500 with the clock at 1200 gives 300, and a time
    // already past gives 0. kNever is passed on unchanged, since subtracting from it would make it
    // an ordinary timeout.
    const std::uint64_t timeout = next == kNever ? kNever : (next > t ? next - t : 0);
    if (auto event = s.backend->waitEvent(timeout)) s.raw.push_back(*event);
}

}  // namespace

MSG makeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    // The clock has 64 bits and the message field 32, so the milliseconds wrap after about 49.7
    // days.
    m.time = static_cast<DWORD>(now());
    m.pt = state().stylus;
    return m;
}

void postInput(const MSG& msg) { state().input.push_back(msg); }

// Drops only messages addressed to exactly this window, not to its children. Raw host events have
// no window yet and stay.
void removeWindowFromQueue(HWND hwnd) {
    auto drop = [hwnd](std::deque<MSG>& q) {
        for (auto it = q.begin(); it != q.end();) it = (it->hwnd == hwnd) ? q.erase(it) : it + 1;
    };
    drop(state().posted);
    drop(state().input);
}

void notifyForeground() {
    if (state().shell) state().shell->foregroundChanged();
}

void FeedEvent(const backend::Event& event) { state().raw.push_back(event); }

std::uint64_t NextWakeMs() {
    State& s = state();
    // kNever is the largest value, so any real due time replaces it in the minimum.
    std::uint64_t next = s.shell ? s.shell->nextWakeMs() : kNever;
    for (const Timer& t : s.timers) next = std::min(next, t.due);
    return next;
}

}  // namespace wm

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    // A dead filter window gives -1, which is not FALSE; a loop that tests only for non-zero would
    // go on.
    if (!msg || (hwnd && !wm::find(hwnd))) return -1;
    for (;;) {
        if (wm::takeMessage(msg, hwnd, filterMin, filterMax, true)) {
            return msg->message == WM_QUIT ? FALSE : TRUE;
        }
        if (!wm::servicePeers()) wm::waitForInput();
    }
}

// Tries up to three times: on what is queued, after serving the peers, and after polling the
// backend for one event with a timeout of zero. It therefore never waits for input.
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg) return FALSE;
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    if (wm::takeMessage(msg, hwnd, filterMin, filterMax, remove)) return TRUE;
    if (wm::servicePeers() && wm::takeMessage(msg, hwnd, filterMin, filterMax, remove)) return TRUE;
    wm::PresentIfDirty();
    wm::State& s = wm::state();
    if (!s.backend) return FALSE;
    auto event = s.backend->waitEvent(0);
    if (!event) return FALSE;
    s.raw.push_back(*event);
    return wm::takeMessage(msg, hwnd, filterMin, filterMax, remove) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN) return FALSE;
    const UINT vk = static_cast<UINT>(msg->wParam);
    // Bits 16 to 23 of lParam carry the scan code, where the panel's keys have their mark.
    const bool panel = ((msg->lParam >> 16) & 0xFF) == wm::kPanelScanCode;
    char16_t c = 0;
    switch (vk) {
        case VK_BACK: c = 8; break;
        case VK_TAB: c = 9; break;
        case VK_RETURN:
        case VK_ACTION: c = 13; break;
        case VK_ESCAPE:
        case VK_ESCAPE_BUTTON: c = 27; break;
        default:
            // Host letters and digits come as text; only the panel's key-downs make characters.
            if (panel && vk >= 'A' && vk <= 'Z') c = static_cast<char16_t>(vk - 'A' + 'a');
            // Digits and the space have key codes equal to their characters, while letters are
            // turned to lower case: 65 becomes 97.
            if (panel && ((vk >= '0' && vk <= '9') || vk == VK_SPACE)) c = static_cast<char16_t>(vk);
    }
    if (!c) return FALSE;
    // The character comes next, before anything else queued, as the key's own consequence.
    wm::state().posted.push_front(wm::makeMessage(msg->hwnd, WM_CHAR, c, msg->lParam));
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        // The procedure is called only if a timer with the same window, id and procedure still
        // exists, so a message left over from a removed timer does not call it.
        for (const wm::Timer& t : wm::state().timers) {
            if (t.hwnd == msg->hwnd && t.id == msg->wParam && reinterpret_cast<LPARAM>(t.proc) == msg->lParam) {
                t.proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(wm::now()));
                // Returns without touching the list again, as the procedure may have added or
                // removed timers.
                return 0;
            }
        }
    }
    if (!msg->hwnd) return 0;
    return wm::send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return wm::send(hwnd, message, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window is accepted: the message is queued for the thread, and DispatchMessageW later
    // ignores it.
    if (hwnd && !wm::find(hwnd)) return FALSE;
    wm::state().posted.push_back(wm::makeMessage(hwnd, message, wParam, lParam));
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    // A second call before the quit is taken only replaces the exit code.
    wm::state().quitPending = true;
    wm::state().quitCode = exitCode;
}

}  // namespace ce
