// The edit field, driven with taps, keys and typed text on the headless device.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "control_fixture.h"
#include "platform/controls/common_controls.h"
#include "platform/controls/edit.h"
#include "platform/device/device.h"

namespace ce::testing {
namespace {

// Adds to the fixture what the edit tests share: making a field, focusing it without a selection,
// sending raw virtual keys, and reading back its text and EN_CHANGE count. The parameterized caret
// tests build on it as well.
class EditTest : public ControlFixture {
protected:
    // The base fixture registers the combo box, track bar, date picker and toolbar; the edit class
    // comes from here and must exist before field() is called.
    EditTest() { RegisterStandardControlClasses(); }

    HWND field(DWORD style, int width = 120, const WCHAR* text = u"") {
        return create(WC_EDITW, WS_BORDER | WS_TABSTOP | style, 10, 10, width, 29, 1004, text);
    }

    // Focuses the field with a tap at its left end, then puts the caret at the end.
    void focus(HWND edit) {
        // A tap and not SetFocus, which would select the whole text, so that the first typed
        // character replaced it. The take() at the end drops the focus notifications, so later
        // counts start at zero.
        tapOn(edit, 2, 10);
        press(VK_END);
        take();
    }

    // Feeds a key by its virtual code, down and then up, and waits until the device has handled
    // both.
    void press(UINT virtualKey) {
        backend::Event e;
        e.kind = backend::EventKind::KeyDown;
        e.virtualKey = virtualKey;
        device::Feed(e);
        e.kind = backend::EventKind::KeyUp;
        device::Feed(e);
        session.runUntilIdle();
    }

    static std::u16string text(HWND edit) {
        // Room for 255 characters and the terminator; a longer text would come back cut.
        WCHAR buffer[256] = {};
        GetWindowTextW(edit, buffer, 256);
        return buffer;
    }

    // Empties the whole queue while counting. A test that also wants EN_MAXTEXT has to go through
    // take() itself instead.
    int changes() {
        int n = 0;
        for (const Notification& c : take(WM_COMMAND))
            if (HIWORD(c.wParam) == EN_CHANGE) ++n;
        return n;
    }

    // Measures with the font the field itself reports, so the result can be compared with its
    // client width. Margins are not included.
    static int textWidth(HWND edit) {
        const HDC hdc = CreateCompatibleDC(nullptr);
        SelectObject(hdc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
        const std::u16string t = text(edit);
        SIZE size{0, 0};
        GetTextExtentPoint32W(hdc, t.c_str(), static_cast<int>(t.size()), &size);
        DeleteDC(hdc);
        return size.cx;
    }
};

TEST_F(EditTest, TypingAndBackspaceChangeTheTextAndSendEnChangeEachTime) {
    const HWND edit = field(ES_AUTOHSCROLL);
    focus(edit);
    EXPECT_EQ(GetFocus(), edit);
    session.type(u"12a");
    session.key("back");
    EXPECT_EQ(text(edit), u"12");
    // Three characters typed and one removed make four changes.
    EXPECT_EQ(changes(), 4);
    // Backspace in an empty field changes nothing and says nothing.
    session.key("back");
    session.key("back");
    session.key("back");
    EXPECT_EQ(text(edit), u"");
    EXPECT_EQ(changes(), 2);
}

TEST_F(EditTest, NotificationsCarryTheControlNumberAndWindow) {
    const HWND edit = field(ES_AUTOHSCROLL);
    tapOn(edit, 2, 10);
    auto notes = take(WM_COMMAND);
    ASSERT_FALSE(notes.empty());
    // The tap must report the focus before anything else, so the first message is the one checked.
    EXPECT_EQ(HIWORD(notes.front().wParam), EN_SETFOCUS);
    EXPECT_EQ(LOWORD(notes.front().wParam), 1004);
    EXPECT_EQ(reinterpret_cast<HWND>(notes.front().lParam), edit);
    SetFocus(window);
    notes = take(WM_COMMAND);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(HIWORD(notes.front().wParam), EN_KILLFOCUS);
}

TEST_F(EditTest, NumberFieldRefusesEverythingButDigits) {
    const HWND edit = field(ES_NUMBER | ES_RIGHT | ES_AUTOHSCROLL);
    focus(edit);
    // Eight characters, of which three are digits. The refused ones must not send EN_CHANGE, hence
    // the count of 3 below.
    session.type(u"1a-2. 3\u20AC");
    EXPECT_EQ(text(edit), u"123");
    EXPECT_EQ(changes(), 3);
}

TEST_F(EditTest, WithoutAutoScrollTheTextNeverGrowsWiderThanTheField) {
    const HWND edit = field(ES_RIGHT, 60);
    focus(edit);
    session.type(u"8888888888888888");
    RECT client;
    GetClientRect(edit, &client);
    const std::u16string kept = text(edit);
    // How many digits fit depends on the font, so the test only asks that some were kept and some
    // refused.
    EXPECT_GT(kept.size(), 2u);
    EXPECT_LT(kept.size(), 16u);
    EXPECT_LE(textWidth(edit), client.right);
    bool maxText = false;
    for (const Notification& n : take(WM_COMMAND)) maxText |= HIWORD(n.wParam) == EN_MAXTEXT;
    EXPECT_TRUE(maxText);
    // Room made with Backspace can be filled again.
    session.key("back");
    session.type(u"1");
    // The last 8 has gone and the 1 stands in its place, so the refusal depended on the room left
    // and did not lock the field.
    EXPECT_EQ(text(edit), kept.substr(0, kept.size() - 1) + u"1");
}

TEST_F(EditTest, WithAutoScrollTheTextGoesOnPastTheFieldsWidth) {
    const HWND edit = field(ES_AUTOHSCROLL, 60);
    focus(edit);
    session.type(u"8888888888888888");
    EXPECT_EQ(text(edit).size(), 16u);
    RECT client;
    GetClientRect(edit, &client);
    EXPECT_GT(textWidth(edit), client.right);
}

TEST_F(EditTest, ScrollingKeepsTheCaretInViewAndTheMarginsClear) {
    const HWND edit = field(ES_AUTOHSCROLL, 60);
    focus(edit);
    session.type(u"1234567890123456");
    RECT r;
    // In screen coordinates, as screenPixel() expects.
    GetWindowRect(edit, &r);
    // Ink in the columns from x to x + 2 of the field, border excluded.
    auto inkIn = [&](int x) {
        // Counts pure black pixels only, and leaves out the top and bottom border rows, which are
        // black themselves. With a width of 60, x = 56 covers columns 56 to 58, just inside the
        // right border at 59.
        int n = 0;
        for (int c = x; c < x + 3; ++c)
            for (int y = r.top + 1; y < r.bottom - 1; ++y) n += screenPixel(r.left + c, y) == RGB(0, 0, 0);
        return n;
    };
    // Scrolled to the end: the caret stands before the right margin, which stays clear,
    // while the start of the text runs out past the left edge.
    EXPECT_EQ(inkIn(60 - 4), 0);
    EXPECT_GT(inkIn(1), 0);
    press(VK_HOME);
    // Typing at the start shows that the caret really moved there: the text now begins with "01".
    session.type(u"0");
    EXPECT_EQ(text(edit).substr(0, 2), u"01");
    // Back at the start: the left margin is clear, the end runs out past the right edge.
    EXPECT_EQ(inkIn(1), 0);
    EXPECT_GT(inkIn(60 - 4), 0);
}

TEST_F(EditTest, TheLimitCutsTypingAndSaysSo) {
    const HWND edit = field(ES_AUTOHSCROLL);
    SendMessageW(edit, EM_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 3);
    focus(edit);
    session.type(u"12345");
    EXPECT_EQ(text(edit), u"123");
    int maxText = 0;
    for (const Notification& n : take(WM_COMMAND)) maxText += HIWORD(n.wParam) == EN_MAXTEXT;
    // With a limit of 3, the 4 and the 5 are both refused, and each refusal sends its own
    // EN_MAXTEXT.
    EXPECT_EQ(maxText, 2);
    // Setting the text is not limited, as on the device.
    SetWindowTextW(edit, u"123456");
    EXPECT_EQ(text(edit), u"123456");
}

TEST_F(EditTest, SettingTheTextSendsEnChangeAndReadingItIsCutToTheBuffer) {
    const HWND edit = field(ES_AUTOHSCROLL);
    take();
    SetWindowTextW(edit, u"001234");
    EXPECT_EQ(changes(), 1);
    EXPECT_EQ(GetWindowTextLengthW(edit), 6);
    // Filled with x to show that the terminator is written: the string read from it ends after
    // three characters, and without a terminator it would run on.
    WCHAR small[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(GetWindowTextW(edit, small, 4), 3);
    EXPECT_EQ(std::u16string(small), u"001");
    SetWindowTextW(edit, u"");
    // The earlier count emptied the queue, so this 1 belongs to the clearing alone: an empty text
    // is a change too.
    EXPECT_EQ(changes(), 1);
    EXPECT_EQ(GetWindowTextLengthW(edit), 0);
}

TEST_F(EditTest, CaretKeysMoveAndDeleteRemovesTheCharacterAfterTheCaret) {
    const HWND edit = field(ES_AUTOHSCROLL, 120, u"abc");
    focus(edit);
    press(VK_HOME);
    session.type(u"x");
    press(VK_END);
    session.type(u"y");
    EXPECT_EQ(text(edit), u"xabcy");
    // Two steps left from the end of "xabcy" put the caret between b and c. Delete then takes the
    // c, Backspace takes the b, and the caret is left between a and y.
    session.key("left");
    session.key("left");
    press(VK_DELETE);
    EXPECT_EQ(text(edit), u"xaby");
    session.key("back");
    EXPECT_EQ(text(edit), u"xay");
    session.key("right");
    session.key("right");  // already at the end: stays
    press(VK_DELETE);      // nothing after the caret
    session.type(u"!");
    EXPECT_EQ(text(edit), u"xay!");
}

TEST_F(EditTest, ATapPlacesTheCaretNearestTheTappedPoint) {
    const HWND edit = field(ES_AUTOHSCROLL, 120, u"0000");
    tapOn(edit, 1, 10);
    session.type(u"1");
    EXPECT_EQ(text(edit), u"10000");
    // Far to the right of the short text, so the nearest place for the caret is the end.
    tapOn(edit, 110, 10);
    session.type(u"2");
    EXPECT_EQ(text(edit), u"100002");
    // Between the second and third character.
    const HDC hdc = CreateCompatibleDC(nullptr);
    // The same font the field was given, so the measured width of "10" plus the 2-pixel left
    // margin is the boundary between the second and third characters.
    SelectObject(hdc, font);
    SIZE two{0, 0};
    GetTextExtentPoint32W(hdc, u"10", 2, &two);
    DeleteDC(hdc);
    tapOn(edit, 2 + two.cx, 10);
    session.type(u"-");
    EXPECT_EQ(text(edit), u"10-0002");
}

TEST_F(EditTest, TakingTheFocusSelectsTheTextSoThatTypingReplacesIt) {
    const HWND edit = field(ES_NUMBER | ES_RIGHT, 120, u"012345");
    SetFocus(edit);
    session.type(u"9");
    EXPECT_EQ(text(edit), u"9");
    // A tap, by contrast, places the caret.
    SetFocus(window);
    // The focus was moved away first, so this tap is what brings it back. The 8 lands behind the 9
    // instead of replacing it, which shows that nothing was selected.
    tapOn(edit, 110, 10);
    session.type(u"8");
    EXPECT_EQ(text(edit), u"98");
}

TEST_F(EditTest, CaseStylesConvertTypingAndPasswordsShowStarsButKeepTheText) {
    const struct {
        DWORD style;
        const char16_t* typed;
        const char16_t* kept;
    } cases[] = {
        {ES_UPPERCASE, u"Km/h", u"KM/H"},
        {ES_LOWERCASE, u"LiTeR", u"liter"},
        {ES_PASSWORD, u"abc", u"abc"},
    };
    // The text is converted as it is typed, so reading it back gives the converted form; the slash
    // has no case and stays. A password field returns the real characters.
    for (const auto& c : cases) {
        const HWND edit = field(ES_AUTOHSCROLL | c.style);
        focus(edit);
        session.type(c.typed);
        EXPECT_EQ(text(edit), c.kept);
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, ReplaceSelectionInsertsAtTheCaretWithinTheLimit) {
    const HWND edit = field(ES_AUTOHSCROLL, 120, u"45.0");
    SendMessageW(edit, EM_LIMITTEXT, 6, 0);
    // An empty selection puts the caret after "45". The text has 4 characters and the limit is 6,
    // so "67" goes in and "xyz" is cut off, giving "4567.0".
    SendMessageW(edit, EM_SETSEL, 2, 2);
    take();
    SendMessageW(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"67xyz"));
    EXPECT_EQ(text(edit), u"4567.0");
    // One notification for the whole insertion, not one per character.
    EXPECT_EQ(changes(), 1);
    // Read-only fields refuse typing.
    SendMessageW(edit, EM_SETREADONLY, TRUE, 0);
    focus(edit);
    session.type(u"1");
    // Backspace alters the text as typing does, so a read-only field must refuse it as well.
    session.key("back");
    EXPECT_EQ(text(edit), u"4567.0");
}

TEST_F(EditTest, SelectionIsReportedAndReplacedByTyping) {
    const HWND edit = field(ES_AUTOHSCROLL, 120, u"12.50");
    focus(edit);
    // From 0 to -1 selects the whole text.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    // Neither expected value is 99, so a result that was not written would show.
    DWORD start = 99;
    DWORD end = 99;
    const LRESULT both = SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 5u);
    // The return value packs the start into the low word and the end into the high word.
    EXPECT_EQ(both, MAKELONG(0, 5));
    session.type(u"7");
    EXPECT_EQ(text(edit), u"7");
    SendMessageW(edit, EM_SETSEL, 0, 1);
    // With a selection, Backspace removes the selected text instead of the character before the
    // caret.
    session.key("back");
    EXPECT_EQ(text(edit), u"");
}

TEST_F(EditTest, DefaultColoursAreBlackOnWhiteAndTheCaretShowsOnlyWithTheFocus) {
    const HWND edit = field(ES_AUTOHSCROLL);
    RECT r;
    GetWindowRect(edit, &r);
    session.runUntilIdle();
    // Counts black pixels inside the border. The field is empty, so whatever is found there is the
    // caret.
    auto darkPixels = [&] {
        int n = 0;
        for (int y = r.top + 1; y < r.bottom - 1; ++y)
            for (int x = r.left + 1; x < r.right - 1; ++x) n += screenPixel(x, y) == RGB(0, 0, 0);
        return n;
    };
    EXPECT_EQ(screenPixel(r.left + 5, r.top + 5), RGB(255, 255, 255));
    EXPECT_EQ(screenPixel(r.left, r.top), RGB(0, 0, 0));  // the 1-pixel border
    EXPECT_EQ(darkPixels(), 0);
    focus(edit);
    const int caret = darkPixels();
    // The inside of the field is 27 rows high, so a caret one pixel wide stays below 40, while
    // more than 5 rules out a stray dot.
    EXPECT_GT(caret, 5);
    EXPECT_LT(caret, 40);
    SetFocus(window);
    session.runUntilIdle();
    EXPECT_EQ(darkPixels(), 0);
}

// The caret stands clear of the glyphs beside it: one white column at least between them,
// so that "99" with the caret in front never reads as another letter.
struct CaretCase {
    const char* name;
    DWORD align;
    const char16_t* text;
    UINT key;  // VK_HOME or VK_END
};
void PrintTo(const CaretCase& c, std::ostream* os) { *os << c.name; }

class EditCaret : public EditTest, public ::testing::WithParamInterface<CaretCase> {};

TEST_P(EditCaret, LeavesAPixelOfSpaceBesideTheText) {
    const CaretCase& c = GetParam();
    const HWND edit = field(ES_NUMBER | c.align, 84, c.text);
    focus(edit);
    press(c.key);
    RECT r;
    GetWindowRect(edit, &r);
    // Per column inside the border: how many of its pixels are dark.
    std::vector<int> dark;
    int tallest = 0;
    // Index 0 of the list is the first column inside the border. Caret and ink positions below are
    // all such indexes, so they can be compared directly.
    for (int x = r.left + 1; x < r.right - 1; ++x) {
        int n = 0;
        for (int y = r.top + 1; y < r.bottom - 1; ++y) n += screenPixel(x, y) == RGB(0, 0, 0);
        dark.push_back(n);
        tallest = std::max(tallest, n);
    }
    // The caret is the tallest dark column (the cell's height); the glyphs are the others.
    const auto caret = static_cast<int>(std::find(dark.begin(), dark.end(), tallest) - dark.begin());
    int firstInk = -1;
    int lastInk = -1;
    for (int x = 0; x < static_cast<int>(dark.size()); ++x) {
        // The caret's own column must not count as ink, or the distance to the text would come out
        // as zero.
        if (x == caret || dark[x] == 0) continue;
        if (firstInk < 0) firstInk = x;
        lastInk = x;
    }
    // Without any glyph found, the comparisons below would say nothing about spacing.
    ASSERT_GE(firstInk, 0);
    if (c.key == VK_HOME) {
        // The column between must be empty: with the caret at 10, text from 11 fails because 10 is
        // not below 10, and text from 12 passes.
        EXPECT_LT(caret, firstInk - 1) << "caret at " << caret << ", text from " << firstInk;
    } else {
        // The same rule mirrored: text up to 20 needs the caret at 22 or beyond.
        EXPECT_GT(caret, lastInk + 1) << "caret at " << caret << ", text to " << lastInk;
    }
}

// Covers each alignment with the caret in front of the text, and right alignment with it behind as
// well, where the text stands closest to the border.
INSTANTIATE_TEST_SUITE_P(Fields, EditCaret,
                         ::testing::Values(CaretCase{"RightAlignedAtTheStart", ES_RIGHT, u"99", VK_HOME},
                                           CaretCase{"RightAlignedAtTheEnd", ES_RIGHT, u"99", VK_END},
                                           CaretCase{"LeftAlignedAtTheStart", ES_LEFT, u"99", VK_HOME},
                                           CaretCase{"CentredAtTheStart", ES_CENTER, u"40", VK_HOME}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ce::testing
