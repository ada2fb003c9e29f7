// Message boxes: their size follows their text within the screen, they are centred, modal
// to their owner, and end with the button pressed, Return, Escape or the close box.
#include <gtest/gtest.h>

#include <string>

#include "platform/controls/common_controls.h"
#include "platform/device/device.h"
#include "platform/dialogs/message_box.h"
#include "platform/gdi/tahoma.h"
#include "support/headless_session.h"
#include "support/modal_driver.h"

namespace ce::testing {
namespace {

// Seven line feeds close seven lines, and six of the lines hold tabs, so the text tests both line
// counting and tab columns.
constexpr char16_t kHelp[] =
    u"Action\t\tnext field\nRocker\t\tchanges\nAction (long)\tsaves\nEscape (long)\tdeletes\n"
    u"Doubletap\tStatistics\nEscape, \n then Action\tExit\n";

class MessageBoxTest : public ::testing::Test {
protected:
    // The control classes have to be registered before a STATIC window can be created. The owner
    // starts at 26 and is 294 high, so it ends at 320, the bottom edge the tests below use.
    MessageBoxTest() {
        RegisterStandardControlClasses();
        owner = CreateWindowExW(0, u"STATIC", u"Owner", WS_VISIBLE | WS_POPUP, 0, 26, 240, 294, nullptr,
                                nullptr, nullptr, nullptr);
        session.runUntilIdle();
    }

    // Shows a box and, in its first step, notes its rectangle; then presses key.
    int show(const char16_t* text, UINT type, const std::string& key, RECT* seen = nullptr) {
        // The step is queued before the box opens because MessageBoxW does not return until the
        // box has ended. The key is copied into the step, but the rectangle is written through the
        // caller's pointer, which must stay valid until then.
        driver.then([seen, key] {
            if (seen) GetWindowRect(GetActiveWindow(), seen);
            ModalDriver::key(key);
        });
        driver.start();
        return MessageBoxW(owner, text, u"Odovo", type);
    }

    // Members are built in this order and destroyed in reverse, so the session exists before the
    // driver and outlasts it.
    device::HeadlessSession session;
    ModalDriver driver;
    HWND owner = nullptr;
};

// With OK as the sole button, Escape too yields IDOK, where a box with a Cancel button yields
// IDCANCEL.
TEST_F(MessageBoxTest, ReturnOrEscapeEndAnOkBoxWithIdok) {
    EXPECT_EQ(show(u"Stored!", MB_OK, "action"), IDOK);
    ModalDriver again;
    again.then([] { ModalDriver::key("escape"); });
    again.start();
    EXPECT_EQ(MessageBoxW(owner, u"Deleted!", u"Odovo", MB_OK | MB_ICONINFORMATION), IDOK);
}

TEST_F(MessageBoxTest, ButtonsEndTheBoxWithTheirNumber) {
    driver.then([] { ModalDriver::key("escape"); });
    driver.start();
    EXPECT_EQ(MessageBoxW(owner, u"Sure?", u"Odovo", MB_OKCANCEL), IDCANCEL);

    ModalDriver tapOk;
    tapOk.then([] { ModalDriver::tap(GetDlgItem(GetActiveWindow(), IDOK)); });
    tapOk.start();
    EXPECT_EQ(MessageBoxW(owner, u"Sure?", u"Odovo", MB_OKCANCEL), IDOK);

    // MB_DEFBUTTON2 makes the second button the default, so the action key answers No here
    // although Yes comes first.
    ModalDriver second;
    second.then([] { ModalDriver::key("action"); });
    second.start();
    EXPECT_EQ(MessageBoxW(owner, u"Sure?", u"Odovo", MB_YESNO | MB_DEFBUTTON2), IDNO);
}

TEST_F(MessageBoxTest, TheCloseBoxEndsIt) {
    driver.then([] { ModalDriver::tapCloseBox(GetActiveWindow()); });
    driver.start();
    EXPECT_EQ(MessageBoxW(owner, u"Error with database access!", u"Odovo", MB_OK | MB_ICONINFORMATION), IDOK);
    EXPECT_FALSE(driver.gaveUp());
}

TEST_F(MessageBoxTest, TheOwnerIsDisabledWhileTheBoxIsUp) {
    bool disabled = false;
    HWND parent = nullptr;
    // The owner's state and the box's parent are sampled inside the step, since they can be seen
    // only while the modal loop runs. Once MessageBoxW has returned, the owner must be enabled and
    // active again.
    driver.then([&] {
        disabled = !IsWindowEnabled(owner);
        parent = GetParent(GetActiveWindow());
        ModalDriver::key("action");
    });
    driver.start();
    MessageBoxW(owner, u"Stored!", u"Odovo", MB_OK);
    EXPECT_TRUE(disabled);
    EXPECT_EQ(parent, owner);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(MessageBoxTest, ABoxWithoutOwnerWorksToo) {
    driver.then([] { ModalDriver::key("action"); });
    driver.start();
    EXPECT_EQ(MessageBoxW(nullptr, u"Error with database:\r\nfilling on 2003/04/17", u"Database Error", MB_OK), IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(MessageBoxTest, TheBoxGrowsWithItsLinesAndStaysCentredOnTheScreen) {
    RECT one{};
    RECT help{};
    show(u"Stored!", MB_OK | MB_ICONINFORMATION, "action", &one);
    ModalDriver second;
    second.then([&] {
        GetWindowRect(GetActiveWindow(), &help);
        ModalDriver::key("action");
    });
    second.start();
    MessageBoxW(owner, kHelp, u"Odovo - Information", MB_OK | MB_ICONINFORMATION);

    for (const RECT& r : {one, help}) {
        EXPECT_GE(r.left, 0);
        EXPECT_LE(r.right, 240);
        EXPECT_GE(r.top, device::kNavBarHeight);
        EXPECT_LE(r.bottom, 320);
        // Centring means left + right equals the screen width. The tolerance of 1 allows for
        // halving an odd remainder: a box 101 wide starts at (240 - 101) / 2 = 69 and ends at 170,
        // which sums to 239.
        EXPECT_NEAR(r.left + r.right, 240, 1);
        EXPECT_NEAR(r.top + r.bottom, device::kNavBarHeight + 320, 1);
    }
    // Seven lines against one, with the tab columns making the help text wider.
    EXPECT_GT(help.bottom - help.top, (one.bottom - one.top) + 50);
    EXPECT_GT(help.right - help.left, one.right - one.left);
}

// The message is much shorter than the caption, so the width has to come from the caption. The
// test measures the caption itself, in the bold caption font on a memory DC.
TEST_F(MessageBoxTest, AShortTextKeepsTheWholeBoldCaptionInView) {
    constexpr char16_t kCaption[] = u"Odovo - Information";
    const HDC hdc = CreateCompatibleDC(nullptr);
    const HFONT bold = captionFont();
    const HGDIOBJ previous = SelectObject(hdc, bold);
    SIZE captionSize{};
    GetTextExtentPoint32W(hdc, kCaption, static_cast<int>(std::u16string_view(kCaption).size()), &captionSize);
    // The font must be deselected before it is deleted, and the DC goes last.
    SelectObject(hdc, previous);
    DeleteObject(bold);
    DeleteDC(hdc);

    RECT box{};
    driver.then([&] {
        GetWindowRect(GetActiveWindow(), &box);
        ModalDriver::key("action");
    });
    driver.start();
    MessageBoxW(owner, u"km 1 to 2", kCaption, MB_OK | MB_ICONINFORMATION);
    // The caption starts 4 pixels in and stops at the close box, a caption bar's height wide.
    EXPECT_GE(box.right - box.left, 4 + captionSize.cx + GetSystemMetrics(SM_CYCAPTION));
}

TEST_F(MessageBoxTest, ALongLineWrapsWithinTheScreen) {
    RECT r{};
    show(u"This is a rather long message that cannot possibly fit on a single line of a palm-size screen",
         MB_OK, "action", &r);
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, 240);
    // The lower bound rejects a box that fits the screen merely by wrapping the text into a narrow
    // column.
    EXPECT_GT(r.right - r.left, 180);
}

TEST_F(MessageBoxTest, TextTallerThanTheScreenKeepsTheBoxOnIt) {
    std::u16string tall;
    // Forty lines cannot fit in the space, so the height must be cut to the screen. The lower
    // bound of 250 checks that the box still uses most of it.
    for (int i = 0; i < 40; ++i) tall += u"line\r\n";
    RECT r{};
    show(tall.c_str(), MB_OK, "action", &r);
    EXPECT_GE(r.top, device::kNavBarHeight);
    EXPECT_LE(r.bottom, 320);
    EXPECT_GT(r.bottom - r.top, 250);
}

TEST_F(MessageBoxTest, TheInformationIconIsDrawn) {
    // Counts the pixels of pure blue, adding 1 for each match; right and bottom are exclusive, as
    // in any RECT.
    auto blueIn = [](const RECT& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += device::Screen().pixel(x, y) == RGB(0, 0, 255);
        return n;
    };
    int withIcon = 0;
    int without = 0;
    driver.then([&] {
        RECT r;
        GetWindowRect(GetActiveWindow(), &r);
        withIcon = blueIn(r);
        ModalDriver::key("action");
    });
    driver.start();
    MessageBoxW(owner, u"Stored!", u"Odovo", MB_OK | MB_ICONINFORMATION);
    ModalDriver plain;
    plain.then([&] {
        RECT r;
        GetWindowRect(GetActiveWindow(), &r);
        // Below the caption bar, whose colour may be blue.
        r.top += GetSystemMetrics(SM_CYCAPTION) + 1;
        without = blueIn(r);
        ModalDriver::key("action");
    });
    plain.start();
    MessageBoxW(owner, u"Stored!", u"Odovo", MB_OK);
    EXPECT_GT(withIcon, 30);
    EXPECT_EQ(without, 0);
}

}  // namespace
}  // namespace ce::testing
