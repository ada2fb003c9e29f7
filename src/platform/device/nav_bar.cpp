/*
 * Makes the clock text and draws the bar from texts handed to it. Keeping the two apart lets the
 * device shell compare the new texts with those shown and skip the drawing.
 */
#include "platform/device/nav_bar.h"

#include "platform/device/device.h"
#include "platform/device/drawing.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/tahoma.h"
#include "platform/time/time.h"

namespace ce::device {

std::u16string NavBarClock() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    // Two digits with a leading zero: 9 gives "09".
    const auto two = [](int v) {
        return std::u16string{static_cast<char16_t>(u'0' + v / 10 % 10), static_cast<char16_t>(u'0' + v % 10)};
    };
    return two(t.wHour) + u":" + two(t.wMinute);
}

void DrawNavBar(Surface& screen, const std::u16string& caption, const std::u16string& clock) {
    const RECT bar{0, 0, kScreenWidth, kNavBarHeight};
    HDC dc = CreateSurfaceDC(screen, POINT{0, 0}, Region(bar));
    Fill(dc, bar, kNavBarColour);
    HFONT bold = tahomaFont(-13, FW_BOLD);
    HFONT plain = tahomaFont(-12);
    HFONT old = SelectObject(dc, bold);
    // The caption's box ends at 190, where the clock's begins, so a long caption is cut off there
    // instead of running under the time.
    Label(dc, caption, RECT{6, 0, 190, kNavBarHeight}, DT_LEFT, RGB(0xFF, 0xFF, 0xFF));
    SelectObject(dc, plain);
    Label(dc, clock, RECT{190, 0, kScreenWidth - 6, kNavBarHeight}, DT_RIGHT, RGB(0xFF, 0xFF, 0xFF));
    // Both fonts must be out of the context before they are deleted.
    SelectObject(dc, old);
    DeleteObject(bold);
    DeleteObject(plain);
    ReleaseSurfaceDC(dc);
}

}  // namespace ce::device
