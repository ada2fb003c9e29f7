/*
 * Drives the combo box as a program and a user would: through its CB_ messages, and through taps,
 * typing and keys on the headless device. The fixture builds a box under a fixed number and finds
 * its edit part as a child and its open list as a separate window. Results are read from the text,
 * the selection and the WM_COMMAND notifications sent to the parent. Reading notifications empties
 * the record, so tests clear it before the step they measure. The row height of 22 set at creation
 * is what the taps on list rows are computed from.
 */
#include "platform/controls/combo_box.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "control_fixture.h"

namespace ce::testing {
namespace {

// Every notification is checked against this number, so a test that uses codes or changes has to
// create its box with it.
constexpr int kId = 1001;

class ComboBoxTest : public ControlFixture {
protected:
    // The entry bar's category box: 31 x 90 dialog units, about 70 x 213 pixels.
    HWND makeCombo(std::initializer_list<const char16_t*> items = {}) {
        // The 213 is the height of the box and its open list together, as the long list test
        // checks; the closed box is much lower.
        HWND combo = create(WC_COMBOBOXW,
                            WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_NOINTEGRALHEIGHT | CBS_DISABLENOSCROLL,
                            150, 31, 70, 213, kId);
        // Fixes the list rows at 22 pixels whatever the font, which tapRow and the height checks
        // depend on.
        SendMessageW(combo, CB_SETITEMHEIGHT, 0, 22);
        for (const char16_t* item : items) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return combo;
    }
    std::u16string text(HWND hwnd) {
        // Holds 63 characters and the terminator; longer texts would come back cut.
        WCHAR buffer[64] = {};
        GetWindowTextW(hwnd, buffer, 64);
        return buffer;
    }
    // Returns the notification codes in the order sent and removes them from the record. Each must
    // carry the box's own number and handle, even when the action took place in the edit part or
    // the list.
    std::vector<WORD> codes(HWND combo) {
        std::vector<WORD> out;
        for (const auto& n : take(WM_COMMAND)) {
            EXPECT_EQ(LOWORD(n.wParam), kId);
            EXPECT_EQ(reinterpret_cast<HWND>(n.lParam), combo);
            out.push_back(HIWORD(n.wParam));
        }
        return out;
    }
    // Only the notifications the entry bar acts on.
    std::vector<WORD> changes(HWND combo) {
        std::vector<WORD> out;
        // Goes through codes, so the notifications filtered out here are used up as well, and a
        // second call sees only newer ones.
        for (WORD code : codes(combo)) {
            if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) out.push_back(code);
        }
        return out;
    }
    // Searches the top-level windows by class. The tests take nullptr to mean that the list is
    // closed, so closing has to remove the window, not just hide it.
    HWND list() { return FindWindowW(u"ComboLBox", nullptr); }
    void tapButton(HWND combo) {
        RECT client;
        GetClientRect(combo, &client);
        // Five pixels from the right edge lies on the drop button, not in the edit part.
        tapOn(combo, client.right - 5, client.bottom / 2);
    }
    // Taps the row'th row of the open list.
    void tapRow(int row) {
        RECT r;
        GetWindowRect(list(), &r);
        // One pixel of border, then whole rows, then half a row: row 2 is tapped 1 + 44 + 11 = 56
        // pixels below the top. Rows are counted from the first visible one, so after scrolling
        // row 0 is a later item.
        session.tap(r.left + 10, r.top + 1 + row * 22 + 11);
    }
};

TEST_F(ComboBoxTest, ItemsKeepTheOrderAdded) {
    HWND combo = makeCombo();
    const char16_t* items[] = {u"gas", u"oil", u"wash", u"Alpha"};
    for (int i = 0; i < 4; ++i) {
        // CB_ADDSTRING answers with the new item's index, which for an unsorted box is the count
        // before it.
        EXPECT_EQ(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i])), i);
    }
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 4);
    for (int i = 0; i < 4; ++i) {
        WCHAR buffer[16] = {};
        // The result is the length without the terminator.
        EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer)),
                  static_cast<LRESULT>(std::u16string_view(items[i]).size()));
        EXPECT_EQ(std::u16string(buffer), items[i]);
    }
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0);
    // Emptying the box drops the selection too; an index left over would point at no item.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
}

TEST_F(ComboBoxTest, FindStringExactIgnoresCaseAndWraps) {
    HWND combo = makeCombo({u"gas", u"oil", u"Gas", u"Ölwechsel"});
    struct Case {
        // The search starts behind this index and wraps. After 0, "gas" finds the "Gas" at 2;
        // after 2 it wraps to 0; after 1, "oil" goes all the way round to item 1 itself. -1 and
        // the too large 17 both start at the top. The match is of the whole text, so "ga" and "gas
        // " find nothing.
        LONG after;
        const char16_t* text;
        LRESULT expected;
    };
    const Case cases[] = {
        {-1, u"gas", 0},   {-1, u"GAS", 0},    {-1, u"Oil", 1},         {0, u"gas", 2},
        {2, u"gas", 0},    {1, u"oil", 1},     {-1, u"ga", CB_ERR},     {-1, u"gas ", CB_ERR},
        {-1, u"", CB_ERR}, {-1, u"ölwechsel", 3}, {17, u"gas", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(c.after),
                               reinterpret_cast<LPARAM>(c.text)),
                  c.expected)
            << "after " << c.after;
    }
    // With no items the wrapping search has nothing to visit and must still end, with CB_ERR.
    HWND empty = makeCombo();
    EXPECT_EQ(SendMessageW(empty, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"gas")),
              CB_ERR);
}

TEST_F(ComboBoxTest, SetCurSelShowsTheItemWithoutAnEditChange) {
    HWND combo = makeCombo({u"gas", u"oil"});
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(text(combo), u"oil");
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    // An index past the end is an error and also clears the selection; item 1 does not stay
    // chosen.
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 5, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    // Notifications report what the user does. A program that sets the selection itself must not
    // be told of it, or its handler could call itself again.
    EXPECT_TRUE(changes(combo).empty());
}

TEST_F(ComboBoxTest, TextMessagesReachTheEditPart) {
    HWND combo = makeCombo({u"gas"});
    SetWindowTextW(combo, u"diesel");
    EXPECT_EQ(text(combo), u"diesel");
    EXPECT_EQ(GetWindowTextLengthW(combo), 6);
    // The edit part is the box's first child, and the text is really held there.
    HWND edit = GetWindow(combo, GW_CHILD);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(text(edit), u"diesel");
    // A capacity smaller than the text cuts it, terminated.
    WCHAR small[4];
    // Room for four units means three characters and the terminator, and the count leaves the
    // terminator out.
    EXPECT_EQ(GetWindowTextW(combo, small, 4), 3);
    EXPECT_EQ(std::u16string(small), u"die");
    EXPECT_TRUE(changes(combo).empty()) << "setting the text is no edit";
}

TEST_F(ComboBoxTest, TypingSendsAnEditChangePerCharacter) {
    HWND combo = makeCombo({u"gas"});
    // A tap at the left of the box lands in the edit part, which takes the focus.
    tapOn(combo, 10, 10);
    const HWND focus = GetFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(IsChild(combo, focus));
    EXPECT_EQ(GetDlgCtrlID(focus), kId) << "the edit part carries the combo box's number";
    // Box and edit part share the number, yet the lookup on the parent must find the box, since
    // the edit part is the box's child and not the window's.
    EXPECT_EQ(GetDlgItem(window, kId), combo);
    session.type(u"lpg");
    EXPECT_EQ(text(combo), u"lpg");
    EXPECT_EQ(changes(combo), (std::vector<WORD>{CBN_EDITCHANGE, CBN_EDITCHANGE, CBN_EDITCHANGE}));
    // Backspace reaches the edit part as a character and counts as one edit.
    SendMessageW(focus, WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(text(combo), u"lp");
    EXPECT_EQ(changes(combo), (std::vector<WORD>{CBN_EDITCHANGE}));
}

TEST_F(ComboBoxTest, FocusingTheComboBoxFocusesItsEditPart) {
    HWND combo = makeCombo();
    SetFocus(combo);
    // The box passes the focus on, so keys sent to the focused window arrive where text is typed.
    EXPECT_EQ(GetFocus(), GetWindow(combo, GW_CHILD));
}

TEST_F(ComboBoxTest, TappingAnItemOfTheDroppedListChoosesIt) {
    HWND combo = makeCombo({u"gas", u"oil", u"wash"});
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    tapButton(combo);
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    RECT comboRect, listRect;
    GetWindowRect(combo, &comboRect);
    GetWindowRect(list(), &listRect);
    EXPECT_EQ(listRect.top, comboRect.bottom) << "the list opens under the box";
    EXPECT_EQ(listRect.bottom - listRect.top, 3 * 22 + 2) << "three rows of 22 and the border";
    // Drops what opening the list sent, leaving the choice alone to be measured.
    take();
    tapRow(2);
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(text(combo), u"wash");
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(changes(combo), (std::vector<WORD>{CBN_SELCHANGE}));
}

TEST_F(ComboBoxTest, TappingOutsideTheListClosesItUnchanged) {
    HWND combo = makeCombo({u"gas", u"oil"});
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    tapButton(combo);
    ASSERT_NE(list(), nullptr);
    // Far to the left of the box, which starts at x 150, and of the list below it.
    tap(20, 250);
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(text(combo), u"gas");
    EXPECT_TRUE(changes(combo).empty());
    // The button opens and closes it.
    tapButton(combo);
    ASSERT_NE(list(), nullptr);
    // The press on the button must not first close the list as an outside tap and then open it
    // again.
    tapButton(combo);
    EXPECT_EQ(list(), nullptr);
}

TEST_F(ComboBoxTest, PressOnTheButtonCanSlideOntoAnItem) {
    HWND combo = makeCombo({u"gas", u"oil"});
    RECT client;
    GetClientRect(combo, &client);
    const POINT p = at(combo, client.right - 5, client.bottom / 2);
    // Pressed but not released: the list has to open on the press already, for the slide to have a
    // target.
    down(p.x, p.y);
    ASSERT_NE(list(), nullptr);
    RECT r;
    GetWindowRect(list(), &r);
    // The middle of the second row: border 1, one row of 22, half a row of 11. Lifting the stylus
    // there chooses it.
    session.move(r.left + 10, r.top + 1 + 22 + 11);
    session.up(r.left + 10, r.top + 1 + 22 + 11);
    EXPECT_EQ(text(combo), u"oil");
    EXPECT_EQ(list(), nullptr);
}

TEST_F(ComboBoxTest, RockerStepsThroughTheItems) {
    HWND combo = makeCombo({u"gas", u"oil", u"wash"});
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    SetFocus(combo);
    take();
    session.key("down");
    EXPECT_EQ(text(combo), u"oil");
    session.key("down");
    session.key("down");  // the last item: nothing more
    EXPECT_EQ(text(combo), u"wash");
    // Three steps down but two changes, because the step at the last item moved nothing and so
    // must stay silent.
    EXPECT_EQ(changes(combo), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELCHANGE}));
    session.key("up");
    EXPECT_EQ(text(combo), u"oil");
    // A typed text that names an item steps from that item.
    SetWindowTextW(combo, u"GAS");
    session.key("down");
    EXPECT_EQ(text(combo), u"oil");
}

TEST_F(ComboBoxTest, ALongListScrolls) {
    HWND combo = makeCombo();
    for (int i = 0; i < 20; ++i) {
        // Makes "item A" to "item T", so the letter shows how far the list was scrolled.
        const std::u16string item = u"item " + std::u16string(1, static_cast<char16_t>(u'A' + i));
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    tapButton(combo);
    ASSERT_NE(list(), nullptr);
    RECT r;
    GetWindowRect(list(), &r);
    const int height = r.bottom - r.top;
    RECT comboRect;
    GetWindowRect(combo, &comboRect);
    // Twenty rows would need 440 pixels, so the list has to stop at the height given on creation
    // and scroll instead.
    EXPECT_LE(comboRect.bottom - comboRect.top + height, 213) << "no taller than the box was made";
    // Three taps on the scroll bar's down arrow, at the bottom right.
    for (int i = 0; i < 3; ++i) session.tap(r.right - 4, r.bottom - 4);
    ASSERT_NE(list(), nullptr) << "scrolling keeps the list open";
    // Each tap on the arrow moves one row, so three taps put item D in the first visible row.
    tapRow(0);
    EXPECT_EQ(text(combo), u"item D");
}

TEST_F(ComboBoxTest, SortedBoxesSortIgnoringCase) {
    // This box has its own number 7, so its notifications must not be read through codes.
    HWND combo = create(WC_COMBOBOXW, CBS_DROPDOWN | CBS_SORT, 10, 10, 70, 100, 7);
    for (const char16_t* item : {u"oil", u"Gas", u"wash", u"air"}) {
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    // The sorted order is air, Gas, oil, wash. Sorting by character code would put Gas first, as
    // capitals come before small letters.
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"air")), 0);
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"gas")), 1);
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"wash")), 3);
}

// ---- The open list and the keys ------------------------------------------------------------

struct ListKeys {
    const char* name;
    std::vector<std::string> keys;  // key names, or "VK_RETURN" / "VK_ESCAPE" as a host keyboard sends them
    bool open;                      // still open after the keys
    std::u16string text;            // the edit part's text
    bool selChange;                 // a CBN_SELCHANGE was sent
};
void PrintTo(const ListKeys& c, std::ostream* os) { *os << c.name; }

// Adds a parameter to the combo box fixture, so the cases share its helpers.
class ComboListKeys : public ComboBoxTest, public ::testing::WithParamInterface<ListKeys> {
protected:
    void press(const std::string& key) {
        if (key == "VK_RETURN" || key == "VK_ESCAPE") {
            // Posted straight to the focused window, past the device's key names, so the list has
            // to accept these codes besides the device's own action and escape keys.
            PostMessageW(GetFocus(), WM_KEYDOWN, key == "VK_RETURN" ? VK_RETURN : VK_ESCAPE, 0);
            session.runUntilIdle();
        } else {
            session.key(key);
        }
    }
};

TEST_P(ComboListKeys, MoveTakeOrClose) {
    const ListKeys& c = GetParam();
    HWND combo = makeCombo({u"gas", u"oil", u"wash"});
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    tapButton(combo);
    ASSERT_NE(list(), nullptr);
    // Opening the list sent notifications of its own; from here on only the keys count.
    take();
    for (const std::string& key : c.keys) press(key);
    EXPECT_EQ(list() != nullptr, c.open);
    EXPECT_EQ(text(combo), c.text) << "no key is typed into the edit part";
    // Moving the highlight sends nothing. Taking an item sends one change, however many steps led
    // to it.
    EXPECT_EQ(changes(combo), c.selChange ? std::vector<WORD>{CBN_SELCHANGE} : std::vector<WORD>{});
    // The focus stays in the edit part, whether the list is still open or not.
    EXPECT_EQ(GetParent(GetFocus()), combo);
}

// The highlight starts at item 0. "down, up, up, action" goes 1, 0, 0 and takes gas, which still
// sends a change although the text was gas before. Three downs go 1, 2, 2 and take wash.
INSTANTIATE_TEST_SUITE_P(
    Keys, ComboListKeys,
    ::testing::Values(ListKeys{"DownMovesOnlyTheHighlight", {"down"}, true, u"gas", false},
                      ListKeys{"ActionTakesTheHighlightedItem", {"down", "down", "action"}, false, u"wash", true},
                      ListKeys{"ReturnTakesItToo", {"down", "VK_RETURN"}, false, u"oil", true},
                      ListKeys{"UpStopsAtTheFirst", {"down", "up", "up", "action"}, false, u"gas", true},
                      ListKeys{"DownStopsAtTheLast", {"down", "down", "down", "action"}, false, u"wash", true},
                      ListKeys{"EscapeClosesUnchanged", {"down", "escape"}, false, u"gas", false},
                      ListKeys{"TheHostsEscapeToo", {"down", "VK_ESCAPE"}, false, u"gas", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboBoxTest, TheListShowsWholeRowsAndWholeItems) {
    // As in the entry bar: a narrow box near the right edge, room for eight and a bit rows.
    HWND combo = makeCombo({u"gas", u"oil", u"wash", u"tyres", u"service", u"parking", u"toll", u"insurance", u"tax"});
    tapButton(combo);
    ASSERT_NE(list(), nullptr);
    RECT client, window, comboRect;
    GetClientRect(list(), &client);
    GetWindowRect(list(), &window);
    GetWindowRect(combo, &comboRect);
    // The client area leaves out the border, so a remainder here would be a row cut off at the
    // bottom.
    EXPECT_EQ(client.bottom % 22, 0) << "whole rows of 22 only";
    EXPECT_EQ(client.bottom / 22, 8);
    HDC hdc = GetDC(list());
    // The text must be measured in the font the list draws with. The old font goes back before the
    // device context is released.
    HFONT old = SelectObject(hdc, font);
    SIZE widest{};
    GetTextExtentPoint32W(hdc, u"insurance", 9, &widest);
    SelectObject(hdc, old);
    ReleaseDC(list(), hdc);
    // The scroll bar takes its width from the client area, and the text needs 3 pixels on either
    // side of it.
    EXPECT_GE(client.right - GetSystemMetrics(SM_CXVSCROLL), widest.cx + 2 * 3) << "the widest item fits beside the bar";
    EXPECT_LE(window.right, GetSystemMetrics(SM_CXSCREEN)) << "a wider list stays on the screen";
    EXPECT_GE(window.right - window.left, comboRect.right - comboRect.left);
    // The last row's item is still a tap away.
    tapRow(7);
    EXPECT_EQ(text(combo), u"insurance");
}

}  // namespace
}  // namespace ce::testing
