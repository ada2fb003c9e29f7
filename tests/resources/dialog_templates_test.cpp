// Every dialog template of the program: made on the device, its control numbers unique, every
// control made, inside the dialog, and the dialog on the screen; and the templates as the
// program's tables give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "platform/controls/button.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/common_controls.h"
#include "platform/controls/date_picker.h"
#include "platform/controls/edit.h"
#include "platform/controls/static.h"
#include "platform/controls/track_bar.h"
#include "platform/device/device.h"
#include "platform/dialogs/dialog.h"
#include "platform/resources/resources.h"
#include "app_resources/dialogs.h"
#include "app_resources/resources.h"
#include "support/headless_session.h"
#include "support/owner_window.h"

namespace odovo {
namespace {

using namespace ce;

// Answering TRUE to WM_INITDIALOG tells the dialog manager to put the focus on the first tab stop
// itself, which the entry bar test relies on. FALSE for the rest leaves those messages to the
// default dialog handling.
INT_PTR quietProcedure(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

class DialogTemplatesTest : public ::testing::Test {
protected:
    // The control classes must be registered before a template is made: the entry bar names the
    // date picker and the track bar, and a dialog whose template names an unknown class is not
    // created. The window in main then serves as owner of the pop-ups and as parent of the entry
    // bar.
    DialogTemplatesTest() {
        registerResources();
        INITCOMMONCONTROLSEX init;
        init.dwICC = ICC_DATE_CLASSES | ICC_BAR_CLASSES;
        InitCommonControlsEx(&init);
        main = ce::testing::createOwnerWindow(u"Odovo");
        session.runUntilIdle();
    }
    // Each test registers the resources anew, so they are cleared here. This body runs before the
    // session member is destroyed.
    ~DialogTemplatesTest() override { ClearResources(); }

    device::HeadlessSession session;
    HWND main = nullptr;
};

// Labels and the Setup group box share this number because they are not looked up by it, so it is
// left out of the uniqueness check.
bool isStatic(WORD id) { return id == IDC_STATIC; }

TEST_F(DialogTemplatesTest, EveryTemplateIsRegisteredAndMadeWithAllItsControlsOnTheScreen) {
    // Fixing the count also keeps the loop from passing on an empty table without checking
    // anything.
    ASSERT_EQ(programDialogs().size(), 3u);
    for (const NumberedDialog& numbered : programDialogs()) {
        SCOPED_TRACE(numbered.id);
        const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(numbered.id), RT_DIALOG);
        ASSERT_NE(found, nullptr);
        const auto* t = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(nullptr, found)));
        // The lookup must hand back the very object in the table, so what is checked below is also
        // what a dialog loaded by number gets.
        ASSERT_EQ(t, numbered.dialog);

        std::set<WORD> numbers;
        for (const DialogItemTemplate& item : t->items) {
            if (isStatic(item.id)) continue;
            // insert reports false in second when the number is already in the set. GetDlgItem
            // returns one control for a number, so with a duplicate the other one could not be
            // reached.
            EXPECT_TRUE(numbers.insert(item.id).second) << "control number " << item.id << " twice";
        }

        const HWND dialog = CreateDialogIndirectParamW(nullptr, t, main, quietProcedure, 0);
        ASSERT_NE(dialog, nullptr);
        int children = 0;
        // Only direct children are walked, so the edit part inside a combo box does not add to the
        // count.
        for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++children;
        EXPECT_EQ(children, static_cast<int>(t->items.size()));

        // A pop-up must fit the visible desktop whole. The entry bar, a child at the left edge
        // of the main window, may be a little wider than the screen (its base units round up),
        // but its controls may not.
        constexpr int kDesktopHeight = device::kScreenHeight - device::kNavBarHeight;
        // The outer rectangle takes in the caption and border, which the template's cx and cy
        // leave out.
        RECT outer;
        GetWindowRect(dialog, &outer);
        if (!(t->style & WS_CHILD)) {
            EXPECT_LE(outer.right - outer.left, device::kScreenWidth);
            EXPECT_LE(outer.bottom - outer.top, kDesktopHeight);
        }
        RECT client;
        GetClientRect(dialog, &client);
        // GetWindowRect gives screen coordinates. Subtracting the screen position of the client
        // area's corner turns them into client ones: with the corner at 20, a control at screen x
        // 34 is at client x 14.
        POINT origin{0, 0};
        ClientToScreen(dialog, &origin);
        for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            RECT r;
            GetWindowRect(c, &r);
            r = RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
            SCOPED_TRACE(GetDlgCtrlID(c));
            EXPECT_GE(r.left, 0);
            EXPECT_GE(r.top, 0);
            // For the entry bar the screen may be the tighter limit, for a pop-up it is the client
            // area. A RECT's right and bottom lie just past the last pixel, so equality still
            // fits.
            EXPECT_LE(r.right, std::min<LONG>(client.right, device::kScreenWidth));
            EXPECT_LE(r.bottom, std::min<LONG>(client.bottom, kDesktopHeight));
        }
        // In dialog units too; a combo box's height is that of its dropped list.
        for (const DialogItemTemplate& item : t->items) {
            SCOPED_TRACE(item.id);
            EXPECT_LE(item.x + item.cx, t->cx);
            // The entry bar's category box shows why: 13 + 90 = 103 units, far below the bar's 26,
            // though the closed box fits.
            if (item.className != WC_COMBOBOXW) {
                EXPECT_LE(item.y + item.cy, t->cy);
            }
        }
        // A modeless dialog lasts until it is destroyed, and the next round makes another one on
        // the same main window.
        DestroyWindow(dialog);
    }
}

// One expected control, with the fields in the order the tables below fill them in.
struct Expected {
    std::u16string_view className;
    std::u16string_view text;
    WORD id;
    DWORD style;  // besides WS_CHILD | WS_VISIBLE
    short x, y, cx, cy;
};

// Compares item by item in template order, which is also the tab order, so a swapped pair fails
// even when both controls are right. The size check keeps the index in range. When it fails it
// leaves only this helper, and the calling test goes on.
void expectItems(const DialogTemplate& t, std::initializer_list<Expected> expected) {
    ASSERT_EQ(t.items.size(), expected.size());
    std::size_t i = 0;
    for (const Expected& e : expected) {
        const DialogItemTemplate& item = t.items[i++];
        // The index has already moved on, so the trace counts from 1: the first control is
        // reported as 1.
        SCOPED_TRACE(i);
        EXPECT_EQ(item.className, e.className);
        EXPECT_EQ(item.text, e.text);
        EXPECT_EQ(item.id, e.id);
        // The whole style is compared, so an extra bit fails just as a lost one does.
        EXPECT_EQ(item.style, WS_CHILD | WS_VISIBLE | e.style);
        EXPECT_EQ(item.exStyle, 0u);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        EXPECT_EQ((std::array<short, 4>{item.x, item.y, item.cx, item.cy}), (std::array<short, 4>{e.x, e.y, e.cx, e.cy}));
    }
}

TEST_F(DialogTemplatesTest, TheSetupDialogIsAsTheFirstRunNeedsIt) {
    const DialogTemplate& t = setupDialog();
    EXPECT_EQ(t.style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    EXPECT_EQ(t.caption, u"Setup");
    // These are dialog units, so the font checked next decides the size in pixels.
    EXPECT_EQ((std::array<short, 2>{t.cx, t.cy}), (std::array<short, 2>{96, 78}));
    EXPECT_EQ(t.pointSize, 12);
    EXPECT_EQ(t.faceName, u"Tahoma");
    constexpr DWORD edit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    expectItems(t, {
        {WC_STATICW, u"Currency", IDC_STATIC, SS_LEFT, 22, 13, 28, 9},
        {WC_EDITW, u"", IDC_SETUP_CURRENCY, edit, 54, 10, 32, 12},
        {WC_STATICW, u"Distance", IDC_STATIC, SS_LEFT, 22, 26, 28, 9},
        {WC_EDITW, u"", IDC_SETUP_DISTANCE, edit, 54, 24, 32, 12},
        {WC_EDITW, u"", IDC_SETUP_CATEGORY, edit, 19, 38, 33, 12},
        {WC_EDITW, u"", IDC_SETUP_VOLUME, edit, 54, 38, 32, 12},
        {WC_BUTTONW, u"OK", IDOK, WS_TABSTOP | BS_PUSHBUTTON, 67, 59, 22, 14},
        {WC_BUTTONW, u"Units", IDC_STATIC, BS_GROUPBOX, 7, 3, 82, 49},
    });
}

TEST_F(DialogTemplatesTest, TheEntryBarIsAsTheProgramLaysItOut) {
    const DialogTemplate& t = entryBarDialog();
    // Without WS_VISIBLE the bar stays hidden after it is made, until something shows it.
    EXPECT_EQ(t.style, WS_CHILD | DS_SETFONT);
    EXPECT_EQ(t.exStyle, 0u);
    EXPECT_EQ((std::array<short, 2>{t.cx, t.cy}), (std::array<short, 2>{108, 26}));
    EXPECT_EQ(t.pointSize, 12);
    EXPECT_EQ(t.faceName, u"Tahoma");
    // The category box comes first although it stands in the second row: its place in the list,
    // not on the bar, makes it the first tab stop.
    expectItems(t, {
        {WC_COMBOBOXW, u"", IDC_CATEGORY,
         WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_NOINTEGRALHEIGHT | CBS_DISABLENOSCROLL, 76, 13, 31, 90},
        {WC_EDITW, u"", IDC_ODOMETER, WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_RIGHT, 60, 0, 34, 12},
        {WC_EDITW, u"", IDC_VOLUME, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 40, 13, 28, 12},
        {DATETIMEPICK_CLASSW, u"", IDC_DATE, WS_TABSTOP, 22, 0, 39, 12},
        {WC_STATICW, u"l", IDC_VOLUME_LABEL, SS_LEFT | SS_NOPREFIX, 69, 15, 8, 8},
        {WC_STATICW, u"km", IDC_DISTANCE_LABEL, SS_LEFT, 95, 1, 11, 10},
        {WC_EDITW, u"", IDC_PRICE, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 13, 29, 12},
        {WC_STATICW, u"DM", IDC_CURRENCY_LABEL, SS_LEFT, 29, 14, 11, 8},
        {TRACKBAR_CLASSW, u"", IDC_SLIDER, WS_TABSTOP, 1, 0, 21, 12},
    });
    // 108 x 26 dialog units of Tahoma 12 point: the 240 x 62 pixels the layout reserves.
    const HWND bar = CreateDialogIndirectParamW(nullptr, &t, main, quietProcedure, 0);
    RECT client;
    GetClientRect(bar, &client);
    // The tolerance is for the rounding of the font's base units. A base width of 9 pixels, for
    // example, gives 108 * 9 / 4 = 243, which is just within 3 of 240.
    EXPECT_NEAR(client.right, 240, 3);
    EXPECT_NEAR(client.bottom, 62, 2);
    // The first tab stop, the category box, has the focus (or its edit part).
    const HWND focus = GetFocus();
    const HWND category = GetDlgItem(bar, IDC_CATEGORY);
    EXPECT_TRUE(focus == category || IsChild(category, focus));
    DestroyWindow(bar);
}

TEST_F(DialogTemplatesTest, TheAboutDialogShowsTheIconAndQuitIsItsDefaultButton) {
    const DialogTemplate& t = aboutDialog();
    EXPECT_EQ(t.style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    EXPECT_EQ(t.caption, u"");
    EXPECT_EQ((std::array<short, 2>{t.cx, t.cy}), (std::array<short, 2>{129, 79}));
    EXPECT_EQ(t.pointSize, 8);
    const HWND about = CreateDialogIndirectParamW(nullptr, &t, main, quietProcedure, 0);
    ASSERT_NE(about, nullptr);
    // GW_CHILD gives the first child, made from the template's first item, so the icon has to stay
    // at the head of the list.
    const HWND icon = GetWindow(about, GW_CHILD);
    // LoadIconW shares the icon it has loaded for a resource, so equal handles mean the same
    // picture.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0)),
              LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_APP)));
    // The reply holds the button's number in the low word and DC_HASDEFID in the high word. The
    // default button is the one Enter presses.
    EXPECT_EQ(SendMessageW(about, DM_GETDEFID, 0, 0), MAKELONG(IDC_ABOUT_QUIT, DC_HASDEFID));
    ASSERT_NE(GetDlgItem(about, IDC_ABOUT_INFO), nullptr);
    WCHAR text[16] = {};
    GetDlgItemTextW(about, IDC_ABOUT_QUIT, text, 16);
    EXPECT_EQ(std::u16string(text), u"Quit");
    GetDlgItemTextW(about, IDC_ABOUT_INFO, text, 16);
    EXPECT_EQ(std::u16string(text), u"Info");
    // The positions the program's About box has.
    const DialogItemTemplate& quit = t.items[4];
    // Items are taken by index here: 0 is the icon, 1 to 3 follow it, 4 is Quit and 5 is Info. A
    // control inserted before them shifts these checks.
    const DialogItemTemplate& info = t.items[5];
    // Quit ends at 89 + 33 = 122, 7 units short of the width of 129, the same margin that Info
    // keeps on the left.
    EXPECT_EQ((std::array<short, 4>{quit.x, quit.y, quit.cx, quit.cy}), (std::array<short, 4>{89, 55, 33, 17}));
    EXPECT_EQ((std::array<short, 4>{info.x, info.y, info.cx, info.cy}), (std::array<short, 4>{7, 55, 33, 17}));
    EXPECT_EQ((std::array<short, 2>{t.items[0].x, t.items[0].y}), (std::array<short, 2>{10, 9}));
    EXPECT_EQ(t.items[1].text, u"Odovo 1.7");
    EXPECT_EQ((std::array<short, 2>{t.items[1].x, t.items[1].y}), (std::array<short, 2>{39, 7}));
    EXPECT_EQ((std::array<short, 2>{t.items[2].x, t.items[2].y}), (std::array<short, 2>{40, 17}));
    EXPECT_EQ((std::array<short, 2>{t.items[3].x, t.items[3].y}), (std::array<short, 2>{38, 30}));
    DestroyWindow(about);
}

}  // namespace
}  // namespace odovo
