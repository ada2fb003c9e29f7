// The device around the windows: navigation bar, input panel, host strip, the calendar of
// the virtual clock, and full-screen references.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/device/nav_bar.h"
#include "platform/device/sip.h"
#include "platform/device/virtual_calendar.h"
#include "platform/window/shell.h"
#include "platform/window/window.h"
#include "support/headless_session.h"
#include "support/reference_image.h"

namespace ce::testing {
namespace {

// Draws a centred text and leaves the rest to DefWindowProcW, which erases with the class's white
// brush. Pixels near the edge therefore stay white, which the panel test relies on. BeginPaint and
// EndPaint mark the window as painted; without them it would stay due for painting.
LRESULT plainProc(HWND hwnd, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        const std::u16string text = u"Client area";
        DrawTextW(dc, text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, m, w, l);
}

// The flag lasts for the whole process, so the class is registered once and must outlive the
// session in which that happened.
void registerPlain() {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSW wc;
    wc.lpfnWndProc = &plainProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = u"Plain";
    RegisterClassW(&wc);
}

// The rectangle gives edges, while CreateWindowExW wants a size: 26 to 320 becomes a height of
// 294.
HWND plain(const char16_t* caption, DWORD style, RECT r, HWND owner = nullptr) {
    registerPlain();
    return CreateWindowExW(0, u"Plain", caption, style, r.left, r.top, r.right - r.left, r.bottom - r.top, owner,
                           nullptr, nullptr, nullptr);
}

struct CalendarCase {
    const char* name;
    std::uint64_t ms;
    SYSTEMTIME expected;
};

class CalendarTest : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(CalendarTest, VirtualClockMapsToAFixedCalendar) {
    const SYSTEMTIME t = device::VirtualCalendarTime(GetParam().ms);
    EXPECT_EQ(t, GetParam().expected);
}

constexpr std::uint64_t kHour = 3600000;
// The clock starts on Saturday, 1 February 2003, at 09:30. The third member of SYSTEMTIME is the
// weekday, with Sunday as 0, and the day follows it. So 14 h 30 min later is midnight on Sunday
// the 2nd, and 365 days, one more than 52 weeks, also land on a Sunday.
INSTANTIATE_TEST_SUITE_P(
    Moments, CalendarTest,
    ::testing::Values(CalendarCase{"Start", 0, SYSTEMTIME{2003, 2, 6, 1, 9, 30, 0, 0}},
                      CalendarCase{"MinuteSecondAndMillisecond", 61001, SYSTEMTIME{2003, 2, 6, 1, 9, 31, 1, 1}},
                      CalendarCase{"NextMidnight", 14 * kHour + 30 * 60000, SYSTEMTIME{2003, 2, 0, 2, 0, 0, 0, 0}},
                      CalendarCase{"LastOfFebruary", 27 * 24 * kHour, SYSTEMTIME{2003, 2, 5, 28, 9, 30, 0, 0}},
                      CalendarCase{"FirstOfMarch", 28 * 24 * kHour, SYSTEMTIME{2003, 3, 6, 1, 9, 30, 0, 0}},
                      CalendarCase{"AYearLater", 365 * 24 * kHour, SYSTEMTIME{2004, 2, 0, 1, 9, 30, 0, 0}}),
    [](const ::testing::TestParamInfo<CalendarCase>& info) { return std::string(info.param.name); });

TEST(Device, HeadlessClockDrivesLocalTime) {
    device::HeadlessSession session;
    SYSTEMTIME t;
    GetLocalTime(&t);
    EXPECT_EQ(t.wYear, 2003);
    EXPECT_EQ(t.wHour, 9);
    EXPECT_EQ(t.wMinute, 30);
    EXPECT_EQ(device::NavBarClock(), u"09:30");
    // 90 seconds lead to 09:31:30, and the bar shows whole minutes without rounding up.
    session.wait(90000);
    EXPECT_EQ(device::NavBarClock(), u"09:31");
}

TEST(Device, NavigationBarFollowsTheForegroundCaptionAndTheMinute) {
    device::HeadlessSession session;
    HWND a = plain(u"First", WS_VISIBLE, RECT{0, 26, 240, 320});
    session.runUntilIdle();
    auto bar = [&] {
        const backend::FrameView f = session.frame();
        // Copies the top 26 rows, so that an earlier picture can still be compared after the
        // screen has changed.
        return std::vector<std::uint8_t>(f.rgb, f.rgb + 26 * f.stride);
    };
    const auto first = bar();
    EXPECT_EQ(device::Screen().pixel(0, 0), device::kNavBarColour);
    plain(u"Second", WS_VISIBLE, RECT{0, 26, 240, 320});
    session.runUntilIdle();
    const auto second = bar();
    EXPECT_NE(first, second);
    // With the first window in front again and the minute unchanged, the bar must match its first
    // picture byte for byte.
    SetForegroundWindow(a);
    session.runUntilIdle();
    EXPECT_EQ(bar(), first);
    // The minute turns at 09:31:00: the wake-up is due exactly then.
    EXPECT_EQ(wm::NextWakeMs(), 60000u);
    session.wait(60000);
    EXPECT_NE(bar(), first);
}

TEST(Device, FrameIsTheScreenWithTheStripBeneath) {
    device::HeadlessSession session;
    const backend::FrameView f = session.frame();
    EXPECT_EQ(f.width, 240);
    // The 320 rows that the windows reach down to, and 28 rows of strip.
    EXPECT_EQ(f.height, 348);
    // 240 pixels of three bytes, with no padding.
    EXPECT_EQ(f.stride, 720);
}

TEST(Device, PanelCoversWindowsAndLoweringItRepaintsThem) {
    device::HeadlessSession session;
    HWND w = plain(u"Main", WS_VISIBLE, RECT{0, 26, 240, 320});
    session.runUntilIdle();
    ASSERT_EQ(device::Screen().pixel(5, 300), RGB(255, 255, 255));
    SipShowIM(SIPF_ON);
    session.runUntilIdle();
    EXPECT_NE(device::Screen().pixel(5, 300), RGB(255, 255, 255));
    // The window cannot paint over the panel.
    HDC dc = GetDC(w);
    // The blit covers the whole client area, 320 - 26 = 294 rows, so row 300 would turn black if
    // the panel did not clip it.
    PatBlt(dc, 0, 0, 240, 294, BLACKNESS);
    ReleaseDC(w, dc);
    EXPECT_NE(device::Screen().pixel(5, 300), RGB(0, 0, 0));
    SipShowIM(SIPF_OFF);
    session.runUntilIdle();
    EXPECT_EQ(device::Screen().pixel(5, 300), RGB(255, 255, 255)) << "the window repainted where the panel was";
}

TEST(Device, SecondCloseEndsTheThread) {
    device::HeadlessSession session;
    // A window that ignores WM_CLOSE.
    HWND w = plain(u"Stubborn", WS_VISIBLE, RECT{0, 26, 240, 320});
    // The new procedure swallows WM_CLOSE, which DefWindowProcW would answer by destroying the
    // window. The plus sign turns the lambda into a plain function pointer, which the cast needs.
    SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                          return m == WM_CLOSE ? 0 : DefWindowProcW(h, m, wp, lp);
                      }));
    backend::Event close;
    close.kind = backend::EventKind::Close;
    device::Feed(close);
    // False means the thread is still running: the first close reached the window and was ignored.
    // The second ends the thread without the window's consent.
    EXPECT_FALSE(session.runUntilIdle());
    EXPECT_TRUE(IsWindow(w));
    device::Feed(close);
    EXPECT_TRUE(session.runUntilIdle());
}

TEST(Reference, DesktopWithCaptionedWindowPanelAndStrip) {
    device::HeadlessSession session;
    HWND main = plain(u"Odovo", WS_VISIBLE, RECT{0, 26, 240, 320});
    plain(u"About", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, RECT{30, 70, 210, 170}, main);
    SipShowIM(SIPF_ON);
    session.runUntilIdle();
    // The clock still stands at its fixed start, so the time in the navigation bar is the same on
    // every run.
    EXPECT_TRUE(MatchesReference(session.frame(), "device_panel_dialog"));
}

TEST(Reference, PressedStripButton) {
    device::HeadlessSession session;
    plain(u"Odovo", WS_VISIBLE, RECT{0, 26, 240, 320});
    // Row 334 lies below the screen's 320 rows, in the strip. The picture is compared before the
    // release, while the button is held.
    session.down(40, 334);
    EXPECT_TRUE(MatchesReference(session.frame(), "device_strip_pressed"));
    session.up(40, 334);
}

}  // namespace
}  // namespace ce::testing
