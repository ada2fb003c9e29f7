// The device shell: who gets a host event (strip, panel, navigation bar or the windows), the
// panel's state and its broadcast, and the composition of the host frame.
#include "platform/device/device_shell.h"

#include <algorithm>

#include "platform/device/device.h"
#include "platform/device/input_panel.h"
#include "platform/device/nav_bar.h"
#include "platform/time/time.h"

namespace ce::device {

// Marks every part stale so that the next paint draws it afresh, and forgets any press in
// progress. The backend is stored first because scheduleMinute reads its clock.
void DeviceShell::reset(backend::Backend& backend) {
    backend_ = &backend;
    panelUp_ = false;
    navStale_ = panelStale_ = stripStale_ = lookStale_ = true;
    look_.reset();
    navDrawn_ = false;
    pressOwner_ = Owner::None;
    pressedButton_ = StripButton::None;
    pressedKey_ = -1;
    closeRequested_ = false;
    frame_.fill(RGB(0, 0, 0));
    scheduleMinute();
}

void DeviceShell::scheduleMinute() {
    // One wake-up a minute, on the minute, keeps the clock right without a busy loop.
    SYSTEMTIME t;
    GetLocalTime(&t);
    const std::uint64_t intoMinute = static_cast<std::uint64_t>(t.wSecond) * 1000 + t.wMilliseconds;
    // At 20.5 seconds past the minute intoMinute is 20500 and the wake-up comes 39500 ms later.
    // The cap at 59999 keeps the wait at 1 ms or more, even for a second count of 60.
    nextMinuteMs_ = backend_->nowMs() + (60000 - std::min<std::uint64_t>(intoMinute, 59999));
}

void DeviceShell::wake() {
    navStale_ = true;
    // Without a new time here nextWakeMs would stay in the past and the waiting loop would no
    // longer sleep.
    scheduleMinute();
}

RECT DeviceShell::visibleDesktop() const {
    return RECT{0, kNavBarHeight, kScreenWidth, panelUp_ ? kScreenHeight - kSipHeight : kScreenHeight};
}

// The rows the device keeps for itself: together with visibleDesktop they cover the whole screen,
// so the two must change together.
Region DeviceShell::reserved() const {
    Region r(RECT{0, 0, kScreenWidth, kNavBarHeight});
    if (panelUp_) r.add(RECT{0, kScreenHeight - kSipHeight, kScreenWidth, kScreenHeight});
    return r;
}

void DeviceShell::setPanel(bool up) {
    if (up == panelUp_) return;
    // The state is changed before the broadcast below, so a window that calls SipGetInfo while
    // handling the message reads the new one.
    panelUp_ = up;
    stripStale_ = true;
    if (up) {
        panelStale_ = true;
    } else {
        // The windows under the panel have to redraw the rows it covered. Raising needs no such
        // step, since the panel is painted over them.
        wm::Expose(RECT{0, kScreenHeight - kSipHeight, kScreenWidth, kScreenHeight});
    }
    wm::MarkScreenDirty();
    wm::SendToTopLevel(WM_WININICHANGE, SPI_SETSIPINFO, 0);
}

bool DeviceShell::takeEvent(const backend::Event& event) {
    using backend::EventKind;
    switch (event.kind) {
        case EventKind::Close:
            // A second request means the program did not end on the first: end the thread.
            if (closeRequested_ || !wm::CloseTopLevel()) PostQuitMessage(0);
            closeRequested_ = true;
            return true;
        case EventKind::KeyDown:
        case EventKind::KeyUp:
            // Both the press and the release of F2 are kept from the windows. Only the first press
            // toggles the panel; held down, its repeats would otherwise flip it back and forth.
            if (event.virtualKey != VK_F2) return false;
            if (event.kind == EventKind::KeyDown && !event.repeat) setPanel(!panelUp_);
            return true;
        case EventKind::Text: return false;
        default: return takeStylus(event);
    }
}

// The place where the stylus goes down picks an owner, and the moves and the release that follow
// go to that owner wherever the stylus wanders. FALSE from here leaves the event to the windows.
bool DeviceShell::takeStylus(const backend::Event& event) {
    using backend::EventKind;
    if (event.kind == EventKind::StylusDown) {
        // The strip is tested before the panel because its rows, 320 and below, would also pass
        // the panel's test of 240 and below.
        if (event.y >= kScreenHeight) {
            pressOwner_ = Owner::Strip;
            pressedButton_ = StripButtonAt(event.x, event.y);
            if (pressedButton_ == StripButton::Action) wm::DeliverKey(VK_ACTION, true, false, false);
            if (pressedButton_ == StripButton::Escape) wm::DeliverKey(VK_ESCAPE_BUTTON, true, false, false);
            stripStale_ = true;
        } else if (panelUp_ && event.y >= kScreenHeight - kSipHeight) {
            pressOwner_ = Owner::Panel;
            pressedKey_ = PanelKeyAt(event.x, event.y);
            // The key goes down now and up on release. A press that hits no key stores -1 and
            // delivers nothing, but the panel still owns it.
            if (pressedKey_ >= 0) wm::DeliverKey(PanelKeys()[static_cast<std::size_t>(pressedKey_)].virtualKey, true, false, true);
            panelStale_ = true;
        } else if (event.y < kNavBarHeight) {
            pressOwner_ = Owner::NavBar;
        } else {
            pressOwner_ = Owner::Windows;
            return false;
        }
        wm::MarkScreenDirty();
        return true;
    }
    const Owner owner = pressOwner_;
    // Moves without a press have no owner and are passed on as well.
    if (owner == Owner::Windows || owner == Owner::None) {
        if (event.kind == EventKind::StylusUp) pressOwner_ = Owner::None;
        return false;
    }
    // A drag that began on the strip, the panel or the bar is swallowed, so the windows don't see
    // moves without a press of their own.
    if (event.kind == EventKind::StylusMove) return true;
    pressOwner_ = Owner::None;
    if (owner == Owner::Strip) {
        const StripButton pressed = pressedButton_;
        pressedButton_ = StripButton::None;
        stripStale_ = true;
        // Action and Escape get their key-up wherever the stylus is lifted, so that neither key is
        // left down.
        if (pressed == StripButton::Action) wm::DeliverKey(VK_ACTION, false, false, false);
        if (pressed == StripButton::Escape) wm::DeliverKey(VK_ESCAPE_BUTTON, false, false, false);
        // The panel button acts on release, and only if the stylus is still over it; sliding off
        // cancels the press.
        if (pressed == StripButton::Panel && StripButtonAt(event.x, event.y) == StripButton::Panel) setPanel(!panelUp_);
    } else if (owner == Owner::Panel) {
        // The release goes to the key that was pressed, not to the one now under the stylus.
        if (pressedKey_ >= 0) wm::DeliverKey(PanelKeys()[static_cast<std::size_t>(pressedKey_)].virtualKey, false, false, true);
        pressedKey_ = -1;
        panelStale_ = true;
    }
    wm::MarkScreenDirty();
    return true;
}

void DeviceShell::paint(Surface& screen) {
    if (lookStale_) {
        lookStale_ = false;
        look_.update(*backend_);
    }
    if (navStale_) {
        navStale_ = false;
        const std::u16string caption = wm::ForegroundCaption();
        const std::u16string clock = NavBarClock();
        // A stale mark only asks for a check: the bar is redrawn when its caption or clock text
        // differs. navDrawn_ forces the first drawing after a reset, which leaves the two
        // remembered texts as they were.
        if (!navDrawn_ || caption != shownCaption_ || clock != shownClock_) {
            DrawNavBar(screen, caption, clock);
            shownCaption_ = caption;
            shownClock_ = clock;
            navDrawn_ = true;
            wm::MarkScreenDirty();
        }
    }
    // While the panel is down its stale mark is kept, so it is drawn once it comes up.
    if (panelUp_ && panelStale_) {
        panelStale_ = false;
        DrawInputPanel(screen, pressedKey_);
        wm::MarkScreenDirty();
    }
    // The strip lies in the host frame, not on the screen, so it can't be drawn here. The mark
    // stays set for compose, and the dirty screen brings about the present that calls it.
    if (stripStale_) wm::MarkScreenDirty();
}

// Copies the screen over the top rows of the frame, which works only while both have the same
// stride. The strip rows below are not touched by the copy, so they are redrawn only when stale.
// The view returned points into frame_ and shows whatever the next call puts there.
backend::FrameView DeviceShell::compose(const Surface& screen) {
    std::copy_n(screen.data(), static_cast<std::size_t>(screen.stride()) * static_cast<std::size_t>(screen.height()),
                frame_.data());
    if (stripStale_) {
        stripStale_ = false;
        DrawHostStrip(frame_, pressedButton_, panelUp_);
    }
    return backend::FrameView{frame_.width(), frame_.height(), frame_.stride(), frame_.data()};
}

void DeviceShell::present(const Surface& screen) { backend_->present(compose(screen)); }

}  // namespace ce::device
