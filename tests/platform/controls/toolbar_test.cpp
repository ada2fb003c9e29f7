/*
 * Presses and taps a toolbar with the stylus, sends it TB_ messages, and checks the WM_COMMAND
 * messages, button states, pixels and drawing calls that result. The fixture builds the toolbar at
 * row 62 of its parent from kButtons and a generated image strip, then drops the messages of the
 * set-up. A test finds a button through centreOf, acts on it, and reads the outcome with commands,
 * state or showsInk. After changing a look by message, it must run the session until idle before
 * reading pixels. The resource bitmap tests create toolbars of their own.
 */
#include "platform/controls/toolbar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "control_fixture.h"
#include "platform/controls/tooltip.h"
#include "platform/resources/resources.h"
#include "support/paint_recording.h"

namespace ce::testing {
namespace {

constexpr int kEconomy = 32771;
constexpr int kCosts = 32772;
constexpr int kView = 32773;
constexpr int kInsert = 32775;
constexpr int kDelete = 32781;
constexpr int kAbout = 32784;
// Pure red does not occur among the greys of the face and bevel, so finding it in a button means
// its image was drawn in colour.
constexpr COLORREF kInk = RGB(255, 0, 0);

// The program's table: six buttons and two separators.
const TBBUTTON kButtons[] = {
    {0, kEconomy, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0}, {1, kCosts, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
    {2, kView, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},    {0, 0, 0, TBSTYLE_SEP, 0, 0},
    {5, kInsert, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},  {6, kDelete, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
    {7, kAbout, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},   {0, 0, 0, TBSTYLE_SEP, 0, 0},
};

// A strip of eight 26 x 26 images on the button face, each a red square.
HBITMAP makeStrip() {
    // The face is grey, 192 in each of a pixel's three bytes. A row takes 208 * 3 = 624 bytes, an
    // even number, so it needs no padding for CreateBitmap's word-aligned rows.
    std::vector<unsigned char> bits(208 * 26 * 3, 192);
    for (int y = 8; y < 18; ++y) {
        for (int x = 0; x < 208; ++x) {
            // x % 26 is the column within one image. Columns 8 to 17 of rows 8 to 17 turn red: a
            // 10 x 10 square with a margin of 8 on every side.
            if (x % 26 < 8 || x % 26 >= 18) continue;
            unsigned char* p = &bits[(y * 208 + x) * 3];
            p[0] = 255;
            p[1] = 0;
            p[2] = 0;
        }
    }
    return CreateBitmap(208, 26, 1, 24, bits.data());
}

class ToolbarTest : public ControlFixture {
protected:
    ToolbarTest() {
        strip = makeStrip();
        // With a null instance the bitmap argument can be a handle, passed here as an integer. The
        // second 8 counts table entries, separators included.
        toolbar = CreateToolbarEx(window, WS_CHILD | WS_VISIBLE, 2, 8, nullptr, reinterpret_cast<std::uintptr_t>(strip),
                                  kButtons, 8, 26, 26, 26, 26, sizeof(TBBUTTON));
        SetWindowPos(toolbar, nullptr, 0, 62, 240, 34, SWP_NOZORDER);
        // Six texts for eight table entries: they follow the command buttons in order and leave
        // out the separators.
        const WCHAR* tips[] = {u"Economy", u"Costs", u"View (3 types)", u"Insert this entry", u"Delete this entry",
                               u"About - Exit"};
        SendMessageW(toolbar, TB_SETTOOLTIPS, 6, reinterpret_cast<LPARAM>(tips));
        session.runUntilIdle();
        // Drops what the set-up sent, so that messages read later belong to the test.
        take();
    }
    ~ToolbarTest() override {
        // The toolbar draws from the strip, so it is destroyed before the bitmap.
        DestroyWindow(toolbar);
        DeleteObject(strip);
    }
    // The centre of the button of command, in the window's client coordinates.
    POINT centreOf(int command) {
        // TB_GETITEMRECT takes an index, not a command, hence the lookup. For kInsert the index is
        // 4 and the rectangle 104..136 by 2..34, so the centre is (120, 18) in the toolbar and
        // (120, 80) in the window.
        const LRESULT index = SendMessageW(toolbar, TB_COMMANDTOINDEX, command, 0);
        RECT r{};
        SendMessageW(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        return at(toolbar, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Returns the commands received since the last call, in order. Taking the messages removes
    // them, so a second call reports new ones alone. A wrong high word or sender fails the test
    // without ending it.
    std::vector<int> commands() {
        std::vector<int> out;
        for (const auto& n : take(WM_COMMAND)) {
            EXPECT_EQ(HIWORD(n.wParam), 0);
            EXPECT_EQ(reinterpret_cast<HWND>(n.lParam), toolbar);
            out.push_back(LOWORD(n.wParam));
        }
        return out;
    }
    LRESULT state(int command) { return SendMessageW(toolbar, TB_GETSTATE, command, 0); }
    // Whether a button's image shows its red ink anywhere.
    bool showsInk(int command) {
        // The 26 x 26 area around the centre is where the image stands. Adding kTop turns a row of
        // the window into a row of the screen.
        const POINT c = centreOf(command);
        for (int y = c.y - 13; y < c.y + 13; ++y) {
            for (int x = c.x - 13; x < c.x + 13; ++x) {
                if (screenPixel(x, y + kTop) == kInk) return true;
            }
        }
        return false;
    }
    // Searches by class alone. There may be no tip window yet, or a hidden one, so callers allow
    // for both.
    HWND tooltip() { return FindWindowW(TOOLTIPS_CLASSW, nullptr); }

    HBITMAP strip = nullptr;
    HWND toolbar = nullptr;
};

TEST_F(ToolbarTest, ButtonsStandInARowWithGapsForSeparators) {
    ASSERT_NE(toolbar, nullptr);
    // Separators take up an index too: index 4 is kInsert, the fourth command button.
    RECT first{}, fourth{};
    SendMessageW(toolbar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    SendMessageW(toolbar, TB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&fourth));
    EXPECT_EQ(first.right - first.left, 32) << "the image and a 3-pixel edge each side";
    EXPECT_EQ(first.bottom, 34) << "under a 2-pixel divider, filling the 34-pixel bar";
    EXPECT_EQ(fourth.left, 3 * 32 + 8) << "after three buttons and a separator";
    EXPECT_EQ(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0), 8);
}

TEST_F(ToolbarTest, ATapReleasedOverAnEnabledButtonSendsItsCommand) {
    struct Case {
        const char* what;
        int pressOn;
        int releaseOn;  // 0: outside the toolbar
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"tap", kView, kView, {kView}},
        {"slide onto another button", kEconomy, kCosts, {}},
        {"slide off the toolbar", kInsert, 0, {}},
    };
    for (const Case& c : cases) {
        const POINT press = centreOf(c.pressOn);
        // Row 200 is well below the toolbar, which covers rows 62 to 95.
        const POINT release = c.releaseOn ? centreOf(c.releaseOn) : POINT{press.x, 200};
        down(press.x, press.y);
        // The pressed flag is read before the stylus moves. After the release it must be gone,
        // however the tap ended.
        EXPECT_EQ(state(c.pressOn), TBSTATE_ENABLED | TBSTATE_PRESSED) << c.what;
        move(release.x, release.y);
        up(release.x, release.y);
        EXPECT_EQ(commands(), c.expected) << c.what;
        EXPECT_EQ(state(c.pressOn), TBSTATE_ENABLED) << c.what << ": the press is over";
    }
    // Sliding off and back on again still counts.
    const POINT about = centreOf(kAbout);
    down(about.x, about.y);
    move(about.x, 200);
    move(about.x, about.y);
    up(about.x, about.y);
    EXPECT_EQ(commands(), std::vector<int>{kAbout});
    // The separators and the gap after the last button send nothing.
    tap(3 * 32 + 4, 62 + 17);
    // The tap before this one, at x = 100, hits the middle of the separator spanning 96 to 104.
    // The last command button ends at 200, so 236 is bare bar.
    tap(236, 62 + 17);
    EXPECT_TRUE(commands().empty());
}

TEST_F(ToolbarTest, ATapLeavesTheFocusWhereItWas) {
    HWND field = create(u"EDIT", WS_BORDER | WS_TABSTOP, 10, 150, 80, 28, 1004);
    SetFocus(field);
    take();  // the field's own notifications
    const POINT p = centreOf(kInsert);
    tap(p.x, p.y);
    EXPECT_EQ(commands(), std::vector<int>{kInsert});
    EXPECT_EQ(GetFocus(), field);
}

TEST_F(ToolbarTest, ADisabledButtonIsGreyAndSendsNothing) {
    EXPECT_TRUE(showsInk(kDelete));
    const LRESULT before = state(kDelete);
    // TB_SETSTATE replaces the whole state, not one flag, so the enabled bit is masked out of the
    // current value.
    EXPECT_EQ(SendMessageW(toolbar, TB_SETSTATE, kDelete, before & ~TBSTATE_ENABLED), TRUE);
    // Pending paints must run first, or showsInk would read the old pixels.
    session.runUntilIdle();
    EXPECT_FALSE(showsInk(kDelete)) << "drawn embossed, not in its colours";
    const POINT p = centreOf(kDelete);
    tap(p.x, p.y);
    EXPECT_TRUE(commands().empty());
    // A press on a disabled button must not leave the pressed flag behind.
    EXPECT_EQ(state(kDelete), 0);
    SendMessageW(toolbar, TB_SETSTATE, kDelete, TBSTATE_ENABLED);
    session.runUntilIdle();
    EXPECT_TRUE(showsInk(kDelete));
    tap(p.x, p.y);
    EXPECT_EQ(commands(), std::vector<int>{kDelete});
}

TEST_F(ToolbarTest, StatesAreReadAndWrittenByCommand) {
    EXPECT_EQ(state(kEconomy), TBSTATE_ENABLED);
    EXPECT_EQ(SendMessageW(toolbar, TB_SETSTATE, kEconomy, TBSTATE_ENABLED | TBSTATE_CHECKED), TRUE);
    EXPECT_EQ(state(kEconomy), TBSTATE_ENABLED | TBSTATE_CHECKED);
    EXPECT_EQ(state(kCosts), TBSTATE_ENABLED) << "only the button named changes";
    // 12345 is no button's command. The answer -1 keeps that apart from 0, the state of a disabled
    // button.
    EXPECT_EQ(state(12345), -1);
    EXPECT_EQ(SendMessageW(toolbar, TB_SETSTATE, 12345, TBSTATE_ENABLED), FALSE);
    // A checked button is still a push button: a tap sends the command and keeps the state.
    const POINT p = centreOf(kEconomy);
    tap(p.x, p.y);
    EXPECT_EQ(commands(), std::vector<int>{kEconomy});
    EXPECT_EQ(state(kEconomy), TBSTATE_ENABLED | TBSTATE_CHECKED);
}

TEST_F(ToolbarTest, ChangeBitmapSwapsTheImage) {
    EXPECT_EQ(SendMessageW(toolbar, TB_GETBITMAP, kView, 0), 2);
    // Image 4 is one that no table entry uses, and it lies within the strip's eight.
    EXPECT_EQ(SendMessageW(toolbar, TB_CHANGEBITMAP, kView, 4), TRUE);
    EXPECT_EQ(SendMessageW(toolbar, TB_GETBITMAP, kView, 0), 4);
    EXPECT_EQ(SendMessageW(toolbar, TB_CHANGEBITMAP, 12345, 4), FALSE);
}

TEST_F(ToolbarTest, ATooltipShowsAfterHalfASecondOnAButton) {
    const POINT p = centreOf(kInsert);
    down(p.x, p.y);
    // Waiting 499 and then 1 checks both sides of the 500 ms limit.
    session.wait(499);
    EXPECT_TRUE(tooltip() == nullptr || !IsWindowVisible(tooltip()));
    session.wait(1);
    ASSERT_NE(tooltip(), nullptr);
    EXPECT_TRUE(IsWindowVisible(tooltip()));
    RECT tip, button;
    GetWindowRect(tooltip(), &tip);
    GetWindowRect(toolbar, &button);
    // The variable button holds the rectangle of the whole toolbar; the tip may overlap its lower
    // edge by up to four pixels.
    EXPECT_GE(tip.top, button.bottom - 4) << "under the button";
    EXPECT_EQ(commands(), std::vector<int>{}) << "showing the tip is no tap";
    up(p.x, p.y);
    EXPECT_FALSE(IsWindowVisible(tooltip())) << "hidden on release";
    EXPECT_EQ(commands(), std::vector<int>{kInsert});
}

TEST_F(ToolbarTest, AQuickTapShowsNoTooltip) {
    const POINT p = centreOf(kAbout);
    tap(p.x, p.y);
    // This is twice the delay, so a timer left running by the press would have shown the tip.
    session.wait(1000);
    EXPECT_TRUE(tooltip() == nullptr || !IsWindowVisible(tooltip()));
}

TEST_F(ToolbarTest, ImagesComeFromABitmapResource) {
    // Two 26 x 26 images: a red square on the button face, then the face alone.
    std::vector<std::string> lines = {"52 26 2 1", ". c #C0C0C0", "r c #FF0000"};
    for (int y = 0; y < 26; ++y) {
        std::string row(52, '.');
        // Ten characters replace ten, so the row stays 52 wide. Columns 8 to 17 belong to image 0;
        // image 1, columns 26 to 51, stays plain.
        if (y >= 8 && y < 18) row.replace(8, 10, 10, 'r');
        lines.push_back(row);
    }
    // Pointers are taken once lines is complete, because a later push_back could move the strings
    // and leave them dangling.
    std::vector<const char*> xpm;
    for (const std::string& line : lines) xpm.push_back(line.c_str());
    RegisterBitmapResource(9001, xpm.data(), xpm.size());
    // The image numbers are crossed, so a toolbar that chose images by button position would fail.
    const TBBUTTON buttons[] = {{1, 1, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
                                {0, 2, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0}};
    HWND own = CreateToolbarEx(window, WS_CHILD | WS_VISIBLE, 3, 2, reinterpret_cast<HINSTANCE>(1), 9001, buttons, 2,
                               26, 26, 26, 26, sizeof(TBBUTTON));
    ASSERT_NE(own, nullptr);
    SetWindowPos(own, nullptr, 0, 150, 240, 34, SWP_NOZORDER);
    session.runUntilIdle();
    auto inkIn = [&](int index) {
        RECT r{};
        SendMessageW(own, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                const POINT p = at(own, x, y);
                if (screenPixel(p.x, p.y + kTop) == kInk) return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(inkIn(0)) << "image 1 is the plain face";
    EXPECT_TRUE(inkIn(1)) << "image 0 is the red square";
    DestroyWindow(own);
    // Clears the registered bitmap so that it does not stay behind for later tests.
    ClearResources();
}

TEST_F(ToolbarTest, AResourceBitmapIsRefusedWhenMissing) {
    // An instance with an unregistered bitmap number: the device's CreateToolbarEx fails.
    HWND none = CreateToolbarEx(window, WS_CHILD, 3, 8, reinterpret_cast<HINSTANCE>(1), 9999, kButtons, 8, 26, 26,
                                26, 26, sizeof(TBBUTTON));
    EXPECT_EQ(none, nullptr);
    // Without an instance a small number is still a resource number, never a handle.
    none = CreateToolbarEx(window, WS_CHILD, 3, 8, nullptr, 9999, kButtons, 8, 26, 26, 26, 26, sizeof(TBBUTTON));
    EXPECT_EQ(none, nullptr);
}

// The recorded drawing of the toolbar's own paint, for one button: its face and two-pixel
// bevel as fills, and where its image's red pixels land.
TEST_F(ToolbarTest, ItsPaintDrawsAPressedButtonSunkenWithTheImageMovedDownRight) {
    struct Case {
        const char* what;
        bool press;  // stylus down on the button, else up
        std::vector<std::string> button;  // the fills inside the button, in order
        RECT ink;                         // the bounds of its red pixels
    };
    // The kView button has index 2 and starts at 2 * 32 = 64. Its face is filled first, then the
    // outer and the inner ring of the bevel; pressing swaps their light and dark sides. Released,
    // the ink starts at 64 + 3 + 8 = 75 and 2 + 3 + 8 = 13; pressed, both grow by one.
    const Case cases[] = {
        {"pressed", true,
         {"fillrect 64,2,96,34 color=c0c0c0", "fillrect 64,2,95,3 color=000000", "fillrect 64,2,65,33 color=000000",
          "fillrect 64,33,96,34 color=ffffff", "fillrect 95,2,96,33 color=ffffff", "fillrect 65,3,94,4 color=808080",
          "fillrect 65,3,66,32 color=808080", "fillrect 65,32,95,33 color=dfdfdf", "fillrect 94,3,95,32 color=dfdfdf"},
         RECT{76, 14, 86, 24}},
        {"released", false,
         {"fillrect 64,2,96,34 color=c0c0c0", "fillrect 64,2,95,3 color=ffffff", "fillrect 64,2,65,33 color=ffffff",
          "fillrect 64,33,96,34 color=000000", "fillrect 95,2,96,33 color=000000", "fillrect 65,3,94,4 color=dfdfdf",
          "fillrect 65,3,66,32 color=dfdfdf", "fillrect 65,32,95,33 color=808080", "fillrect 94,3,95,32 color=808080"},
         RECT{75, 13, 85, 23}},
    };
    // Recording starts before the press so that its paint is caught. The cases depend on their
    // order: the second lifts the stylus the first put down.
    PaintRecording recording(toolbar);
    const POINT view = centreOf(kView);
    for (const Case& c : cases) {
        if (c.press) {
            down(view.x, view.y);
        } else {
            up(view.x, view.y);
        }
        const std::vector<std::string> lines = recording.take();
        ASSERT_FALSE(lines.empty()) << c.what;
        EXPECT_EQ(lines.front(), R"(paint "ToolbarWindow32" rect=64,2,96,34)") << c.what << ": only the button is due";
        std::vector<std::string> fills;
        // The bounds start inverted, so the first red pixel sets all four sides, and a button
        // without ink matches neither case.
        RECT ink{1000, 1000, -1, -1};
        for (const std::string& line : lines) {
            int l = 0, t = 0, r = 0, b = 0, x = 0, y = 0;
            if (std::sscanf(line.c_str(), "fillrect %d,%d,%d,%d", &l, &t, &r, &b) == 4 && l >= 64 && r <= 96) {
                fills.push_back(line);
            } else if (std::sscanf(line.c_str(), "setpixel %d,%d", &x, &y) == 2 && line.ends_with("color=ff0000") &&
                       x >= 64 && x < 96) {
                // Right and bottom lie one past the pixel, as in a RECT: red columns 75 to 84 give
                // 75 and 85.
                ink = RECT{std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x + 1),
                           std::max<LONG>(ink.bottom, y + 1)};
            }
        }
        EXPECT_EQ(fills, c.button) << c.what;
        EXPECT_EQ(ink, c.ink) << c.what;
    }
    EXPECT_EQ(commands(), std::vector<int>{kView});
}

}  // namespace
}  // namespace ce::testing
