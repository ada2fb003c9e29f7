#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include <string>

#include "logbook_test_support.h"
#include "support/message_box_reading.h"
#include "support/modal_driver.h"
#include "support/owner_window.h"
#include "platform/controls/toolbar.h"
#include "support/headless_session.h"
#include "platform/controls/edit.h"
#include "platform/device/sip.h"
#include "platform/dialogs/modal_notice.h"
#include "platform/files/files.h"
#include "platform/registry/registry.h"
#include "app_resources/commands.h"
#include "app_resources/dialogs.h"
#include "app_resources/resources.h"
#include "shell/startup.h"
#include "shell/view_settings.h"

namespace odovo {
namespace {

using ce::testing::ModalDriver;

ce::HINSTANCE const kInstance = reinterpret_cast<ce::HINSTANCE>(std::uintptr_t{0x10000});
constexpr ce::COLORREF kMarker = ce::RGB(255, 0, 255);

std::u16string windowText(ce::HWND hwnd) {
    char16_t text[128] = {};
    ce::GetWindowTextW(hwnd, text, 128);
    return text;
}

void setSyncFolder(const std::u16string& folder) {
    ce::HKEY key = nullptr;
    ce::RegCreateKeyExW(ce::HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows CE Services", 0, nullptr, 0,
                        ce::KEY_ALL_ACCESS, nullptr, &key, nullptr);
    ce::RegSetValueExW(key, u"FileSyncPath", 0, ce::REG_SZ, reinterpret_cast<const ce::BYTE*>(folder.c_str()),
                       static_cast<ce::DWORD>((folder.size() + 1) * sizeof(char16_t)));
    ce::RegCloseKey(key);
}

// The whole start-up on the headless device, in a fresh object store.
class ProgramTest : public ::testing::Test {
protected:
    // Once per process: registering again would drop the icon the window class holds.
    ProgramTest() { [[maybe_unused]] static const bool registered = (registerResources(), true); }
    ~ProgramTest() override {
        if (ce::IsWindow(app.handles.mainWindow)) ce::DestroyWindow(app.handles.mainWindow);
        ce::UnregisterClassW(u"Odovo", kInstance);
    }

    void start() {
        ASSERT_EQ(startProgram(app, prompts, kInstance, ce::SW_SHOW), StartResult::Running);
        session.runUntilIdle();
    }

    // Paints a marker over the graph area, outside any paint of the program.
    void markGraphArea() {
        const ce::HDC dc = ce::GetDC(app.handles.mainWindow);
        const ce::HBRUSH brush = ce::CreateSolidBrush(kMarker);
        const ce::RECT area{0, app.view.layout.graphTop, 240, app.view.layout.graphBottom};
        ce::FillRect(dc, &area, brush);
        ce::DeleteObject(brush);
        ce::ReleaseDC(app.handles.mainWindow, dc);
        session.runUntilIdle();
    }

    // Whether the middle of the graph area still shows the marker on the screen.
    bool graphAreaMarked() {
        ce::POINT at{120, (app.view.layout.graphTop + app.view.layout.graphBottom) / 2};
        ce::ClientToScreen(app.handles.mainWindow, &at);
        const ce::backend::FrameView frame = session.frame();
        const std::uint8_t* pixel = frame.rgb + at.y * frame.stride + at.x * 3;
        return pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 255;
    }

    ce::RECT clientRect() {
        ce::RECT rect;
        ce::GetClientRect(app.handles.mainWindow, &rect);
        return rect;
    }

    ce::device::HeadlessSession session;
    testing::TemporaryStore store;
    testing::RecordingPrompts prompts;
    AppState app;
};

TEST_F(ProgramTest, FirstStartAsksForTheUnitsAndLaysOutBothBars) {
    start();
    EXPECT_EQ(prompts.setupRuns, 1);
    EXPECT_TRUE(store.exists("Odovo.txt"));
    EXPECT_EQ(app.model.book.logbookPath.view(), u"\\Odovo.txt");
    EXPECT_EQ(app.model.book.caption.view(), u"Odovo");
    EXPECT_EQ(windowText(app.handles.mainWindow), u"Odovo");
    EXPECT_EQ(ce::GetForegroundWindow(), app.handles.mainWindow);
    EXPECT_EQ(clientRect().bottom, 294);
    EXPECT_EQ(app.view.layout.graphTop, 97);
    EXPECT_EQ(app.view.layout.graphBottom, 196);
    EXPECT_EQ(app.view.layout.graphLeft, 0);
    EXPECT_EQ(app.view.layout.graphRight, 239);
    EXPECT_NE(app.handles.tileDC, nullptr);
    EXPECT_EQ(ce::SendMessageW(app.handles.toolbar, ce::TB_GETSTATE, CMD_DELETE, 0) & ce::TBSTATE_ENABLED, 0);
}

// A Setup dialog or a load message paints parts of the window, already visible, before the
// logbook is read: once started, the whole window shows the loaded state, not only the parts
// that such a box covered.
class MarkingPrompts : public testing::RecordingPrompts {
public:
    explicit MarkingPrompts(std::function<void()> mark) : mark_(std::move(mark)) {}
    bool runSetupDialog(LogbookHeader& header) override {
        mark_();
        return RecordingPrompts::runSetupDialog(header);
    }

private:
    std::function<void()> mark_;
};

TEST_F(ProgramTest, WhatWasPaintedBeforeTheLoadIsPaintedAnew) {
    MarkingPrompts marking([this] {
        // The box's own loop has painted the window; then it leaves a mark where it lay.
        session.runUntilIdle();
        const ce::HDC dc = ce::GetDC(app.handles.mainWindow);
        const ce::HBRUSH brush = ce::CreateSolidBrush(kMarker);
        const ce::RECT area{0, app.view.layout.graphTop, 240, app.view.layout.graphBottom};
        ce::FillRect(dc, &area, brush);
        ce::DeleteObject(brush);
        ce::ReleaseDC(app.handles.mainWindow, dc);
    });
    ASSERT_EQ(startProgram(app, marking, kInstance, ce::SW_SHOW), StartResult::Running);
    session.runUntilIdle();
    EXPECT_EQ(marking.setupRuns, 1);
    EXPECT_FALSE(graphAreaMarked());
}

TEST_F(ProgramTest, StoredSettingsAreValidatedAndShown) {
    // viewMode 1 and a graph number 5 that no button sends, as another program might store.
    const ce::BYTE bytes[8] = {1, 0, 0, 0, 5, 0, 0, 0};
    ce::HKEY key = nullptr;
    ce::RegCreateKeyExW(ce::HKEY_LOCAL_MACHINE, u"SOFTWARE\\Quillmar\\Odovo", 0, nullptr, 0, ce::KEY_ALL_ACCESS,
                        nullptr, &key, nullptr);
    ce::RegSetValueExW(key, u"GLOBAL", 0, ce::REG_BINARY, bytes, 8);
    ce::RegCloseKey(key);
    start();
    EXPECT_EQ(app.view.settings.viewMode, VIEW_BY_TIME);
    EXPECT_EQ(app.view.settings.graphKind, GraphKind::None);
    EXPECT_EQ(ce::SendMessageW(app.handles.toolbar, ce::TB_GETBITMAP, CMD_VIEW, 0), 3);
}

struct LayoutCase {
    std::string name;
    int cursor;
    int graphTop, graphBottom;
    int keypadTop;
};

class GraphAreaTest : public ::testing::TestWithParam<LayoutCase> {};

// Without a bar the graph area moves up by that bar's height, and the keypad with it: the
// keypad's taps find it there before any paint.
TEST_P(GraphAreaTest, StandsUnderTheBars) {
    ScreenLayout layout;
    layout.layoutCursor = GetParam().cursor;
    setGraphArea(layout);
    EXPECT_EQ(layout.graphTop, GetParam().graphTop);
    EXPECT_EQ(layout.graphBottom, GetParam().graphBottom);
    EXPECT_EQ(layout.graphLeft, 0);
    EXPECT_EQ(layout.graphRight, 239);
    EXPECT_EQ(layout.keypadTop, GetParam().keypadTop);
}

INSTANTIATE_TEST_SUITE_P(Layout, GraphAreaTest,
                         ::testing::Values(LayoutCase{"BothBars", 96, 97, 196, 204},
                                           LayoutCase{"NoToolbar", 62, 63, 162, 170},
                                           LayoutCase{"NoEntryBar", 34, 35, 134, 142},
                                           LayoutCase{"NoBars", 0, 1, 100, 108}),
                         [](const auto& info) { return info.param.name; });

// Every command, known or not, repaints the graph area at once.
class CommandRepaintTest : public ProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(CommandRepaintTest, RepaintsTheGraphArea) {
    start();
    markGraphArea();
    ASSERT_TRUE(graphAreaMarked());
    // Insert answers with a message box; the other commands show none, and the step never runs.
    ModalDriver driver;
    driver.then([] { ModalDriver::key("action"); });
    driver.start();
    ce::SendMessageW(app.handles.mainWindow, ce::WM_COMMAND, static_cast<ce::WPARAM>(GetParam()), 0);
    session.runUntilIdle();
    EXPECT_FALSE(graphAreaMarked());
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandRepaintTest,
                         ::testing::Values(12345, CMD_INSERT, CMD_DELETE, CMD_ECONOMY, CMD_VIEW),
                         [](const auto& info) { return "Command" + std::to_string(info.param); });

TEST_F(ProgramTest, FollowsTheInputPanelWhileInFront) {
    start();
    ce::SipShowIM(ce::SIPF_ON);
    session.runUntilIdle();
    ce::SIPINFO info;
    info.cbSize = sizeof info;
    ASSERT_TRUE(ce::SipGetInfo(&info));
    const int raised = info.rcVisibleDesktop.bottom - info.rcVisibleDesktop.top;
    ASSERT_LT(raised, 294);
    EXPECT_EQ(clientRect().bottom, raised);

    // Another program in front: the size waits until the window is activated again.
    const ce::HWND other = ce::testing::createOwnerWindow(u"Other");
    session.runUntilIdle();
    ce::SipShowIM(ce::SIPF_OFF);
    session.runUntilIdle();
    EXPECT_EQ(clientRect().bottom, raised);
    ce::DestroyWindow(other);
    ce::SetForegroundWindow(app.handles.mainWindow);
    session.runUntilIdle();
    EXPECT_EQ(clientRect().bottom, 294);
}

TEST_F(ProgramTest, SecondStartBringsTheFirstForward) {
    start();
    const ce::HWND other = ce::testing::createOwnerWindow(u"Other");
    session.runUntilIdle();
    ASSERT_EQ(ce::GetForegroundWindow(), other);
    AppState second;
    EXPECT_EQ(startProgram(second, prompts, kInstance, ce::SW_SHOW), StartResult::OtherInstance);
    EXPECT_EQ(second.handles.mainWindow, nullptr);
    EXPECT_EQ(ce::GetForegroundWindow(), app.handles.mainWindow);
    EXPECT_EQ(prompts.setupRuns, 1);
    ce::DestroyWindow(other);
}

TEST_F(ProgramTest, CloseStoresTheSettingsAndEndsWithZero) {
    start();
    app.view.settings = ViewSettings{VIEW_TABLE, GraphKind::Economy};
    ce::PostMessageW(app.handles.mainWindow, ce::WM_CLOSE, 0, 0);
    EXPECT_EQ(runMessageLoop(app.handles), 0);
    EXPECT_FALSE(ce::IsWindow(app.handles.mainWindow));
    EXPECT_EQ(app.handles.tileDC, nullptr);
    ViewSettings stored;
    readViewSettings(stored);
    EXPECT_EQ(stored.viewMode, VIEW_TABLE);
    EXPECT_EQ(stored.graphKind, GraphKind::Economy);
}

// A path that does not fit would be cut to another file's name: the user is told, and the
// program ends without touching any logbook.
TEST_F(ProgramTest, LogbookPathThatDoesNotFitEndsTheProgram) {
    setSyncFolder(u"\\" + std::u16string(256, u'f'));
    std::u16string shownCaption;
    ModalDriver driver;
    driver.then([&] { shownCaption = windowText(ce::GetForegroundWindow()); }).then([] { ModalDriver::key("action"); });
    driver.start();
    EXPECT_EQ(startProgram(app, prompts, kInstance, ce::SW_SHOW), StartResult::Unnamed);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(shownCaption, u"Odovo");
    EXPECT_FALSE(ce::IsWindow(app.handles.mainWindow));
    EXPECT_EQ(prompts.setupRuns, 0);
    for (const std::string& name : store.fileNames()) EXPECT_EQ(name, "registry.reg");
}

TEST_F(ProgramTest, DoubleTapShowsTheStatisticsText) {
    start();
    std::u16string caption, text;
    ModalDriver driver;
    driver
        .then([&] {
            caption = windowText(ce::GetForegroundWindow());
            text = testing::messageOf(ce::GetForegroundWindow());
        })
        .then([] { ModalDriver::key("action"); });
    driver.start();
    ce::SendMessageW(app.handles.mainWindow, ce::WM_LBUTTONDBLCLK, 0, ce::MAKELPARAM(120, 150));
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(caption, u"Odovo - Information");
    EXPECT_EQ(text, u"\tNot enough entries\r\n\tto calculate statistics!");
}


// Taps on the running program's keypad into the odometer field, at a pace: the gap runs from
// the end of one tap's flash (150 ms) to the next tap, so a gap of 0 is a tap every 150 ms.
struct TapsCase {
    const char* name;
    std::u16string before;
    std::vector<ce::POINT> taps;  // client points
    std::uint64_t gapMs;
    std::u16string after;
    int boxes;  // statistics boxes opened
};
void PrintTo(const TapsCase& c, std::ostream* os) { *os << c.name; }

constexpr ce::POINT kOne{10, 209};
constexpr ce::POINT kZero{200, 239};
constexpr ce::POINT kBackspace{200, 214};
constexpr ce::POINT kNine{130, 274};
constexpr ce::POINT kGraph{120, 150};

class KeypadTapsTest : public ProgramTest, public ::testing::WithParamInterface<TapsCase> {};

TEST_P(KeypadTapsTest, EveryTapOnAKeyTypes) {
    const TapsCase& c = GetParam();
    start();
    ASSERT_EQ(app.view.layout.keypadTop, 204);
    const ce::HWND field = ce::GetDlgItem(app.handles.entryBar, IDC_ODOMETER);
    ce::SetWindowTextW(field, c.before.c_str());
    ce::SetFocus(field);
    const auto end = static_cast<ce::WPARAM>(c.before.size());
    ce::SendMessageW(field, ce::EM_SETSEL, end, static_cast<ce::LPARAM>(end));
    // A box that opens is counted and closed with Action, which its own loop takes.
    int boxes = 0;
    ce::SetModalLoopNotice(
        [](void* count) {
            ++*static_cast<int*>(count);
            ModalDriver::key("action");
        },
        &boxes);
    for (const ce::POINT& at : c.taps) {
        session.tap(at.x, at.y + 26);
        session.wait(c.gapMs);
    }
    ce::SetModalLoopNotice(nullptr, nullptr);
    EXPECT_EQ(windowText(field), c.after);
    EXPECT_EQ(boxes, c.boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, KeypadTapsTest,
    ::testing::Values(TapsCase{"same_key_within_the_double_tap_time", u"", {kOne, kOne}, 0, u"11", 0},
                      TapsCase{"same_key_beyond_it", u"", {kOne, kOne}, 400, u"11", 0},
                      TapsCase{"a_reading_at_150_ms_a_tap", u"", {kOne, kOne, kZero, kZero}, 0, u"1100", 0},
                      TapsCase{"backspace_twice", u"123", {kBackspace, kBackspace}, 0, u"1", 0},
                      TapsCase{"three_quick_taps", u"", {kZero, kZero, kZero}, 0, u"000", 0},
                      TapsCase{"double_tap_in_the_graph_area", u"12", {kGraph, kGraph}, 0, u"12", 1}),
    [](const auto& info) { return std::string(info.param.name); });


// The keypad's digits are for the numeric fields: from the category box (where the start
// leaves the focus), the slider or the date picker they go to the odometer field, replacing
// its text, and the date stays as it was.
struct FocusCase {
    const char* name;
    int focused;  // 0: where the start leaves it
    std::u16string odometer;
};
void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class KeypadFocusTest : public ProgramTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(KeypadFocusTest, DigitsGoToTheNumericFields) {
    const FocusCase& c = GetParam();
    start();
    const ce::HWND odometer = ce::GetDlgItem(app.handles.entryBar, IDC_ODOMETER);
    ce::SetWindowTextW(odometer, u"001000");
    if (c.focused != 0) ce::SetFocus(ce::GetDlgItem(app.handles.entryBar, c.focused));
    if (c.focused == IDC_ODOMETER) ce::SendMessageW(odometer, ce::EM_SETSEL, 6, 6);
    const ce::HWND category = ce::GetDlgItem(app.handles.entryBar, IDC_CATEGORY);
    const std::u16string fuel = windowText(category);
    ASSERT_FALSE(fuel.empty());
    const ce::HWND picker = ce::GetDlgItem(app.handles.entryBar, IDC_DATE);
    const std::u16string date = windowText(picker);
    for (const ce::POINT& at : {kNine, kNine}) {
        session.tap(at.x, at.y + 26);
        session.wait(100);
    }
    EXPECT_EQ(windowText(odometer), c.odometer);
    EXPECT_EQ(windowText(category), fuel);
    EXPECT_EQ(windowText(picker), date);
}

INSTANTIATE_TEST_SUITE_P(Fields, KeypadFocusTest,
                         ::testing::Values(FocusCase{"category_box_at_the_start", 0, u"99"},
                                           FocusCase{"slider", IDC_SLIDER, u"99"},
                                           FocusCase{"odometer_field", IDC_ODOMETER, u"0010009"},
                                           FocusCase{"date_picker", IDC_DATE, u"99"}),
                         [](const auto& info) { return std::string(info.param.name); });


// Correcting a value in the running program: a tap into a numeric field that does not have
// the focus selects its text, so the keypad's digits replace it; a tap into the field that
// has it puts the caret under the stylus, here before the first character.
struct FieldTapCase {
    const char* name;
    int field;
    bool focusedBefore;
    std::u16string after;
};
void PrintTo(const FieldTapCase& c, std::ostream* os) { *os << c.name; }

class FieldTapTest : public ProgramTest, public ::testing::WithParamInterface<FieldTapCase> {};

TEST_P(FieldTapTest, KeypadDigitsAfterATapIntoAField) {
    const FieldTapCase& c = GetParam();
    start();
    const ce::HWND field = ce::GetDlgItem(app.handles.entryBar, c.field);
    ce::SetWindowTextW(field, u"12.34");
    if (c.focusedBefore) {
        ce::SetFocus(field);
        ce::SendMessageW(field, ce::EM_SETSEL, 5, 5);
    }
    session.runUntilIdle();
    ce::RECT box;
    ASSERT_TRUE(ce::GetWindowRect(field, &box));
    session.tap(box.left + 2, (box.top + box.bottom) / 2);
    session.wait(400);  // beyond the double tap time
    for (const ce::POINT& at : {kNine, kNine}) {
        session.tap(at.x, at.y + 26);
        session.wait(100);
    }
    EXPECT_EQ(windowText(field), c.after);
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldTapTest,
                         ::testing::Values(FieldTapCase{"price_without_the_focus", IDC_PRICE, false, u"99"},
                                           FieldTapCase{"volume_without_the_focus", IDC_VOLUME, false, u"99"},
                                           FieldTapCase{"price_with_the_focus", IDC_PRICE, true, u"9912.34"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace odovo
