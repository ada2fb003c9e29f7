// Update regions, the paint protocol and clipping, seen in the screen's pixels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backend/headless/headless.h"
#include "platform/device/device.h"
#include "support/recorder.h"

namespace ce::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives windows on a headless device and judges painting by the colour of single screen pixels.
// The fixture leaves the main window white with nothing waiting to be painted; a test then
// invalidates or draws, usually runs the session until idle, and reads pixels together with the
// recorded rcPaint and fErase. A client y becomes a screen y by adding 26, the height of the
// navigation bar above the window. The last test does without the fixture, because it needs a
// device whose loop has not waited yet.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Takes screen coordinates, while InvalidateRect and FillRect take client ones: client (5, 5) is
// at(5, 31).
COLORREF at(int x, int y) { return device::Screen().pixel(x, y); }

// A window whose paint fills everything it may touch black, and records rcPaint and fErase.
class PaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        main = rec.create("main", WS_VISIBLE, kMain);
        // Covers (10, 36) to (50, 76) on the screen and stays white, so a black pixel there means
        // that the parent drew over its child.
        child = rec.create("child", WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50}, main, 1);
        rec.on(main, WM_PAINT, [this](WPARAM, LPARAM) {
            paintBlack();
            return 0;
        });
        rec.session.runUntilIdle();
        // Start from a white main window.
        rec.on(main, WM_PAINT, [this](WPARAM, LPARAM) {
            PAINTSTRUCT ps;
            BeginPaint(main, &ps);
            EndPaint(main, &ps);
            return 0;
        });
        // TRUE has BeginPaint erase the background to white, and as the handler set just above
        // draws nothing, the black of the first paint is gone.
        InvalidateRect(main, nullptr, TRUE);
        rec.session.runUntilIdle();
        rec.on(main, WM_PAINT, [this](WPARAM, LPARAM) {
            paintBlack();
            return 0;
        });
        rec.take();
        paints.clear();
        fErase.clear();
    }
    void paintBlack() {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(main, &ps);
        paints.push_back(ps.rcPaint);
        fErase.push_back(ps.fErase != FALSE);
        // The whole client area, whatever was invalidated: the clipping of BeginPaint's DC alone
        // decides which pixels turn black.
        RECT all{0, 0, 240, 294};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(main, &ps);
    }
    Recorder rec;
    HWND main = nullptr;
    HWND child = nullptr;
    std::vector<RECT> paints;
    std::vector<bool> fErase;  // as BeginPaint reported it
};

TEST_F(PaintTest, PaintIsClippedToTheUpdateRegionAndNeverCoversChildren) {
    const RECT r{0, 0, 100, 100};
    InvalidateRect(main, &r, TRUE);
    rec.session.runUntilIdle();
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0], r);
    EXPECT_EQ(at(5, 26 + 5), kBlack);
    // Right and bottom edges of a RECT are exclusive: with right = 100, column 99 is the last one
    // painted.
    EXPECT_EQ(at(99, 26 + 99), kBlack);
    EXPECT_EQ(at(100, 26 + 50), kWhite) << "outside the update region";
    EXPECT_EQ(at(20, 26 + 20), kWhite) << "the child's pixels";
}

TEST_F(PaintTest, UpdateRegionIsTheUnionOfInvalidations) {
    const RECT a{0, 0, 10, 10};
    const RECT b{200, 200, 210, 210};
    InvalidateRect(main, &a, FALSE);
    InvalidateRect(main, &b, FALSE);
    RECT bounds;
    // This only reads the bounds; the region stays pending for the paint below. The bounds are one
    // rectangle, but the region is still two, so client (100, 100) is inside the bounds and yet
    // not painted.
    ASSERT_TRUE(GetUpdateRect(main, &bounds, FALSE));
    EXPECT_EQ(bounds, (RECT{0, 0, 210, 210}));
    rec.session.runUntilIdle();
    EXPECT_EQ(at(5, 31), kBlack);
    EXPECT_EQ(at(205, 231), kBlack);
    EXPECT_EQ(at(100, 126), kWhite) << "between the two rectangles";
    EXPECT_EQ(fErase, std::vector<bool>{false});
    EXPECT_THAT(rec.take(), IsEmpty()) << "no erase was asked for, so no WM_ERASEBKGND";
}

TEST_F(PaintTest, BeginPaintRightAfterInvalidateTakesOverTheWaitingRegion) {
    const RECT waiting{150, 150, 160, 160};
    const RECT asked{0, 97, 249, 206};
    // Both rectangles are pending when BeginPaint runs. The first lies inside the second, so
    // rcPaint is the second alone, its right edge cut from 249 to 240. Only the second call asks
    // for an erase, and that is enough for WM_ERASEBKGND to be sent.
    InvalidateRect(main, &waiting, FALSE);
    InvalidateRect(main, &asked, TRUE);
    rec.on(main, WM_ERASEBKGND, [this](WPARAM, LPARAM) {
        rec.log().push_back("main:ERASEBKGND");
        return 0;  // not erased: BeginPaint reports the background as still to be erased
    });
    paintBlack();  // outside WM_PAINT, as a command's immediate repaint does
    EXPECT_THAT(rec.take(), ElementsAre("main:ERASEBKGND"));
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0], (RECT{0, 97, 240, 206})) << "cut to the client area";
    EXPECT_EQ(fErase, std::vector<bool>{true});
    EXPECT_EQ(at(155, 26 + 155), kBlack) << "the region waiting before is painted too";
    EXPECT_FALSE(GetUpdateRect(main, nullptr, FALSE));
    rec.session.runUntilIdle();
    EXPECT_EQ(paints.size(), 1u) << "no WM_PAINT follows";
}

TEST_F(PaintTest, DefaultEraseFillsWithTheClassBrush) {
    rec.on(main, WM_PAINT, [this](WPARAM, LPARAM) {
        PAINTSTRUCT ps;
        BeginPaint(main, &ps);
        fErase.push_back(ps.fErase != FALSE);
        EndPaint(main, &ps);
        return 0;
    });
    // Drawing through GetDC bypasses the update region, so this black stays until the invalidation
    // below. The handler above draws nothing, which leaves the erase inside BeginPaint as the only
    // source of white.
    HDC dc = GetDC(main);
    RECT all{0, 0, 240, 294};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(main, dc);
    ASSERT_EQ(at(120, 200), kBlack);
    InvalidateRect(main, nullptr, TRUE);
    rec.session.runUntilIdle();
    EXPECT_EQ(at(120, 200), kWhite);
    EXPECT_EQ(fErase, std::vector<bool>{false}) << "DefWindowProc erased it";
}

TEST_F(PaintTest, GetDCDrawsAtOnceAndSparesChildren) {
    HDC dc = GetDC(main);
    RECT all{0, 0, 240, 294};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(main, dc);
    EXPECT_EQ(at(0, 26), kBlack);
    EXPECT_EQ(at(20, 46), kWhite);
    EXPECT_EQ(at(0, 25), device::Screen().pixel(0, 0)) << "the navigation bar is not the window's";
}

TEST_F(PaintTest, HidingAWindowRepaintsWhatItCovered) {
    HWND top = rec.create("top", WS_POPUP | WS_VISIBLE, RECT{100, 100, 200, 200});
    rec.session.runUntilIdle();
    paints.clear();
    ShowWindow(top, SW_HIDE);
    rec.session.runUntilIdle();
    ASSERT_EQ(paints.size(), 1u);
    // rcPaint is in client coordinates: the popup's screen rows 100 to 200 less 26 give 74 to 174.
    EXPECT_EQ(paints[0], (RECT{100, 74, 200, 174}));
    EXPECT_EQ(at(150, 150), kBlack);
}

TEST_F(PaintTest, WindowAboveIsNotPaintedOver) {
    HWND top = rec.create("top", WS_POPUP | WS_VISIBLE, RECT{100, 100, 200, 200});
    // Lets the popup draw itself first, so that a later black pixel inside it could only come from
    // the main window's repaint.
    rec.session.runUntilIdle();
    (void)top;
    InvalidateRect(main, nullptr, FALSE);
    rec.session.runUntilIdle();
    EXPECT_EQ(at(150, 150), kWhite);
    EXPECT_EQ(at(90, 150), kBlack);
}

TEST_F(PaintTest, SleepShowsTheScreenAsItStands) {
    HDC dc = GetDC(main);
    PatBlt(dc, 0, 0, 60, 30, BLACKNESS);
    const int presents = rec.session.backend().presentCount();
    const std::uint64_t before = rec.session.now();
    // The drawing above went through GetDC and left nothing to repaint, so no WM_PAINT would bring
    // it to the display; Sleep has to present the frame itself, once.
    Sleep(150);
    ReleaseDC(main, dc);
    EXPECT_EQ(rec.session.now() - before, 150u);
    ASSERT_EQ(rec.session.backend().presentCount(), presents + 1);
    const backend::FrameView f = rec.session.backend().lastFrame();
    EXPECT_EQ(f.rgb[(26 * f.stride) + 0], 0) << "the darkened block is in the presented frame";
}

// A program may show its window and paint it at once, before its loop first waits; the
// desktop, exposed when the device started, must not be painted over it afterwards.
LRESULT paintAllBlack(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcW(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT all{0, 0, 240, 294};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(hwnd, &ps);
    return 0;
}

TEST(DesktopPaintTest, WindowPaintedBeforeTheFirstWaitKeepsItsPixels) {
    backend::HeadlessBackend backend;
    backend.setCloseWhenDone(false);
    device::Start(backend);
    WNDCLASSW windowClass;
    windowClass.lpfnWndProc = paintAllBlack;
    windowClass.lpszClassName = u"PaintedAtOnce";
    RegisterClassW(&windowClass);
    const HWND main = CreateWindowExW(0, u"PaintedAtOnce", u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    // Sends WM_PAINT directly, without the message loop, so the window is already black when
    // RunUntilIdle gives the desktop its first chance to paint.
    UpdateWindow(main);
    ASSERT_EQ(at(120, 150), kBlack);
    device::RunUntilIdle();
    EXPECT_EQ(at(120, 150), kBlack);
    EXPECT_EQ(at(2, 30), kBlack);
    // The window goes before its class, since a class cannot be unregistered while a window of it
    // exists.
    DestroyWindow(main);
    UnregisterClassW(u"PaintedAtOnce", nullptr);
    device::Stop();
}

}  // namespace
}  // namespace ce::testing
