// A device on the headless backend with one pop-up window filling the visible desktop, which
// records the notifications its child controls send. Tests create the controls in it and
// drive them with taps, keys and typed text in the window's client coordinates.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/time/time.h"
#include "platform/window/window.h"
#include "support/headless_session.h"

namespace ce::testing {

struct Notification {
    UINT message = 0;  // WM_COMMAND, WM_HSCROLL or WM_NOTIFY
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT code = 0;     // WM_NOTIFY: the header's code
    HWND from = nullptr;
    UINT_PTR idFrom = 0;
    DWORD flags = 0;   // DTN_DATETIMECHANGE: the record's flags and date
    SYSTEMTIME date;
};

class ControlFixture : public ::testing::Test {
protected:
    static constexpr int kTop = 26;  // the client area's top on the screen

    ControlFixture();
    ~ControlFixture() override;

    // A child control of the window; its font is Tahoma 12 point, as in the program's dialogs.
    HWND create(const WCHAR* className, DWORD style, int x, int y, int width, int height, int id,
                const WCHAR* text = u"");

    // Stylus and keys, in the window's client coordinates.
    void tap(int x, int y) { session.tap(x, y + kTop); }
    void down(int x, int y) { session.down(x, y + kTop); }
    void move(int x, int y) { session.move(x, y + kTop); }
    void up(int x, int y) { session.up(x, y + kTop); }
    // A point of a control's client area, as the window's client coordinates.
    POINT at(HWND control, int x, int y) const;
    void tapOn(HWND control, int x, int y) {
        const POINT p = at(control, x, y);
        tap(p.x, p.y);
    }

    // The notifications received since the last call, oldest first.
    std::vector<Notification> take();
    // Only those with this message number.
    std::vector<Notification> take(UINT message);

    device::HeadlessSession session;
    HWND window = nullptr;
    HFONT font = nullptr;
};

// The colour of a pixel of the device's screen.
COLORREF screenPixel(int x, int y);

}  // namespace ce::testing
