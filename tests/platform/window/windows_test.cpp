// Creating and destroying windows, stored values, the tree, activation and the input panel.
#include <algorithm>
#include <iterator>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/device/sip.h"
#include "platform/window/shell.h"
#include "support/recorder.h"

namespace ce::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sets the lowest bit of a handle and keeps the others, so 0x1000 becomes 0x1001. The foreground
// tests pass the result to SetForegroundWindow, which must still find the window whose plain
// handle they hold.
HWND marked(HWND h) { return reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(h) | 1); }

TEST(Create, DefaultPositionAndSizeAreTheVisibleDesktop) {
    Recorder rec;
    HWND w = CreateWindowExW(0, u"Rec", u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    RECT r;
    ASSERT_TRUE(GetWindowRect(w, &r));
    // With all four values left to CW_USEDEFAULT the window starts at row 26 and ends at 320. The
    // client area is as high as the window, 320 - 26 = 294, so this style gives up no pixels to a
    // frame.
    EXPECT_EQ(r, (RECT{0, 26, 240, 320}));
    ASSERT_TRUE(GetClientRect(w, &r));
    EXPECT_EQ(r, (RECT{0, 0, 240, 294}));
    EXPECT_EQ(GetForegroundWindow(), w);
    EXPECT_EQ(FindWindowW(u"rec", nullptr), w) << "class names ignore case";
    EXPECT_EQ(FindWindowW(nullptr, u"Main"), w);
    EXPECT_EQ(FindWindowW(u"Nothing", nullptr), nullptr);
}

void* seenParam = nullptr;
// Turns down its own creation and hands the other messages to the default procedure. It notes the
// creation parameter first, because -1 ends the creation and CreateWindowExW then gives back null.
LRESULT refusingProc(HWND hwnd, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_CREATE) {
        seenParam = reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams;
        return -1;
    }
    return DefWindowProcW(hwnd, m, w, l);
}

TEST(Create, CreateResultOfMinusOneFailsTheCreation) {
    device::HeadlessSession session;
    WNDCLASSW wc;
    wc.lpfnWndProc = &refusingProc;
    wc.lpszClassName = u"Refusing";
    RegisterClassW(&wc);
    EXPECT_EQ(RegisterClassW(&wc), 0) << "a class name is registered once";
    int param = 0;
    HWND w = CreateWindowExW(0, u"Refusing", u"", WS_VISIBLE, 0, 26, 100, 100, nullptr, nullptr, nullptr, &param);
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(seenParam, &param);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST(Create, ChildIsFoundByItsNumberAndLivesInItsParentsCoordinates) {
    Recorder rec;
    HWND main = rec.create("main", WS_VISIBLE, kMain);
    // A child's rectangle counts from its parent's client corner. Main's lies at (0, 26), so top
    // 20 becomes screen row 46 and bottom 40 becomes 66, while left and right stay 10 and 60.
    HWND a = rec.create("a", WS_CHILD | WS_VISIBLE, RECT{10, 20, 60, 40}, main, 1004);
    // WS_POPUP makes main the owner instead of the containing parent, so GetParent answers main
    // and yet IsChild is false. Without WS_VISIBLE it stays hidden.
    HWND popup = rec.create("popup", WS_POPUP, RECT{0, 100, 100, 200}, main);
    EXPECT_EQ(GetDlgItem(main, 1004), a);
    EXPECT_EQ(GetDlgCtrlID(a), 1004);
    EXPECT_EQ(GetDlgItem(main, 1005), nullptr);
    EXPECT_EQ(GetParent(a), main);
    EXPECT_EQ(GetParent(popup), main) << "a pop-up's parent is its owner";
    EXPECT_EQ(GetWindow(popup, GW_OWNER), main);
    EXPECT_TRUE(IsChild(main, a));
    EXPECT_FALSE(IsChild(main, popup));
    RECT r;
    GetWindowRect(a, &r);
    EXPECT_EQ(r, (RECT{10, 46, 60, 66}));
    POINT p{0, 0};
    MapWindowPoints(a, main, &p, 1);
    EXPECT_EQ(p, (POINT{10, 20}));
    EXPECT_FALSE(IsWindowVisible(popup));
}

TEST(Create, ChildrenWalkInCreationOrder) {
    Recorder rec;
    HWND main = rec.create("main", WS_VISIBLE, kMain);
    HWND a = rec.create("a", WS_CHILD, RECT{0, 0, 1, 1}, main, 1);
    HWND b = rec.create("b", WS_CHILD, RECT{0, 0, 1, 1}, main, 2);
    HWND c = rec.create("c", WS_CHILD, RECT{0, 0, 1, 1}, main, 3);
    // A new child goes behind its siblings, so GW_CHILD gives the first one made and GW_HWNDNEXT
    // leads to the later ones. The walk ends in null rather than wrapping round.
    EXPECT_EQ(GetWindow(main, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), c);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
}

TEST(Values, StyleIdUserDataAndExtraBytes) {
    device::HeadlessSession session;
    WNDCLASSW wc;
    wc.lpfnWndProc = &DefWindowProcW;
    // Room for three pointer-sized values. Where LONG_PTR has eight bytes that is 24, so offsets
    // 0, 8 and 16 are valid and 24 is the first one past the end.
    wc.cbWndExtra = 3 * static_cast<int>(sizeof(LONG_PTR));
    wc.lpszClassName = u"WithExtra";
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(0, u"WithExtra", u"x", WS_VISIBLE | WS_BORDER, 0, 26, 100, 100, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE)), WS_VISIBLE | WS_BORDER);
    EXPECT_EQ(SetWindowLongPtrW(w, GWLP_USERDATA, 77), 0);
    EXPECT_EQ(GetWindowLongPtrW(w, GWLP_USERDATA), 77);
    // Needs more than 32 bits, so a slot that kept just the low half would give back a different
    // number.
    const LONG_PTR big = static_cast<LONG_PTR>(0x123456789ABCLL);
    SetWindowLongPtrW(w, static_cast<int>(sizeof(LONG_PTR)), big);
    EXPECT_EQ(GetWindowLongPtrW(w, static_cast<int>(sizeof(LONG_PTR))), big);
    EXPECT_EQ(GetWindowLongPtrW(w, 0), 0);
    EXPECT_EQ(SetWindowLongPtrW(w, 3 * static_cast<int>(sizeof(LONG_PTR)), 5), 0) << "past the extra bytes";
    EXPECT_EQ(GetWindowLongPtrW(w, 3 * static_cast<int>(sizeof(LONG_PTR))), 0);
    EXPECT_EQ(GetWindowLongPtrW(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&DefWindowProcW));
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client, (RECT{0, 0, 98, 98})) << "the border takes a pixel each side";
}

TEST(Values, WindowTextGoesThroughTheMessages) {
    Recorder rec;
    HWND w = rec.create("w", WS_VISIBLE, kMain);
    EXPECT_TRUE(SetWindowTextW(w, u"Odovo"));
    EXPECT_EQ(GetWindowTextLengthW(w), 5);
    // Four places hold three characters and the terminator, so "Odovo" is cut to "Odo" and the
    // call returns 3, the count without the terminator.
    WCHAR buffer[4];
    EXPECT_EQ(GetWindowTextW(w, buffer, 4), 3);
    EXPECT_EQ(std::u16string(buffer), u"Odo");
}

TEST(Destroy, OwnedWindowsFirstThenParentBeforeChildren) {
    Recorder rec;
    HWND main = rec.create("main", WS_VISIBLE, kMain);
    HWND a = rec.create("a", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, main, 1);
    HWND a1 = rec.create("a1", WS_CHILD | WS_VISIBLE, RECT{0, 0, 5, 5}, a, 2);
    HWND b = rec.create("b", WS_CHILD | WS_VISIBLE, RECT{20, 0, 30, 10}, main, 3);
    HWND popup = rec.create("popup", WS_POPUP | WS_VISIBLE, RECT{0, 100, 100, 200}, main);
    rec.take();
    EXPECT_TRUE(DestroyWindow(main));
    // The filter keeps entries that contain the text, so NCDESTROY matches too. The owned popup is
    // finished completely first. Then DESTROY goes down the tree, main, a, a1, b, and NCDESTROY
    // comes back up, so a parent outlives its children's last message.
    EXPECT_THAT(only(rec.take(), "DESTROY"),
                ElementsAre("popup:DESTROY", "popup:NCDESTROY", "main:DESTROY", "a:DESTROY", "a1:DESTROY",
                            "b:DESTROY", "a1:NCDESTROY", "a:NCDESTROY", "b:NCDESTROY", "main:NCDESTROY"));
    for (HWND h : {main, a, a1, b, popup}) EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST(Destroy, DeadHandlesFailSafely) {
    Recorder rec;
    HWND w = rec.create("w", WS_VISIBLE, kMain);
    DestroyWindow(w);
    RECT r;
    // Filled beforehand to tell an emptied buffer from an untouched one: even when it fails,
    // GetWindowTextW must write the terminator.
    WCHAR text[8] = u"keep";
    EXPECT_FALSE(DestroyWindow(w));
    EXPECT_FALSE(SetWindowTextW(w, u"x"));
    EXPECT_EQ(GetWindowTextW(w, text, 8), 0);
    EXPECT_EQ(text[0], 0);
    EXPECT_FALSE(GetWindowRect(w, &r));
    EXPECT_EQ(SendMessageW(w, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessageW(w, WM_USER, 0, 0));
    EXPECT_FALSE(InvalidateRect(w, nullptr, TRUE));
    EXPECT_EQ(GetDC(w), nullptr);
    EXPECT_EQ(SetTimer(w, 1, 100, nullptr), 0u);
    EXPECT_EQ(SetFocus(w), nullptr);
    EXPECT_FALSE(SetForegroundWindow(w));
    HWND next = rec.create("next", WS_VISIBLE, kMain);
    EXPECT_NE(next, w) << "handles are never reused";
}

TEST(Destroy, DestroyingTheFocusMovesItToTheParent) {
    Recorder rec;
    HWND main = rec.create("main", WS_VISIBLE, kMain);
    HWND a = rec.create("a", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, main, 1);
    SetFocus(a);
    DestroyWindow(a);
    EXPECT_EQ(GetFocus(), main);
}

TEST(Destroy, CloseDestroysByDefault) {
    Recorder rec;
    HWND w = rec.create("w", WS_VISIBLE, kMain);
    // A posted message only waits in the queue. The window lives until the session runs and the
    // default handling of WM_CLOSE destroys it.
    PostMessageW(w, WM_CLOSE, 0, 0);
    rec.session.runUntilIdle();
    EXPECT_FALSE(IsWindow(w));
}

TEST(Foreground, HandleWithItsLowBitSetBringsTheWindowForward) {
    Recorder rec;
    HWND a = rec.create("a", WS_VISIBLE, kMain);
    HWND b = rec.create("b", WS_VISIBLE, kMain);
    ASSERT_EQ(GetForegroundWindow(), b);
    rec.take();
    EXPECT_TRUE(SetForegroundWindow(marked(a)));
    EXPECT_EQ(GetForegroundWindow(), a);
    // The window losing activation is told first, with 0, and then the one gaining it, with 1.
    EXPECT_THAT(only(rec.take(), "ACTIVATE"), ElementsAre("b:ACTIVATE 0", "a:ACTIVATE 1"));
    EXPECT_EQ(GetWindow(a, GW_HWNDFIRST), a) << "a is on top";
}

TEST(Foreground, OwnedWindowsComeForwardWithTheirOwner) {
    Recorder rec;
    HWND main = rec.create("main", WS_VISIBLE, kMain);
    HWND dialog = rec.create("dialog", WS_POPUP | WS_VISIBLE, RECT{20, 60, 220, 160}, main);
    HWND other = rec.create("other", WS_VISIBLE, kMain);
    ASSERT_EQ(GetForegroundWindow(), other);
    EXPECT_TRUE(SetForegroundWindow(marked(main)));
    EXPECT_EQ(GetForegroundWindow(), dialog) << "the owned window last active";
    // Reads the stacking from the top: dialog, then main, with other somewhere below. The owner
    // moved up together with the window it owns.
    EXPECT_EQ(GetWindow(other, GW_HWNDFIRST), dialog);
    EXPECT_EQ(GetWindow(dialog, GW_HWNDNEXT), main);
}

TEST(Foreground, DestroyingTheActiveWindowActivatesItsOwner) {
    Recorder rec;
    HWND main = rec.create("main", WS_VISIBLE, kMain);
    HWND dialog = rec.create("dialog", WS_POPUP | WS_VISIBLE, RECT{20, 60, 220, 160}, main);
    ASSERT_EQ(GetActiveWindow(), dialog);
    rec.take();
    DestroyWindow(dialog);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_THAT(only(rec.take(), "ACTIVATE"), ElementsAre("dialog:ACTIVATE 0", "main:ACTIVATE 1"));
}

TEST(SetWindowPos, SizeChangeSendsSizeAndRedrawsAsTheClassAsks) {
    Recorder rec;
    HWND w = rec.create("w", WS_VISIBLE, kMain);
    // Runs the first paint, since an update region left over from creation would make the last
    // check fail.
    rec.session.runUntilIdle();
    rec.take();
    // SWP_NOMOVE has the two zeros ignored, so the top stays at 26 and the bottom becomes 26 + 214
    // = 240.
    SetWindowPos(w, nullptr, 0, 0, 240, 214, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_THAT(only(rec.take(), "SIZE"), ElementsAre("w:SIZE"));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r, (RECT{0, 26, 240, 240}));
    EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE)) << "a shrinking window without CS_VREDRAW keeps its pixels";
}

TEST(InputPanel, RaisingItBroadcastsAndShrinksTheVisibleDesktop) {
    Recorder rec;
    HWND a = rec.create("a", WS_VISIBLE, kMain);
    HWND b = rec.create("b", WS_VISIBLE, kMain);
    (void)a;
    (void)b;
    rec.session.runUntilIdle();
    rec.take();
    SIPINFO info;
    info.cbSize = 44;
    EXPECT_FALSE(SipGetInfo(&info)) << "the size field must be 48";
    info.cbSize = 48;
    ASSERT_TRUE(SipGetInfo(&info));
    EXPECT_EQ(info.rcVisibleDesktop, (RECT{0, 26, 240, 320}));
    EXPECT_EQ(info.fdwFlags & SIPF_ON, 0u);

    rec.session.key("sip");
    // The broadcast goes from the top window down, so b, created later, hears it before a.
    EXPECT_THAT(only(rec.take(), "WININICHANGE"), ElementsAre("b:WININICHANGE 224", "a:WININICHANGE 224"));
    ASSERT_TRUE(SipGetInfo(&info));
    // The panel takes the lowest 80 rows. The visible desktop now ends at 240, exactly where the
    // panel's rectangle begins, with neither overlap nor gap.
    EXPECT_EQ(info.rcVisibleDesktop, (RECT{0, 26, 240, 240}));
    EXPECT_EQ(info.rcSipRect, (RECT{0, 240, 240, 320}));
    EXPECT_NE(info.fdwFlags & SIPF_ON, 0u);

    rec.session.tap(200, 334);  // the strip's panel button lowers it again
    EXPECT_THAT(only(rec.take(), "WININICHANGE"), ElementsAre("b:WININICHANGE 224", "a:WININICHANGE 224"));
    EXPECT_FALSE(device::InputPanelUp());
}

TEST(InputPanel, ItsKeysTypeIntoTheFocus) {
    Recorder rec;
    HWND w = rec.create("w", WS_VISIBLE, kMain);
    SetFocus(w);
    SipShowIM(SIPF_ON);
    rec.session.runUntilIdle();
    rec.take();
    rec.session.tap(5, 265);   // q, second row
    rec.session.tap(29, 245);  // 2, first row
    rec.session.tap(220, 305);  // Enter, last row
    // One tap gives a press, a character and a release. Press and release carry the key code, 81
    // for Q, while the character is the lower-case letter, 113. For the digit 2 and for Enter both
    // numbers are alike, 50 and 13.
    EXPECT_THAT(only(rec.take(), "w:"), ElementsAre("w:KEYDOWN 81", "w:CHAR 113", "w:KEYUP 81", "w:KEYDOWN 50",
                                                    "w:CHAR 50", "w:KEYUP 50", "w:KEYDOWN 13", "w:CHAR 13", "w:KEYUP 13"));
}

TEST(Caption, CloseBoxSendsSysCommandClose) {
    Recorder rec;
    HWND w = rec.create("w", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, RECT{20, 60, 220, 160});
    rec.session.runUntilIdle();
    rec.take();
    RECT r;
    GetWindowRect(w, &r);
    rec.session.tap(r.right - 8, r.top + 8);
    EXPECT_FALSE(IsWindow(w));
    // 61536 is 0xF060, SC_CLOSE. The window is gone by now, so the command was carried through to
    // destruction.
    EXPECT_THAT(only(rec.take(), "SYSCOMMAND"), ElementsAre("w:SYSCOMMAND 61536"));
}


TEST(SetWindowPos, MovingAChildRepaintsWhereItWasAndWhereItGoes) {
    Recorder rec;
    HWND main = rec.create("main", WS_VISIBLE, kMain);
    HWND a = rec.create("a", WS_CHILD | WS_VISIBLE, RECT{0, 0, 20, 20}, main, 1);
    rec.session.runUntilIdle();
    rec.take();
    EXPECT_TRUE(MoveWindow(a, 100, 100, 20, 20, TRUE));
    RECT r;
    ASSERT_TRUE(GetUpdateRect(main, &r, FALSE));
    EXPECT_EQ(r, (RECT{0, 0, 20, 20})) << "the parent shows again where the child was";
    ASSERT_TRUE(GetUpdateRect(a, &r, FALSE));
    // The same numbers in other coordinates: the child measures from its own corner, which now
    // lies at (100, 100) in main.
    EXPECT_EQ(r, (RECT{0, 0, 20, 20}));
    rec.session.runUntilIdle();
    EXPECT_THAT(only(rec.take(), "PAINT"), ElementsAre("main:PAINT", "a:PAINT"));
}

TEST(SetWindowPos, VerticalRedrawClassRepaintsAllOnAHeightChange) {
    device::HeadlessSession session;
    WNDCLASSW wc;
    // The resize is the one used above without this flag, from 294 to 214 rows. Here the whole
    // remaining client area becomes invalid, although shrinking uncovers nothing new in it.
    wc.style = CS_VREDRAW;
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = u"VRedraw";
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(0, u"VRedraw", u"", WS_VISIBLE, 0, 26, 240, 294, nullptr, nullptr, nullptr, nullptr);
    session.runUntilIdle();
    SetWindowPos(w, nullptr, 0, 0, 240, 214, SWP_NOZORDER | SWP_NOMOVE);
    RECT r;
    ASSERT_TRUE(GetUpdateRect(w, &r, FALSE));
    EXPECT_EQ(r, (RECT{0, 0, 240, 214}));
}

TEST(ShowWindow, ShowingWithoutActivationLeavesTheActiveWindow) {
    Recorder rec;
    HWND main = rec.create("main", WS_VISIBLE, kMain);
    HWND list = rec.create("list", WS_POPUP, RECT{20, 60, 120, 160}, main);
    HWND tip = rec.create("tip", WS_POPUP, RECT{20, 200, 120, 220}, main, 0, false, WS_EX_NOACTIVATE);
    // ShowWindow returns whether the window was visible before, so this call gives FALSE and the
    // later SW_SHOW on the same list gives TRUE. That later call changes only the activation.
    EXPECT_FALSE(ShowWindow(list, SW_SHOWNA));
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(GetActiveWindow(), main);
    ShowWindow(tip, SW_SHOW);
    rec.session.tap(30, 210);
    EXPECT_EQ(GetActiveWindow(), main) << "a window that never activates, even when tapped";
    EXPECT_TRUE(ShowWindow(list, SW_SHOW));
    EXPECT_EQ(GetActiveWindow(), list);
    ShowWindow(list, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), main) << "activation returns to the owner";
}

TEST(ShowWindow, UpdateWindowPaintsAtOnce) {
    Recorder rec;
    HWND w = rec.create("w", WS_VISIBLE, kMain);
    rec.take();
    // No message loop runs in this test, so the paint must arrive inside the call itself. It uses
    // up the update region, which leaves the second call nothing to send.
    UpdateWindow(w);
    EXPECT_THAT(only(rec.take(), "PAINT"), ElementsAre("w:PAINT"));
    UpdateWindow(w);
    EXPECT_THAT(only(rec.take(), "PAINT"), IsEmpty()) << "nothing left to paint";
}

TEST(Messages, GetMessageRefusesADeadFilterWindow) {
    Recorder rec;
    HWND w = rec.create("w", WS_VISIBLE, kMain);
    DestroyWindow(w);
    MSG msg;
    // -1 sets a dead filter window apart from 0, which GetMessageW returns for WM_QUIT.
    EXPECT_EQ(GetMessageW(&msg, w, 0, 0), -1);
}

TEST(Caption, NavigationBarCaptionFollowsTheForegroundText) {
    Recorder rec;
    HWND w = rec.create("w", WS_VISIBLE, kMain);
    HWND dialog = rec.create("dialog", WS_POPUP | WS_VISIBLE, RECT{20, 60, 220, 160}, w);
    // The dialog was created last and is in front. With its own text empty, the caption falls back
    // to its owner's.
    SetWindowTextW(dialog, u"");
    EXPECT_EQ(wm::ForegroundCaption(), u"w") << "an empty caption shows its owner's";
    SetWindowTextW(dialog, u"About");
    EXPECT_EQ(wm::ForegroundCaption(), u"About");
}

// The program finds its folder from its own file name, so a short buffer must still come
// back terminated, and an empty one untouched.
struct ModuleNameCase {
    const char* name;
    DWORD capacity;
    std::u16string_view expected;
};

class ModuleFileName : public ::testing::TestWithParam<ModuleNameCase> {};

TEST_P(ModuleFileName, IsTheProgramFileCutAndTerminated) {
    const ModuleNameCase& c = GetParam();
    WCHAR buffer[32];
    // The filler shows up a write where none is due. As it is not zero, it also cannot stand in
    // for a terminator that was left out.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, c.capacity), c.expected.size());
    if (c.capacity == 0) {
        EXPECT_EQ(buffer[0], u'#');
    } else {
        EXPECT_EQ(std::u16string_view(buffer), c.expected);
    }
}

// The full name has 18 characters, so 19 is the smallest capacity that holds it whole. A capacity
// of 9 leaves eight characters and the terminator. None may exceed the 32 places of the test's
// buffer.
INSTANTIATE_TEST_SUITE_P(
    Capacities, ModuleFileName,
    ::testing::Values(ModuleNameCase{"Whole", 32, u"\\Windows\\Odovo.exe"},
                      ModuleNameCase{"ExactFit", 19, u"\\Windows\\Odovo.exe"},
                      ModuleNameCase{"CutToTheBuffer", 9, u"\\Windows"}, ModuleNameCase{"TerminatorOnly", 1, u""},
                      ModuleNameCase{"NoRoom", 0, u""}),
    [](const ::testing::TestParamInfo<ModuleNameCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ce::testing
