/*
 * Places, hit-tests and draws the three buttons beneath the screen, in coordinates of the host
 * frame. Each button has a third of the width.
 */
#include "platform/device/host_strip.h"

#include "platform/device/device.h"
#include "platform/device/drawing.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/tahoma.h"

namespace ce::device {

namespace {

constexpr int kButtonWidth = kScreenWidth / 3;

// Button 1 spans x 82 to 158 and y 323 to 345. The margins are only drawn: StripButtonAt counts
// them as part of the button.
RECT buttonRect(int index) {
    return RECT{index * kButtonWidth + 2, kScreenHeight + 3, (index + 1) * kButtonWidth - 2, kFrameHeight - 3};
}

}  // namespace

StripButton StripButtonAt(int x, int y) {
    // A negative x must be refused before the division, which rounds towards zero and would turn
    // -5 into button 0.
    if (y < kScreenHeight || y >= kFrameHeight || x < 0 || x >= kScreenWidth) return StripButton::None;
    switch (x / kButtonWidth) {
        case 0: return StripButton::Action;
        case 1: return StripButton::Escape;
        default: return StripButton::Panel;
    }
}

void DrawHostStrip(Surface& frame, StripButton pressed, bool panelUp) {
    const RECT strip{0, kScreenHeight, kScreenWidth, kFrameHeight};
    // Clipping to the strip keeps the screen rows already copied into the frame intact.
    HDC dc = CreateSurfaceDC(frame, POINT{0, 0}, Region(strip));
    Fill(dc, strip, RGB(0x30, 0x30, 0x30));
    HFONT font = tahomaFont(-12, FW_BOLD);
    Button(dc, buttonRect(0), u"Action", pressed == StripButton::Action, font);
    Button(dc, buttonRect(1), u"Escape", pressed == StripButton::Escape, font);
    Button(dc, buttonRect(2), panelUp ? u"Hide panel" : u"Panel", pressed == StripButton::Panel, font);
    DeleteObject(font);
    ReleaseSurfaceDC(dc);
}

}  // namespace ce::device
