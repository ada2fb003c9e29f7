// The device stand-in as a host or a test sees it: starting it on a backend, the screen and
// the host frame, and feeding and pumping input without the program's own loop.
//
// The screen is 240 x 320. The navigation bar (top 26 rows) shows the foreground window's
// caption and the time; the input panel, when raised, covers rows 240 to 320. Beneath the
// screen the host frame carries a strip of 28 rows with the Action, Escape and input-panel
// buttons, for hosts without those keys. The host's F2 key (VK_F2) raises and lowers the panel.
#pragma once

#include <cstdint>

#include "platform/backend/backend.h"
#include "platform/gdi/surface.h"

namespace ce::device {

inline constexpr int kScreenWidth = 240;
inline constexpr int kScreenHeight = 320;
inline constexpr int kNavBarHeight = 26;
inline constexpr int kSipHeight = 80;
inline constexpr int kStripHeight = 28;
inline constexpr int kFrameHeight = kScreenHeight + kStripHeight;

// Starts the device on backend, which must outlive Stop(): an empty desktop, the navigation
// bar and the host strip. Starting a running device restarts it.
void Start(backend::Backend& backend);
// Destroys every window, drops queued messages and timers, lowers the panel.
void Stop();
bool IsRunning();

// The screen that windows draw into, and the composed host frame (screen and strip), as the
// backend was last given it or would be given it now.
const Surface& Screen();
backend::FrameView ComposeFrame();

// Queues a host event as though the backend had reported it.
void Feed(const backend::Event& event);
// Runs the thread's messages (translating and dispatching each) until nothing is left to
// take without waiting, then presents. For tests and hosts that drive the device themselves.
// Returns true when it took WM_QUIT (and stopped there).
bool RunUntilIdle();
// As RunUntilIdle, letting ms pass on the backend's clock: timers that fall due are run,
// and the backend's events in that time are fed in. True when it took WM_QUIT.
bool RunFor(std::uint64_t ms);

// Whether the input panel is raised (by the F2 key or the strip's button).
bool InputPanelUp();

}  // namespace ce::device
