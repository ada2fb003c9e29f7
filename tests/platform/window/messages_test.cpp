// The queue: sending against posting, the order of taking, quitting, timers on the virtual
// clock, and the translation of keys into characters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/window/shell.h"
#include "support/recorder.h"

namespace ce::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks what one focused window receives from the message queue: what runs at once, in which
// order waiting messages are taken, when timers fire and which characters keys give. The fixture
// clears the log after creating the window, so a test sees just what it causes itself. Time is the
// session's virtual clock, moved on by wait(), which also delivers what falls due; this lets tests
// probe limits to the millisecond. A few tests call GetMessageW or PeekMessageW directly where the
// returned MSG or the state of the queue matters.
class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = rec.create("w", WS_VISIBLE, kMain);
        SetFocus(w);
        // Creation and focus messages have to be run and dropped here, or they would show up in
        // the exact lists the tests compare.
        rec.session.runUntilIdle();
        rec.take();
    }
    Recorder rec;
    HWND w = nullptr;
};

TEST_F(MessagesTest, SendRunsAtOncePostWaitsForTheLoop) {
    PostMessageW(w, WM_USER, 1, 0);
    // Sent second but logged first: sending calls the window procedure directly and leaves the
    // posted message in the queue.
    SendMessageW(w, WM_COMMAND, 2, 0);
    EXPECT_THAT(rec.take(), ElementsAre("w:COMMAND 2"));
    rec.session.runUntilIdle();
    EXPECT_THAT(rec.take(), ElementsAre("w:USER 1"));
}

TEST_F(MessagesTest, PostedComeBeforePaintAndPaintBeforeTimers) {
    SetTimer(w, 5, 10, nullptr);
    // Sleeping on the backend moves the clock without running the loop; wait() would have
    // delivered the timer before the other messages existed.
    rec.session.backend().sleep(20);  // the timer is due, nothing has run yet
    InvalidateRect(w, nullptr, TRUE);
    PostMessageW(w, WM_USER, 1, 0);
    PostMessageW(w, WM_USER, 2, 0);
    rec.session.runUntilIdle();
    // The erase follows PAINT in the log because it is sent while WM_PAINT is being handled.
    EXPECT_THAT(rec.take(), ElementsAre("w:USER 1", "w:USER 2", "w:PAINT", "w:ERASEBKGND", "w:TIMER 5"));
}

TEST_F(MessagesTest, QuitComesAfterPostedMessagesAndBeforePaint) {
    InvalidateRect(w, nullptr, FALSE);
    PostMessageW(w, WM_USER, 1, 0);
    PostQuitMessage(3);
    MSG msg;
    ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, WM_USER);
    // GetMessageW returns FALSE for WM_QUIT, with the exit code in wParam. The quit overtakes the
    // paint although the invalidation came first.
    ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_TRUE(GetUpdateRect(w, nullptr, FALSE)) << "the paint is still waiting";
}

TEST_F(MessagesTest, PeekWithoutRemovingLeavesTheMessage) {
    PostMessageW(w, WM_USER, 9, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    // The filter runs from WM_USER to WM_USER, so it matches that one message. This call removes
    // it, and the next finds nothing.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 9u);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
}

TEST_F(MessagesTest, TimerFiresEachIntervalAndNotBefore) {
    SetTimer(w, 7, 500, nullptr);
    rec.session.wait(499);
    EXPECT_THAT(rec.take(), IsEmpty());
    rec.session.wait(1);
    EXPECT_THAT(rec.take(), ElementsAre("w:TIMER 7"));
    // The timer rearms itself after firing, without another SetTimer.
    rec.session.wait(500);
    EXPECT_THAT(rec.take(), ElementsAre("w:TIMER 7"));
    EXPECT_TRUE(KillTimer(w, 7));
    rec.session.wait(2000);
    EXPECT_THAT(rec.take(), IsEmpty());
    EXPECT_FALSE(KillTimer(w, 7));
}

TEST_F(MessagesTest, SettingARunningTimerAgainRestartsIt) {
    SetTimer(w, 4001, 500, nullptr);
    rec.session.wait(300);
    // The same window and id replace the running timer. Set at 0 and again at 300, it is due at
    // 800, so the checks fall at 799 and 800.
    SetTimer(w, 4001, 500, nullptr);
    rec.session.wait(499);
    EXPECT_THAT(rec.take(), IsEmpty()) << "the first setting would have fired at 500";
    rec.session.wait(1);
    EXPECT_THAT(rec.take(), ElementsAre("w:TIMER 4001"));
}

TEST_F(MessagesTest, TwoTimersFireInTheirOwnTime) {
    SetTimer(w, 1, 300, nullptr);
    SetTimer(w, 2, 200, nullptr);
    // Timer 2 is due at 200 and timer 1 at 300; timer 2's next turn, at 400, lies beyond the wait.
    rec.session.wait(300);
    EXPECT_THAT(rec.take(), ElementsAre("w:TIMER 2", "w:TIMER 1"));
}

// A timer procedure is a plain function pointer and cannot capture a test's state, so the ids go
// to this shared vector, which a test must clear first.
std::vector<UINT_PTR> procCalls;
void timerProc(HWND, UINT, UINT_PTR id, DWORD) { procCalls.push_back(id); }

TEST_F(MessagesTest, TimerProcedureRunsInsteadOfTheWindowProcedure) {
    procCalls.clear();
    SetTimer(w, 3, 100, &timerProc);
    rec.session.wait(100);
    EXPECT_THAT(procCalls, ElementsAre(3u));
    EXPECT_THAT(rec.take(), IsEmpty());
}

TEST_F(MessagesTest, DestroyingAWindowStopsItsTimers) {
    SetTimer(w, 1, 100, nullptr);
    DestroyWindow(w);
    // A surviving timer would be due within 100 ms, so a next wake further off than that shows it
    // is gone.
    EXPECT_EQ(wm::NextWakeMs() - rec.session.now() > 100, true);
}

struct KeyCase {
    const char* key;
    std::vector<std::string> expected;
};

// MessagesTest already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class TranslateTest : public MessagesTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TranslateTest, KeyGivesItsCharacters) {
    rec.session.key(GetParam().key);
    EXPECT_EQ(rec.take(), GetParam().expected);
}

// The character sits between down and up because it comes from the press. The arrow has none, and
// the letter key is 65 while its character is 97, the lower-case a.
INSTANTIATE_TEST_SUITE_P(
    Keys, TranslateTest,
    ::testing::Values(KeyCase{"action", {"w:KEYDOWN 134", "w:CHAR 13", "w:KEYUP 134"}},
                      KeyCase{"escape", {"w:KEYDOWN 135", "w:CHAR 27", "w:KEYUP 135"}},
                      KeyCase{"back", {"w:KEYDOWN 8", "w:CHAR 8", "w:KEYUP 8"}},
                      // A host letter's character comes as text, exactly once.
                      KeyCase{"a", {"w:KEYDOWN 65", "w:CHAR 97", "w:KEYUP 65"}},
                      KeyCase{"left", {"w:KEYDOWN 37", "w:KEYUP 37"}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.key); });

TEST_F(MessagesTest, HardwareButtonsNeverRepeatOtherKeysDo) {
    backend::Event e;
    e.kind = backend::EventKind::KeyDown;
    e.repeat = true;
    e.virtualKey = VK_ACTION;
    device::Feed(e);
    // The same repeat event is fed again with another key, so the key code alone decides that the
    // first is dropped and this one arrives.
    e.virtualKey = VK_DOWN;
    device::Feed(e);
    rec.session.runUntilIdle();
    EXPECT_THAT(rec.take(), ElementsAre("w:KEYDOWN 40"));
}

TEST_F(MessagesTest, TypedTextArrivesAsCharacters) {
    rec.session.type(u"4.5");
    // Typed text brings characters without key presses: 52, 46 and 53 are "4", "." and "5".
    EXPECT_THAT(rec.take(), ElementsAre("w:CHAR 52", "w:CHAR 46", "w:CHAR 53"));
}

TEST_F(MessagesTest, IdleProgramWakesOnlyForTheClock) {
    // Ten quiet minutes of a GetMessageW loop: the backend is asked to wait about once a
    // minute (the navigation bar's clock), never in a spin.
    backend::HeadlessBackend& b = rec.session.backend();
    b.queueWait(10 * 60000);
    b.setCloseWhenDone(true);
    const int before = b.waitCount();
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        // Leaving before the dispatch ends the loop without the window procedure handling the
        // close.
        if (msg.message == WM_CLOSE) break;
        DispatchMessageW(&msg);
    }
    // Ten minutes allow about ten waits for the clock, with two to spare.
    EXPECT_LE(b.waitCount() - before, 12);
    EXPECT_GE(rec.session.now(), 10u * 60000u);
}

}  // namespace
}  // namespace ce::testing
