// Where the keyboard focus goes in a page of controls: back where it was after a modal loop,
// round all the tab stops in order, and what a button that loses it shows.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/modal_driver.h"
#include "support/owner_window.h"
#include "platform/backend/headless/headless.h"
#include "platform/controls/button.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/common_controls.h"
#include "platform/controls/date_picker.h"
#include "platform/controls/edit.h"
#include "platform/controls/static.h"
#include "platform/controls/track_bar.h"
#include "platform/device/device.h"
#include "support/headless_session.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/message_box.h"

namespace ce::testing {
namespace {

constexpr DWORD kControl = WS_CHILD | WS_VISIBLE;
constexpr DWORD kField = kControl | WS_BORDER | WS_TABSTOP;

// A page of a program: a child dialog in a plain top-level window, with fields, a label, a
// default button and a plain one.
constexpr DialogItemTemplate kPageItems[] = {
    {WC_EDITW, u"Fiat", 101, kField | ES_AUTOHSCROLL, 0, 4, 4, 44, 12},
    {WC_STATICW, u"km", IDC_STATIC, kControl | SS_LEFT, 0, 50, 6, 10, 9},
    {WC_EDITW, u"1234", 102, kField | ES_NUMBER | ES_RIGHT, 0, 56, 4, 42, 12},
    {WC_BUTTONW, u"Open", 201, kControl | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 40, 40, 14},
    {WC_BUTTONW, u"Info", 202, kControl | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 50, 40, 40, 14},
};
constexpr DialogTemplate kPage{
    .style = WS_CHILD | WS_VISIBLE | DS_SETFONT, .cx = 104, .cy = 60, .caption = u"", .pointSize = 12,
    .faceName = u"Tahoma", .items = kPageItems};

// An entry bar's mix of controls, made in the order that is their tab order. The static
// text and the field without WS_TABSTOP are no stops.
constexpr DialogItemTemplate kBarItems[] = {
    {WC_COMBOBOXW, u"", 1001, kControl | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 76, 13, 31, 90},
    {WC_EDITW, u"", 1004, kField | ES_NUMBER | ES_RIGHT, 0, 60, 0, 34, 12},
    {WC_EDITW, u"", 1005, kField | ES_AUTOHSCROLL, 0, 40, 13, 28, 12},
    {DATETIMEPICK_CLASSW, u"", 1000, kControl | WS_TABSTOP, 0, 22, 0, 39, 12},
    {WC_STATICW, u"l", 1008, kControl | SS_LEFT, 0, 69, 15, 8, 8},
    {WC_EDITW, u"", 1009, kControl | WS_BORDER, 0, 96, 0, 10, 12},
    {WC_EDITW, u"", 1003, kField | ES_AUTOHSCROLL, 0, 0, 13, 29, 12},
    {TRACKBAR_CLASSW, u"", 1020, kControl | WS_TABSTOP, 0, 1, 0, 21, 12},
};
constexpr DialogTemplate kBar{
    .style = WS_CHILD | WS_VISIBLE | DS_SETFONT, .cx = 108, .cy = 26, .caption = u"", .pointSize = 12,
    .faceName = u"Tahoma", .items = kBarItems};

constexpr DialogItemTemplate kBoxItems[] = {
    {WC_EDITW, u"", 101, kField, 0, 4, 4, 50, 12},
    {WC_BUTTONW, u"OK", IDOK, kControl | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 4, 40, 40, 14},
};
constexpr DialogTemplate kBox{
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, .cx = 96, .cy = 60,
    .caption = u"Box", .pointSize = 12, .faceName = u"Tahoma", .items = kBoxItems};

// The buttons' commands a page received.
std::vector<int>* gCommands = nullptr;

// A page takes no focus of its own.
INT_PTR pageProcedure(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && gCommands) gCommands->push_back(LOWORD(wParam));
    return FALSE;
}

INT_PTR boxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

class DialogFocusTest : public ::testing::Test {
protected:
    DialogFocusTest() {
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES | ICC_BAR_CLASSES};
        InitCommonControlsEx(&init);
        owner = createOwnerWindow(u"Owner");
        session.runUntilIdle();
        gCommands = &commands;
    }
    ~DialogFocusTest() override { gCommands = nullptr; }

    HWND makePage(const DialogTemplate& t) {
        page = CreateDialogIndirectParamW(nullptr, &t, owner, pageProcedure, 0);
        session.runUntilIdle();
        return page;
    }

    // A key as the program's loop takes it: the page's dialog keys first.
    void press(const std::string& name) {
        for (const auto& e : backend::KeyEvents(*backend::KeyByName(name), true, true)) device::Feed(e);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (page && IsDialogMessageW(page, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        session.runUntilIdle();
    }

    // The page's control that holds the focus, itself or through a part of it.
    int focusedId() const {
        HWND f = GetFocus();
        while (f && GetParent(f) != page) f = GetParent(f);
        return f ? GetDlgCtrlID(f) : 0;
    }

    static std::u16string textOf(HWND control) {
        WCHAR buffer[64] = {};
        GetWindowTextW(control, buffer, 64);
        return buffer;
    }

    // The button's pixels on the screen, row by row.
    static std::vector<COLORREF> pixelsOf(HWND button) {
        RECT r;
        GetWindowRect(button, &r);
        std::vector<COLORREF> pixels;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) pixels.push_back(device::Screen().pixel(x, y));
        return pixels;
    }

    device::HeadlessSession session;
    HWND owner = nullptr;
    HWND page = nullptr;
    std::vector<int> commands;
};

// ---- After a modal loop ------------------------------------------------------------------

struct ModalCase {
    const char* name;
    bool messageBox;  // else a modal dialog
    const char* closeKey;
};
void PrintTo(const ModalCase& c, std::ostream* os) { *os << c.name; }

class FocusAfterModalLoop : public DialogFocusTest, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(FocusAfterModalLoop, ReturnsToTheFieldThatHadIt) {
    makePage(kPage);
    const HWND field = GetDlgItem(page, 102);
    SetFocus(field);
    session.runUntilIdle();
    ModalDriver driver;
    const std::string closeKey = GetParam().closeKey;
    driver.then([closeKey] { ModalDriver::key(closeKey); });
    driver.start();
    if (GetParam().messageBox) {
        MessageBoxW(page, u"Text", u"Caption", MB_OK);
    } else {
        DialogBoxIndirectParamW(nullptr, &kBox, page, boxProcedure, 0);
    }
    session.runUntilIdle();
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), field);
    // The keys work again at once: Tab moves on, typing reaches the field.
    press("tab");
    EXPECT_EQ(focusedId(), 201);
    SetFocus(field);
    session.type(u"9");
    EXPECT_EQ(textOf(field), u"9");
    // The default button kept its thick frame, and Action presses it.
    EXPECT_TRUE(SendMessageW(GetDlgItem(page, 202), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
    commands.clear();
    press("action");
    EXPECT_EQ(commands, (std::vector<int>{202}));
}

TEST_P(FocusAfterModalLoop, StaysOffAWindowThatWentAwayMeanwhile) {
    makePage(kPage);
    const HWND field = GetDlgItem(page, 102);
    SetFocus(field);
    session.runUntilIdle();
    ModalDriver driver;
    const std::string closeKey = GetParam().closeKey;
    driver.then([field] { DestroyWindow(field); }).then([closeKey] { ModalDriver::key(closeKey); });
    driver.start();
    if (GetParam().messageBox) {
        MessageBoxW(page, u"Text", u"Caption", MB_OK);
    } else {
        DialogBoxIndirectParamW(nullptr, &kBox, page, boxProcedure, 0);
    }
    session.runUntilIdle();
    EXPECT_TRUE(driver.done());
    EXPECT_FALSE(IsWindow(field));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_NE(GetFocus(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Boxes, FocusAfterModalLoop,
                         ::testing::Values(ModalCase{"MessageBoxByEscape", true, "escape"},
                                           ModalCase{"MessageBoxByAction", true, "action"},
                                           ModalCase{"ModalDialogByEscape", false, "escape"},
                                           ModalCase{"ModalDialogByAction", false, "action"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The tab order -----------------------------------------------------------------------

TEST_F(DialogFocusTest, TabVisitsEveryStopInOrderAndWraps) {
    makePage(kBar);
    SetFocus(GetDlgItem(page, 1003));
    session.runUntilIdle();
    std::vector<int> forward;
    for (int i = 0; i < 7; ++i) {
        press("tab");
        forward.push_back(focusedId());
    }
    EXPECT_EQ(forward, (std::vector<int>{1020, 1001, 1004, 1005, 1000, 1003, 1020}));
}

TEST_F(DialogFocusTest, BackTabVisitsThemInReverseFromInsideTheComboBox) {
    makePage(kBar);
    SetFocus(GetDlgItem(page, 1001));  // the combo box hands it to its edit part
    session.runUntilIdle();
    ASSERT_NE(GetFocus(), GetDlgItem(page, 1001));
    EXPECT_EQ(GetNextDlgTabItem(page, GetFocus(), TRUE), GetDlgItem(page, 1020));
    EXPECT_EQ(GetNextDlgTabItem(page, GetFocus(), FALSE), GetDlgItem(page, 1004));
}

// ---- Dropped lists in a dialog ------------------------------------------------------------

struct DroppedCase {
    const char* name;
    int control;      // the combo box or the date picker of the bar
    const char* key;
};
void PrintTo(const DroppedCase& c, std::ostream* os) { *os << c.name; }

class DroppedListInADialog : public DialogFocusTest, public ::testing::WithParamInterface<DroppedCase> {};

// Return and Escape close the open list or calendar; the dialog's default button and its
// cancel never hear of them.
TEST_P(DroppedListInADialog, TakesTheKeysBeforeTheDialog) {
    makePage(kBar);
    const HWND control = GetDlgItem(page, GetParam().control);
    RECT r;
    GetWindowRect(control, &r);
    session.tap(r.right - 4, (r.top + r.bottom) / 2);  // the drop-down arrow
    const auto dropped = [&] {
        return GetParam().control == 1001 ? SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0) != 0
                                          : SendMessageW(control, DTM_GETMONTHCAL, 0, 0) != 0;
    };
    ASSERT_TRUE(dropped());
    press(GetParam().key);
    EXPECT_FALSE(dropped());
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(focusedId(), GetParam().control);
    // Closed, the key is the dialog's again.
    press(GetParam().key);
    EXPECT_EQ(commands.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Keys, DroppedListInADialog,
                         ::testing::Values(DroppedCase{"ComboBoxAction", 1001, "action"},
                                           DroppedCase{"ComboBoxEscape", 1001, "escape"},
                                           DroppedCase{"DatePickerAction", 1000, "action"},
                                           DroppedCase{"DatePickerEscape", 1000, "escape"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- What a button shows of the focus ----------------------------------------------------

TEST_F(DialogFocusTest, AButtonThatLosesTheFocusLooksAsBefore) {
    makePage(kPage);
    const HWND open = GetDlgItem(page, 201);
    const HWND info = GetDlgItem(page, 202);
    const std::vector<COLORREF> openBefore = pixelsOf(open);
    const std::vector<COLORREF> infoBefore = pixelsOf(info);
    SetFocus(GetDlgItem(page, 101));
    session.runUntilIdle();
    for (int i = 0; i < 3; ++i) press("tab");
    ASSERT_EQ(focusedId(), 202);
    EXPECT_NE(pixelsOf(info), infoBefore);  // the dotted frame shows on the focused button
    press("tab");
    ASSERT_EQ(focusedId(), 101);
    EXPECT_EQ(pixelsOf(open), openBefore);
    EXPECT_EQ(pixelsOf(info), infoBefore);
}

}  // namespace
}  // namespace ce::testing
