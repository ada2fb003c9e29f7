// The device around the window manager: the navigation bar, the input panel and the host
// strip, as the window manager's Shell.
#pragma once

#include <string>

#include "platform/device/host_strip.h"
#include "platform/device/host_window.h"
#include "platform/window/shell.h"

namespace ce::device {

class DeviceShell final : public wm::Shell {
public:
    void reset(backend::Backend& backend);

    bool takeEvent(const backend::Event& event) override;
    RECT visibleDesktop() const override;
    Region reserved() const override;
    void paint(Surface& screen) override;
    std::uint64_t nextWakeMs() const override { return nextMinuteMs_; }
    void wake() override;
    void foregroundChanged() override { navStale_ = lookStale_ = true; }
    void present(const Surface& screen) override;

    void setPanel(bool up);
    bool panelUp() const { return panelUp_; }
    // The screen with the strip beneath it.
    backend::FrameView compose(const Surface& screen);

private:
    enum class Owner { None, Windows, NavBar, Panel, Strip };

    bool takeStylus(const backend::Event& event);
    void scheduleMinute();

    backend::Backend* backend_ = nullptr;
    Surface frame_{240, 348};
    bool panelUp_ = false;
    bool navStale_ = true;
    bool panelStale_ = true;
    bool stripStale_ = true;
    bool lookStale_ = true;
    HostWindowLook look_;
    std::u16string shownCaption_;
    std::u16string shownClock_;
    bool navDrawn_ = false;
    std::uint64_t nextMinuteMs_ = wm::kNever;
    Owner pressOwner_ = Owner::None;
    StripButton pressedButton_ = StripButton::None;
    int pressedKey_ = -1;
    bool closeRequested_ = false;
};

}  // namespace ce::device
