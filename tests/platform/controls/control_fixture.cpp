/*
 * Hosts the controls under test in a pop-up window and turns the WM_COMMAND, WM_HSCROLL and
 * WM_NOTIFY messages sent to it into a queue of Notification records. The window procedure has no
 * link to the fixture object, so the queue hangs on a file-wide pointer, which the constructor
 * sets before it creates the window and the destructor clears after destroying it. create()
 * empties the queue once the new control has settled, so a test sees the results of its own
 * actions, which it collects with take().
 */
#include "control_fixture.h"

#include <cstring>

#include "platform/controls/combo_box.h"
#include "platform/controls/date_picker.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/track_bar.h"
#include "platform/device/device.h"

namespace ce::testing {

namespace {

constexpr WCHAR kWindowClass[] = u"ControlFixtureWindow";
// Null outside a fixture's life, which switches recording off. There is one pointer for all
// fixtures, so two must not be alive at once.
std::vector<Notification>* received = nullptr;

LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (received && (message == WM_COMMAND || message == WM_HSCROLL || message == WM_NOTIFY)) {
        Notification n;
        n.message = message;
        n.wParam = wParam;
        n.lParam = lParam;
        if (message == WM_NOTIFY) {
            // The record behind lParam belongs to the sender and may be gone after the send, so
            // its fields are copied now.
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            n.from = header->hwndFrom;
            n.idFrom = header->idFrom;
            n.code = header->code;
            if (n.code == DTN_DATETIMECHANGE) {
                const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(lParam);
                n.flags = change->dwFlags;
                n.date = change->st;
            }
        }
        received->push_back(std::move(n));
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

ControlFixture::ControlFixture() {
    WNDCLASSW wc;
    if (!GetClassInfoW(nullptr, kWindowClass, &wc)) {
        wc = WNDCLASSW{};
        wc.lpfnWndProc = windowProc;
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = kWindowClass;
        RegisterClassW(&wc);
    }
    registerComboBoxClass();
    registerTrackBarClass();
    registerDatePickerClass();
    registerToolbarClass();
    received = new std::vector<Notification>;
    window = CreateWindowExW(0, kWindowClass, u"Controls", WS_POPUP | WS_VISIBLE, 0, kTop, 240, 294, nullptr,
                             nullptr, nullptr, nullptr);
    LOGFONTW lf;
    lf.lfHeight = -16;
    lf.lfWeight = FW_NORMAL;
    std::memcpy(lf.lfFaceName, u"Tahoma", sizeof(u"Tahoma"));
    font = CreateFontIndirectW(&lf);
    session.runUntilIdle();
}

ControlFixture::~ControlFixture() {
    // The window goes first: its controls still use the font, and what they send while closing
    // still needs the queue.
    DestroyWindow(window);
    DeleteObject(font);
    delete received;
    received = nullptr;
}

HWND ControlFixture::create(const WCHAR* className, DWORD style, int x, int y, int width, int height, int id,
                            const WCHAR* text) {
    HWND control = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, window,
                                   reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    session.runUntilIdle();
    take();
    return control;
}

POINT ControlFixture::at(HWND control, int x, int y) const {
    POINT p{x, y};
    MapWindowPoints(control, window, &p, 1);
    return p;
}

std::vector<Notification> ControlFixture::take() {
    std::vector<Notification> out;
    out.swap(*received);
    return out;
}

// Empties the whole queue, so messages with other numbers are dropped, not kept for a later call.
std::vector<Notification> ControlFixture::take(UINT message) {
    std::vector<Notification> out;
    for (auto& n : take()) {
        if (n.message == message) out.push_back(std::move(n));
    }
    return out;
}

COLORREF screenPixel(int x, int y) { return device::Screen().pixel(x, y); }

}  // namespace ce::testing
