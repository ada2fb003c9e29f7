// Starting and stopping the device, the input panel's calls, and pumping the thread's
// messages for hosts and tests that drive the device themselves.
#include "platform/device/device.h"

#include "platform/device/device_shell.h"
#include "platform/device/sip.h"
#include "platform/device/virtual_calendar.h"
#include "platform/time/time.h"

namespace ce {
namespace device {

namespace {

// Built on first use and shared by the device calls and the Sip functions below, which therefore
// see the same panel state.
DeviceShell& shell() {
    static DeviceShell s;
    return s;
}

bool running = false;
bool installedTime = false;  // the virtual calendar is ours to remove again

}  // namespace

// The order matters. The time source is set first because the shell's reset reads the local time
// to plan its next minute, and the shell has its backend before the window manager is attached to
// it.
void Start(backend::Backend& backend) {
    if (running) Stop();
    installedTime = backend.clockIsVirtual();
    if (installedTime) {
        backend::Backend* b = &backend;
        // The source keeps a plain pointer to the backend and reads it at each call until Stop
        // takes the source away.
        SetLocalTimeSource([b] { return VirtualCalendarTime(b->nowMs()); });
    }
    shell().reset(backend);
    wm::Attach(backend, shell());
    running = true;
}

void Stop() {
    if (!running) return;
    wm::Detach();
    // Only a source that Start installed is removed; on a backend with a real clock none was set,
    // so none is cleared.
    if (installedTime) SetLocalTimeSource(nullptr);
    installedTime = false;
    running = false;
}

bool IsRunning() { return running; }

const Surface& Screen() { return wm::Screen(); }

backend::FrameView ComposeFrame() {
    // compose copies the screen as it stands, so outstanding changes are presented first.
    wm::PresentIfDirty();
    return shell().compose(wm::Screen());
}

void Feed(const backend::Event& event) { wm::FeedEvent(event); }

bool RunUntilIdle() {
    MSG msg;
    bool quit = false;
    while (!quit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // PM_REMOVE has already taken the message off the queue, so the return value is what tells
        // the caller to stop.
        if (msg.message == WM_QUIT) {
            quit = true;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    wm::PresentIfDirty();
    return quit;
}

bool RunFor(std::uint64_t ms) {
    backend::Backend& backend = wm::CurrentBackend();
    const std::uint64_t deadline = backend.nowMs() + ms;
    for (;;) {
        if (RunUntilIdle()) return true;
        const std::uint64_t now = backend.nowMs();
        if (now >= deadline) return false;
        // Waits no longer than the next wake-up or the deadline. Called at 1000 with ms 500, the
        // deadline is 1500; with a wake-up due at 1200 the wait is at most 200 ms, and an overdue
        // one gives a wait of 0.
        const std::uint64_t next = std::min(wm::NextWakeMs(), deadline);
        if (auto event = backend.waitEvent(next > now ? next - now : 0)) Feed(*event);
    }
}

bool InputPanelUp() { return shell().panelUp(); }

}  // namespace device

BOOL SipGetInfo(SIPINFO* info) {
    if (!info || info->cbSize != sizeof(SIPINFO)) return FALSE;
    const bool up = device::shell().panelUp();
    info->fdwFlags = SIPF_DOCKED | (up ? SIPF_ON : 0);
    // With the panel up this is rows 26 to 240, otherwise 26 to 320. The panel's own rectangle
    // below is reported the same in both states.
    info->rcVisibleDesktop = RECT{0, device::kNavBarHeight, device::kScreenWidth,
                                  up ? device::kScreenHeight - device::kSipHeight : device::kScreenHeight};
    info->rcSipRect = RECT{0, device::kScreenHeight - device::kSipHeight, device::kScreenWidth, device::kScreenHeight};
    info->dwImDataSize = 0;
    info->pvImData = 0;
    return TRUE;
}

BOOL SipShowIM(DWORD flags) {
    if (!device::running) return FALSE;
    // Only SIPF_ON is looked at, so a value without that bit lowers the panel. Asking for the
    // state it already has returns TRUE without a broadcast.
    device::shell().setPanel((flags & SIPF_ON) != 0);
    return TRUE;
}

}  // namespace ce
