// The keypad's taps: the key under a point, and a tap on the device as the user makes it,
// which sends the character to the focused window while the key's block is shown black and
// then has the keys repainted there.
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "display/keypad.h"
#include "display/keypad_keys.h"
#include "display/main_window_paint.h"
#include "display_fixture.h"
#include "support/paint_recording.h"
#include "platform/device/device.h"
#include "support/headless_session.h"

namespace odovo {
namespace {

using ce::RECT;

constexpr int kTop = 204;  // keypadTop with both bars present

struct KeyCase {
    const char* name;
    int x, y;  // y from keypadTop
    char16_t character;
    RECT block;
    RECT repaint;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

const KeyCase kKeys[] = {
    {"One", 10, 5, u'1', {0, 204, 60, 234}, {0, 204, 60, 234}},
    {"Five", 60, 30, u'5', {60, 234, 120, 264}, {60, 234, 120, 264}},
    {"Nine", 130, 70, u'9', {118, 264, 178, 294}, {118, 264, 180, 294}},
    {"Backspace", 200, 10, u'\b', {177, 204, 237, 234}, {177, 204, 240, 234}},
    {"Zero", 200, 35, u'0', {177, 234, 237, 264}, {177, 234, 240, 264}},
    {"FullStop", 200, 80, u'.', {177, 264, 237, 294}, {177, 264, 240, 294}},
    {"LastPixel", 239, 89, u'.', {177, 264, 237, 294}, {177, 264, 240, 294}},
};

class KeyAt : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyAt, GivesTheCharacterTheBlockAndTheRepaint) {
    const KeyCase& c = GetParam();
    const auto key = keypadKeyAt(kTop, c.x, kTop + c.y);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->character, c.character);
    EXPECT_EQ(key->block, c.block);
    EXPECT_EQ(key->repaint, c.repaint);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyAt, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(KeyAt, NoKeyOutsideTheKeypad) {
    EXPECT_FALSE(keypadKeyAt(kTop, 10, kTop - 1));   // the graph area
    EXPECT_FALSE(keypadKeyAt(kTop, 10, kTop + 90));  // below
    EXPECT_FALSE(keypadKeyAt(kTop, 240, kTop + 5));  // right of it
    EXPECT_FALSE(keypadKeyAt(kTop, -1, kTop + 5));
}

// A main window that paints and taps as the program's does, and a focused child that logs
// each character it gets together with whether the key's block was black at that moment.
class KeypadOnScreen : public testing::DisplayFixture {
protected:
    static constexpr int kClientTop = 26;  // the client area's top on the screen

    KeypadOnScreen() {
        current = this;
        registerClass(u"OdovoTestMain", mainProc);
        registerClass(u"OdovoTestField", fieldProc);
        app.handles.mainWindow = ce::CreateWindowExW(0, u"OdovoTestMain", u"Odovo", ce::WS_VISIBLE,
                                             ce::CW_USEDEFAULT, ce::CW_USEDEFAULT, ce::CW_USEDEFAULT,
                                             ce::CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        field = ce::CreateWindowExW(0, u"OdovoTestField", u"", ce::WS_CHILD | ce::WS_VISIBLE, 0, 0,
                                    60, 20, app.handles.mainWindow, nullptr, nullptr, nullptr);
        ce::SetFocus(field);
        session.runUntilIdle();
    }
    ~KeypadOnScreen() override {
        ce::DestroyWindow(app.handles.mainWindow);
        current = nullptr;
    }

    static void registerClass(const char16_t* name, ce::WNDPROC proc) {
        ce::WNDCLASSW wc;
        if (ce::GetClassInfoW(nullptr, name, &wc)) return;
        wc = ce::WNDCLASSW{};
        wc.lpfnWndProc = proc;
        wc.hbrBackground = static_cast<ce::HBRUSH>(ce::GetStockObject(ce::WHITE_BRUSH));
        wc.lpszClassName = name;
        ce::RegisterClassW(&wc);
    }

    static ce::LRESULT mainProc(ce::HWND hwnd, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
        switch (message) {
            case ce::WM_PAINT: {
                RECT waiting;
                ce::GetUpdateRect(hwnd, &waiting, ce::FALSE);
                current->paints.push_back(waiting);
                paintMainWindow(current->app, false);
                return 0;
            }
            case ce::WM_LBUTTONDOWN:
                handleKeypadTap(current->app.view.layout, current->app.handles, lParam);
                return 0;
            default:
                return ce::DefWindowProcW(hwnd, message, wParam, lParam);
        }
    }

    static ce::LRESULT fieldProc(ce::HWND hwnd, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
        if (message != ce::WM_CHAR) return ce::DefWindowProcW(hwnd, message, wParam, lParam);
        current->received.push_back(static_cast<char16_t>(wParam));
        current->blockWasBlack.push_back(current->allBlack(current->expectedBlock));
        return 0;
    }

    // Every pixel of the client rectangle on the screen is black.
    bool allBlack(const RECT& rect) const {
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                if (ce::device::Screen().pixel(x, y + kClientTop) != ce::RGB(0, 0, 0)) return false;
            }
        }
        return true;
    }

    void tap(int x, int y) { session.tap(x, y + kClientTop); }

    static KeypadOnScreen* current;
    ce::device::HeadlessSession session;
    ce::HWND field = nullptr;
    RECT expectedBlock;
    std::vector<char16_t> received;
    std::vector<bool> blockWasBlack;
    std::vector<RECT> paints;
};

KeypadOnScreen* KeypadOnScreen::current = nullptr;

class TapOnScreen : public KeypadOnScreen, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TapOnScreen, SendsTheCharacterDuringTheFlashThenRepaintsTheKey) {
    const KeyCase& c = GetParam();
    ASSERT_EQ(app.view.layout.keypadTop, kTop);
    ASSERT_FALSE(allBlack(c.block));
    expectedBlock = c.block;
    paints.clear();
    tap(c.x, kTop + c.y);
    EXPECT_EQ(received, std::vector<char16_t>{c.character});
    EXPECT_EQ(blockWasBlack, std::vector<bool>{true});
    EXPECT_EQ(paints, std::vector<RECT>{c.repaint});
    EXPECT_FALSE(allBlack(c.block));
}

INSTANTIATE_TEST_SUITE_P(Keys, TapOnScreen, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The flash, as a recording of the whole run sees it: a context of its own from GetDC with
// the one black block, then the paint of the key's cell alone.
TEST_F(KeypadOnScreen, TheFlashIsRecordedAsItsOwnDrawingContext) {
    ce::testing::PaintRecording recording(app.handles.mainWindow);
    tap(130, kTop + 70);  // the 9
    const std::vector<std::string> lines = recording.take();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "getdc \"OdovoTestMain\"");
    EXPECT_EQ(lines[1], "patblt 118,264 60x30 rop=BLACKNESS");
    EXPECT_EQ(lines[2], "paint \"OdovoTestMain\" rect=118,264,180,294");
}

TEST_F(KeypadOnScreen, ATapAboveTheKeypadSendsNothingAndDrawsNothing) {
    paints.clear();
    tap(10, kTop - 1);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(paints.empty());
}

TEST_F(KeypadOnScreen, WithNoFocusTheKeyStillFlashes) {
    ce::SetFocus(nullptr);
    paints.clear();
    tap(10, kTop + 5);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(paints, std::vector<RECT>{kKeys[0].repaint});
}

// After a change the graph area is repainted at once, down to the strip under it where the
// axis label lies; the rest of the window is left as it was.
TEST_F(KeypadOnScreen, InvalidatingFirstRepaintsTheAreaAndTheStripBelowAtOnce) {
    const ce::HDC dc = ce::GetDC(app.handles.mainWindow);
    ce::PatBlt(dc, 0, 0, 240, 294, ce::BLACKNESS);
    ce::ReleaseDC(app.handles.mainWindow, dc);
    paintMainWindow(app, true);
    RECT waiting;
    EXPECT_FALSE(ce::GetUpdateRect(app.handles.mainWindow, &waiting, ce::FALSE));
    EXPECT_FALSE(allBlack({0, 197, 240, 204}));  // erased under the area, down to the keypad
    EXPECT_FALSE(allBlack({0, 204, 240, 206}));  // the keypad's top rows, redrawn
    EXPECT_TRUE(allBlack({0, 96, 240, 97}));     // above the area
    EXPECT_TRUE(allBlack({0, 206, 240, 294}));   // the keypad below the strip
}

}  // namespace
}  // namespace odovo
