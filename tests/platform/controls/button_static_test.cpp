// Push buttons, the default push button, the group box and labels on the headless device.
#include <gtest/gtest.h>

#include "control_fixture.h"
#include "platform/controls/common_controls.h"
#include "platform/controls/button.h"
#include "platform/controls/static.h"
#include "platform/device/device.h"

namespace ce::testing {
namespace {

// The control classes are registered in the constructor, since create in the test bodies needs
// them to exist.
class ButtonTest : public ControlFixture {
protected:
    ButtonTest() { RegisterStandardControlClasses(); }

    // Taking the notifications also removes them, so each call counts the clicks since the
    // previous one. That is why the Space test can expect 1 twice.
    int clicks(int id) {
        int n = 0;
        for (const Notification& c : take(WM_COMMAND))
            if (HIWORD(c.wParam) == BN_CLICKED && LOWORD(c.wParam) == id) ++n;
        return n;
    }
    void downOn(HWND control) {
        // The middle of the 70 x 30 buttons used here, converted from the control's own
        // coordinates.
        const POINT p = at(control, 35, 15);
        down(p.x, p.y);
    }
    // screenPixel reads the whole screen, so pixel checks need the window's screen rectangle and
    // not its client one.
    static RECT onScreen(HWND control) {
        RECT r;
        GetWindowRect(control, &r);
        return r;
    }
};

TEST_F(ButtonTest, ATapInsideClicksOnceOnRelease) {
    const HWND button = create(WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP, 20, 20, 70, 30, 7, u"OK");
    downOn(button);
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    // Pressing alone must not click; the notification belongs to the release.
    EXPECT_EQ(clicks(7), 0);
    const POINT p = at(button, 35, 15);
    up(p.x, p.y);
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    EXPECT_EQ(clicks(7), 1);
}

TEST_F(ButtonTest, LeavingTheButtonBeforeLiftingTheStylusCancelsTheClick) {
    const HWND button = create(WC_BUTTONW, BS_PUSHBUTTON, 20, 20, 70, 30, 7, u"OK");
    downOn(button);
    // Beyond the 70 x 30 button in both directions. The button must go on following the stylus out
    // there, or it could not pop up now and go down again when the stylus returns.
    const POINT outside = at(button, 100, 50);
    move(outside.x, outside.y);
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    const POINT inside = at(button, 10, 10);
    move(inside.x, inside.y);
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    // The last position decides: having been back inside does not count once the stylus lifts
    // outside.
    move(outside.x, outside.y);
    up(outside.x, outside.y);
    EXPECT_EQ(clicks(7), 0);
}

TEST_F(ButtonTest, DisabledButtonsIgnoreTaps) {
    const HWND button = create(WC_BUTTONW, BS_PUSHBUTTON, 20, 20, 70, 30, 7, u"OK");
    EnableWindow(button, FALSE);
    tapOn(button, 30, 15);
    EXPECT_EQ(clicks(7), 0);
}

TEST_F(ButtonTest, TheDefaultButtonHasABlackFrameAndSaysSo) {
    const HWND plain = create(WC_BUTTONW, BS_PUSHBUTTON, 10, 20, 60, 30, 1, u"Info");
    const HWND def = create(WC_BUTTONW, BS_DEFPUSHBUTTON, 100, 20, 60, 30, 2, u"Quit");
    // Painting is done from the message loop, so it has to run before pixels are read.
    session.runUntilIdle();
    const RECT p = onScreen(plain);
    const RECT d = onScreen(def);
    // The default button has a black line around the ordinary look: its white edge sits one pixel
    // further in, where a plain button has it at the corner.
    EXPECT_EQ(screenPixel(d.left, d.top), RGB(0, 0, 0));
    EXPECT_EQ(screenPixel(d.left + 1, d.top + 1), RGB(255, 255, 255));
    EXPECT_EQ(screenPixel(p.left, p.top), RGB(255, 255, 255));
    EXPECT_EQ(screenPixel(p.left + 5, p.top + 5), GetSysColor(COLOR_BTNFACE));
    // The dialog code is how a dialog tells the two kinds apart, so each must report its own flag.
    EXPECT_EQ(SendMessageW(def, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessageW(plain, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON, DLGC_UNDEFPUSHBUTTON);
}

TEST_F(ButtonTest, AGroupBoxNeverClicksAndLetsTapsThrough) {
    const HWND group = create(WC_BUTTONW, BS_GROUPBOX, 10, 10, 200, 100, 9, u"Units");
    tapOn(group, 50, 50);
    EXPECT_EQ(clicks(9), 0);
    // A tap on the empty inside must not take the focus either.
    EXPECT_NE(GetFocus(), group);
    // Its frame is drawn in grey, with the caption interrupting the top edge.
    session.runUntilIdle();
    const RECT r = onScreen(group);
    EXPECT_EQ(screenPixel(r.left, r.bottom - 2), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(screenPixel(r.left + 50, r.top + 50), GetSysColor(COLOR_STATIC));
}

TEST_F(ButtonTest, SpaceClicksTheFocusedButtonAndClickMessageToo) {
    const HWND button = create(WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP, 20, 20, 70, 30, 7, u"OK");
    SetFocus(button);
    backend::Event e;
    e.kind = backend::EventKind::KeyDown;
    e.virtualKey = VK_SPACE;
    // Lets creation and focus changes settle, and the take below throws away what they sent, so
    // the count covers the key alone.
    session.runUntilIdle();
    take();
    // Press and release are both queued before the loop runs; the click is counted after the pair.
    device::Feed(e);
    e.kind = backend::EventKind::KeyUp;
    device::Feed(e);
    session.runUntilIdle();
    EXPECT_EQ(clicks(7), 1);
    SendMessageW(button, BM_CLICK, 0, 0);
    // No loop run is needed here, because SendMessageW returns after the button has handled the
    // click.
    EXPECT_EQ(clicks(7), 1);
}

// The columns of the static's rectangle that hold text-coloured pixels.
struct Ink {
    // -1 means that no black pixel was found, as column 0 is a valid answer.
    int first = -1;
    int last = -1;
};

// Walks column by column from the left: the first black column is kept, the last one is
// overwritten as the scan goes on. Both are offsets from the control's left edge, so controls at
// different places can be compared. Paint must be finished before the call.
Ink inkOf(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    Ink ink;
    for (int x = r.left; x < r.right; ++x)
        for (int y = r.top; y < r.bottom; ++y)
            if (screenPixel(x, y) == RGB(0, 0, 0)) {
                if (ink.first < 0) ink.first = x - r.left;
                ink.last = x - r.left;
            }
    return ink;
}

TEST_F(ButtonTest, LabelsAlignTheirTextLeftCentredOrRight) {
    const HWND left = create(WC_STATICW, SS_LEFT, 10, 10, 150, 20, 1, u"km");
    const HWND centre = create(WC_STATICW, SS_CENTER, 10, 40, 150, 20, 2, u"km");
    const HWND right = create(WC_STATICW, SS_RIGHT, 10, 70, 150, 20, 3, u"km");
    session.runUntilIdle();
    const Ink l = inkOf(left);
    const Ink c = inkOf(centre);
    const Ink r = inkOf(right);
    // Without this guard a label that drew nothing would give -1 and pass the next check.
    ASSERT_GE(l.first, 0);
    EXPECT_LT(l.first, 3);
    EXPECT_GT(r.last, 145);
    // One less than the number of columns, but equally so for all three labels, so the comparisons
    // hold. The 3 pixels of tolerance below cover rounding and the space beside the glyphs.
    const int width = l.last - l.first;
    EXPECT_NEAR(c.first, (150 - width) / 2, 3);
    EXPECT_EQ(r.last - r.first, width);
    EXPECT_EQ(c.last - c.first, width);
}

TEST_F(ButtonTest, APrefixUnderlinesUnlessNoPrefixIsSet) {
    const HWND prefixed = create(WC_STATICW, SS_LEFT, 10, 10, 150, 20, 1, u"&&x");
    const HWND plain = create(WC_STATICW, SS_LEFT | SS_NOPREFIX, 10, 40, 150, 20, 2, u"&&x");
    session.runUntilIdle();
    // "&&" shows one ampersand with a prefix, two without: the plain label is wider.
    const Ink a = inkOf(prefixed);
    const Ink b = inkOf(plain);
    EXPECT_GT(b.last - b.first, a.last - a.first);
}

TEST_F(ButtonTest, TheIconStaticTakesItsIconsSize) {
    // The XPM header reads width 3, height 2, two colours, one character per pixel.
    static const char* const kDot[] = {"3 2 2 1", ". c None", "k c #000000", "k.k", ".k."};
    const HICON icon = CreateIconFromXpm(kDot);
    // Made at 40 x 40 so that the 3 x 2 client area below can come only from the icon.
    const HWND picture = create(WC_STATICW, SS_ICON, 10, 10, 40, 40, 1);
    SendMessageW(picture, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    RECT client;
    GetClientRect(picture, &client);
    EXPECT_EQ(client.right, 3);
    EXPECT_EQ(client.bottom, 2);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(picture, STM_GETICON, 0, 0)), icon);
    // The control goes first, so it never holds an icon that has been destroyed.
    DestroyWindow(picture);
    DestroyIcon(icon);
}

}  // namespace
}  // namespace ce::testing
