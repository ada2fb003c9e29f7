// Stylus and keys: double taps, focus, disabled windows, capture, activation by a tap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/recorder.h"

namespace ce::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sends pen taps and key presses through a Recorder's session and compares the logged lines, which
// name the window, the message and its arguments. The usual order is to create the windows, let
// the session go idle, empty the log with take(), act, and then match the part of the log a test
// cares about. The double taps run as a table of cases, while the other tests stand alone. A
// window made with kMain has its client area 26 pixels down the screen, so a tap at (100, 100) is
// logged as 100,74.
struct DoubleTapCase {
    const char* name;
    // The wait between the two taps. The table puts the edge between 500, which still makes a
    // double click, and 501, which does not.
    std::uint64_t gapMs;
    // Offset of the second tap from the first, in pixels. A shift of 4 is accepted and 5 is not,
    // judged separately across and down.
    int dx;
    int dy;
    // When false, even a quick second tap on the same spot stays a plain press.
    bool classWantsDoubleClicks;
    bool expectDouble;
};

class DoubleTapTest : public ::testing::TestWithParam<DoubleTapCase> {};

TEST_P(DoubleTapTest, SecondPressBecomesDoubleClickOnlyWithinTimeAndDistance) {
    const DoubleTapCase& c = GetParam();
    Recorder rec;
    rec.create("w", WS_VISIBLE, kMain, nullptr, 0, c.classWantsDoubleClicks);
    rec.session.runUntilIdle();
    rec.session.tap(100, 100);
    rec.session.wait(c.gapMs);
    rec.session.tap(100 + c.dx, 100 + c.dy);
    const auto presses = only(rec.take(), "BUTTON");
    // Just the second press changes its name; its release is LBUTTONUP either way. With the offset
    // (4, -4) the expected lines are "w:LBUTTONDBLCLK 104,70" and "w:LBUTTONUP 104,70".
    const std::string second = c.expectDouble ? "w:LBUTTONDBLCLK " : "w:LBUTTONDOWN ";
    EXPECT_THAT(presses, ElementsAre("w:LBUTTONDOWN 100,74", "w:LBUTTONUP 100,74",
                                     second + std::to_string(100 + c.dx) + "," + std::to_string(74 + c.dy),
                                     "w:LBUTTONUP " + std::to_string(100 + c.dx) + "," + std::to_string(74 + c.dy)))
        << c.name;
}

// AtTheLimits puts the time and both distances on their edges together, with one offset negative
// so that the sign must not matter. Each "Too" case goes one step past a single limit and keeps
// the others well inside, so a failure points at one rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleTapTest,
    ::testing::Values(DoubleTapCase{"QuickSamePlace", 100, 0, 0, true, true},
                      DoubleTapCase{"AtTheLimits", 500, 4, -4, true, true},
                      DoubleTapCase{"TooLate", 501, 0, 0, true, false},
                      DoubleTapCase{"TooFarAcross", 100, 5, 0, true, false},
                      DoubleTapCase{"TooFarDown", 100, 0, 5, true, false},
                      DoubleTapCase{"ClassWithoutDoubleClicks", 100, 0, 0, false, false}),
    [](const ::testing::TestParamInfo<DoubleTapCase>& info) { return std::string(info.param.name); });

TEST(DoubleTap, ThirdTapStartsAfresh) {
    Recorder rec;
    rec.create("w", WS_VISIBLE, kMain, nullptr, 0, true);
    rec.session.runUntilIdle();
    for (int i = 0; i < 3; ++i) rec.session.tap(50, 50);
    // The second press is logged as LBUTTONDBLCLK, which does not contain "DOWN", so the filter
    // drops it. The two lines left are the first and third presses; had the third paired with the
    // second, one line would remain.
    EXPECT_THAT(only(rec.take(), "DOWN"), ElementsAre("w:LBUTTONDOWN 50,24", "w:LBUTTONDOWN 50,24"));
}

TEST(Focus, KillFocusGoesFirstThenSetFocus) {
    Recorder rec;
    HWND main = rec.create("main", WS_VISIBLE, kMain);
    HWND a = rec.create("a", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 20}, main, 1);
    HWND b = rec.create("b", WS_CHILD | WS_VISIBLE, RECT{0, 30, 50, 50}, main, 2);
    SetFocus(a);
    rec.take();
    EXPECT_EQ(SetFocus(b), a);
    // The loser is told who gains the focus, and the winner who had it.
    EXPECT_THAT(rec.take(), ElementsAre("a:KILLFOCUS b", "b:SETFOCUS a"));
    EXPECT_EQ(GetFocus(), b);
}

TEST(Focus, DisablingTheFocusRemovesIt) {
    Recorder rec;
    HWND main = rec.create("main", WS_VISIBLE, kMain);
    HWND a = rec.create("a", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 20}, main, 1);
    SetFocus(a);
    rec.take();
    // EnableWindow returns whether the window was disabled before the call, hence FALSE here and
    // TRUE when it is enabled again below.
    EXPECT_FALSE(EnableWindow(a, FALSE)) << "it was enabled before";
    EXPECT_THAT(rec.take(), ElementsAre("a:KILLFOCUS null", "a:ENABLE 0"));
    EXPECT_EQ(GetFocus(), nullptr);
    // A null result alone would also mean that nothing had the focus before, so the GetFocus that
    // follows is what proves the refusal.
    EXPECT_EQ(SetFocus(a), nullptr) << "a disabled window cannot take the focus";
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_TRUE(EnableWindow(a, TRUE));
}

TEST(Focus, KeysGoToTheFocusElseToTheActiveWindow) {
    Recorder rec;
    HWND main = rec.create("main", WS_VISIBLE, kMain);
    HWND a = rec.create("a", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 20}, main, 1);
    rec.session.runUntilIdle();
    SetFocus(a);
    rec.take();
    rec.session.key("left");
    // With no focus window, the next key falls to main because it is the active window. The codes
    // 37 and 39 are the left and right arrows.
    SetFocus(nullptr);
    rec.session.key("right");
    EXPECT_THAT(only(rec.take(), "KEY"), ElementsAre("a:KEYDOWN 37", "a:KEYUP 37", "main:KEYDOWN 39", "main:KEYUP 39"));
}

TEST(Stylus, DisabledChildPassesTheTapToItsParent) {
    Recorder rec;
    HWND main = rec.create("main", WS_VISIBLE, kMain);
    HWND a = rec.create("a", WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 30}, main, 1);
    rec.session.runUntilIdle();
    rec.session.tap(20, 46);  // client (20, 20) of main, (10, 10) of a
    EnableWindow(a, FALSE);
    // The same screen point now reaches main, and the coordinates follow the receiver: y is 46 -
    // 26 = 20 for main, and 10 less for the child.
    rec.session.tap(20, 46);
    EXPECT_THAT(only(rec.take(), "BUTTON"),
                ElementsAre("a:LBUTTONDOWN 10,10", "a:LBUTTONUP 10,10", "main:LBUTTONDOWN 20,20", "main:LBUTTONUP 20,20"));
}

TEST(Stylus, DisabledOwnerOfAModalWindowGetsNothing) {
    Recorder rec;
    HWND main = rec.create("main", WS_VISIBLE, kMain);
    HWND dialog = rec.create("dialog", WS_POPUP | WS_VISIBLE, RECT{20, 60, 220, 160}, main);
    EnableWindow(main, FALSE);
    rec.session.runUntilIdle();
    rec.take();
    // This tap must neither reach the disabled owner, nor be handed to the dialog, nor change the
    // active window.
    rec.session.tap(100, 250);  // on main, outside the dialog
    rec.session.tap(30, 70);    // on the dialog
    EXPECT_THAT(only(rec.take(), "BUTTON"), ElementsAre("dialog:LBUTTONDOWN 10,10", "dialog:LBUTTONUP 10,10"));
    EXPECT_EQ(GetActiveWindow(), dialog);
}

TEST(Stylus, TransparentWindowsLetTheTapThrough) {
    Recorder rec;
    HWND main = rec.create("main", WS_VISIBLE, kMain);
    HWND label = rec.create("label", WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 30}, main, 1);
    HWND tip = rec.create("tip", WS_POPUP | WS_VISIBLE, RECT{100, 100, 200, 120}, main, 0, false, WS_EX_NOACTIVATE);
    // Both kinds are covered: a child, whose tap falls to its parent, and an owned popup, whose
    // tap falls to the window beneath it.
    for (HWND h : {label, tip}) rec.on(h, WM_NCHITTEST, [](WPARAM, LPARAM) -> LRESULT { return HTTRANSPARENT; });
    rec.session.runUntilIdle();
    rec.take();
    rec.session.tap(20, 46);    // on the label
    rec.session.tap(150, 110);  // on the tip
    EXPECT_THAT(only(rec.take(), "DOWN"), ElementsAre("main:LBUTTONDOWN 20,20", "main:LBUTTONDOWN 150,84"));
}

TEST(Stylus, CaptureTakesMovesAndReleaseWherever) {
    Recorder rec;
    HWND main = rec.create("main", WS_VISIBLE, kMain);
    HWND a = rec.create("a", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, main, 1);
    rec.session.runUntilIdle();
    rec.take();
    // This handler stands in for the logged press, so it writes its own line to show where the
    // capture began in the order.
    rec.on(a, WM_LBUTTONDOWN, [a, &rec](WPARAM, LPARAM) {
        SetCapture(a);
        rec.log().push_back("a:captured");
        return 0;
    });
    rec.session.down(10, 36);
    // The point lies outside the 50 by 50 child, yet the child receives it in its own client
    // coordinates: y is 200 - 26 = 174.
    rec.session.move(200, 200);
    rec.session.up(200, 200);
    // Lifting the pen does not end the capture here, so the test has to release it itself.
    EXPECT_EQ(GetCapture(), a);
    ReleaseCapture();
    EXPECT_THAT(only(rec.take(), "a:"), ElementsAre("a:captured", "a:MOUSEMOVE 200,174", "a:LBUTTONUP 200,174"));
}

TEST(Stylus, NoMovesWithoutThePen) {
    Recorder rec;
    rec.create("main", WS_VISIBLE, kMain);
    rec.session.runUntilIdle();
    rec.take();
    // A pen has no hover: without a preceding down, a move yields no mouse message.
    rec.session.move(20, 50);
    EXPECT_THAT(only(rec.take(), "MOUSE"), IsEmpty());
}

TEST(Activation, TapOnAnInactiveWindowActivatesItFirst) {
    Recorder rec;
    HWND a = rec.create("a", WS_VISIBLE, RECT{0, 26, 240, 170});
    HWND b = rec.create("b", WS_VISIBLE, RECT{0, 170, 240, 320});
    rec.session.runUntilIdle();
    // The window created last is the active one, which makes a the inactive target.
    ASSERT_EQ(GetActiveWindow(), b);
    rec.take();
    rec.session.tap(10, 40);
    EXPECT_EQ(GetActiveWindow(), a);
    // The old window is fully told before the new one hears anything, and the press comes after
    // both. ACTIVATE 2 is WA_CLICKACTIVE, the value for activation by a click.
    EXPECT_THAT(only(rec.take(), ":"), ElementsAre("b:ACTIVATE 0", "b:KILLFOCUS null", "a:ACTIVATE 2", "a:SETFOCUS null",
                                                   "a:LBUTTONDOWN 10,14", "a:LBUTTONUP 10,14"));
}

TEST(HostStrip, ActionButtonIsAKeyHeldAsLongAsThePress) {
    Recorder rec;
    HWND w = rec.create("w", WS_VISIBLE, kMain);
    SetFocus(w);
    rec.session.runUntilIdle();
    rec.take();
    // The windows end at y 320, so this press lands on the strip below them and becomes a key
    // instead of a button message.
    rec.session.down(40, 330);
    // Holding for 600 ms must still give a single KEYDOWN, with the KEYUP waiting for the release.
    rec.session.wait(600);
    rec.session.up(40, 330);
    rec.session.tap(120, 330);
    EXPECT_THAT(only(rec.take(), "KEY"), ElementsAre("w:KEYDOWN 134", "w:KEYUP 134", "w:KEYDOWN 135", "w:KEYUP 135"));
}

}  // namespace
}  // namespace ce::testing
