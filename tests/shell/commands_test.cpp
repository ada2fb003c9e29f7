/*
 * Runs the toolbar's commands against a real toolbar on a headless main window and checks what
 * they leave behind in the view settings, the buttons, the stored settings and the focus. The
 * fixture builds window and toolbar for each test and keeps them in one AppState, which the
 * commands change and the checks read. Commands are called directly, because the window has only
 * the default procedure and would not act on them. The About command blocks until its dialog ends,
 * so its test queues the user's steps beforehand. The centring arithmetic is tested apart from any
 * window.
 */
#include "shell/command_dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/message_box_reading.h"
#include "support/modal_driver.h"
#include "platform/controls/common_controls.h"
#include "platform/controls/edit.h"
#include "platform/controls/toolbar.h"
#include "support/headless_session.h"
#include "platform/registry/registry.h"
#include "platform/dialogs/dialog.h"
#include "app_resources/commands.h"
#include "app_resources/dialogs.h"
#include "app_resources/resources.h"
#include "shell/about_dialog.h"
#include "shell/toolbar.h"
#include "shell/view_settings.h"

namespace odovo {
namespace {

constexpr const char16_t* kClass = u"CommandsTestMain";

// A main window with the program's toolbar on it; the commands act on both.
class ToolbarFixture : public ::testing::Test {
protected:
    // The order matters: the toolbar needs the main window as its parent and takes its top edge
    // from the layout cursor, so both are set before createToolbar.
    ToolbarFixture() {
        ce::LoadRegistry();
        // Once per process: registering again would drop the icons already loaded.
        [[maybe_unused]] static const bool registered = (registerResources(), true);
        ce::INITCOMMONCONTROLSEX init;
        ce::InitCommonControlsEx(&init);
        ce::WNDCLASSW windowClass;
        windowClass.lpfnWndProc = ce::DefWindowProcW;
        windowClass.lpszClassName = kClass;
        ce::RegisterClassW(&windowClass);
        app.handles.mainWindow = ce::CreateWindowExW(0, kClass, u"Odovo", ce::WS_VISIBLE, ce::CW_USEDEFAULT, ce::CW_USEDEFAULT,
                                             ce::CW_USEDEFAULT, ce::CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        // 62 is the height the entry bar takes in the full program. No entry bar is made here, so
        // the cursor is moved by hand.
        app.view.layout.layoutCursor = 62;
        // EXPECT rather than ASSERT, since a fatal assertion returns from its function and a
        // constructor does not allow that.
        EXPECT_TRUE(createToolbar(app.handles, app.view));
    }
    // The window goes first, because a class cannot be unregistered while one of its windows
    // exists, and the next test registers the same name again. The toolbar, a child, is destroyed
    // with the window.
    ~ToolbarFixture() override {
        ce::DestroyWindow(app.handles.mainWindow);
        ce::UnregisterClassW(kClass, nullptr);
    }

    // TB_GETSTATE looks a button up by its command number, not by its position, and returns all
    // state bits together.
    ce::LRESULT state(int command) { return ce::SendMessageW(app.handles.toolbar, ce::TB_GETSTATE, command, 0); }
    bool checked(int command) { return (state(command) & ce::TBSTATE_CHECKED) != 0; }
    bool enabled(int command) { return (state(command) & ce::TBSTATE_ENABLED) != 0; }
    // The View button shows the current mode by its picture, so its image index stands for the
    // mode.
    ce::LRESULT viewImage() { return ce::SendMessageW(app.handles.toolbar, ce::TB_GETBITMAP, CMD_VIEW, 0); }

    // Declared before app, so the device exists before the constructor body makes windows and
    // outlives everything else in the fixture.
    ce::device::HeadlessSession session;
    AppState app;
};

// The toolbar is 34 pixels high, so a cursor that starts at 62 must end at 62 + 34 = 96, where the
// next part of the layout begins.
TEST_F(ToolbarFixture, SitsAtTheLayoutCursorAndAdvancesIt) {
    ce::RECT rect;
    ce::GetWindowRect(app.handles.toolbar, &rect);
    ce::POINT origin{0, 0};
    ce::ClientToScreen(app.handles.mainWindow, &origin);
    EXPECT_EQ(rect.left - origin.x, 0);
    EXPECT_EQ(rect.top - origin.y, 62);
    EXPECT_EQ(rect.right - rect.left, 240);
    EXPECT_EQ(rect.bottom - rect.top, 34);
    EXPECT_EQ(app.view.layout.layoutCursor, 96);
    // Separators count as buttons for this message, so adding or dropping one changes the number
    // too.
    EXPECT_EQ(ce::SendMessageW(app.handles.toolbar, ce::TB_BUTTONCOUNT, 0, 0), 8);
}

// The commands run in the order given, starting from the default settings. The last two fields are
// what must hold after the last one.
struct CommandsCase {
    std::string name;
    std::vector<int> commands;
    GraphKind graphKind;
    std::int32_t viewMode;
};

// The fixture already derives from Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class CommandsTest : public ToolbarFixture, public ::testing::WithParamInterface<CommandsCase> {};

TEST_P(CommandsTest, LeaveGraphViewAndButtons) {
    // Brings the buttons in line with the default settings first, so that each later difference
    // comes from the commands.
    setInitialToolbarStates(app.handles, app.view);
    for (const int command : GetParam().commands) runCommand(app, command);
    EXPECT_EQ(app.view.settings.graphKind, GetParam().graphKind);
    EXPECT_EQ(app.view.settings.viewMode, GetParam().viewMode);
    // The checked look marks graphKind, on one button at most.
    EXPECT_EQ(checked(CMD_ECONOMY), GetParam().graphKind == GraphKind::Economy);
    EXPECT_EQ(checked(CMD_COSTS), GetParam().graphKind == GraphKind::Costs);
    // The view pictures start at image 2: by distance is 2, by time 3 and the table 4.
    EXPECT_EQ(viewImage(), GetParam().viewMode + 2);
    // Toggling leaves the other state bits alone.
    EXPECT_TRUE(enabled(CMD_ECONOMY));
    // TB_SETSTATE replaces the whole state, so a toggle that wrote only the checked bit would grey
    // the button out.
    EXPECT_TRUE(enabled(CMD_COSTS));
}

// A graph command chosen again returns to the text, while the other one takes over: Economy then
// Costs leaves only Costs checked. View steps through distance, time and table and then starts
// over, without touching the graph.
INSTANTIATE_TEST_SUITE_P(
    Toolbar, CommandsTest,
    ::testing::Values(CommandsCase{"Nothing", {}, GraphKind::None, VIEW_BY_DISTANCE},
                      CommandsCase{"Economy", {CMD_ECONOMY}, GraphKind::Economy, VIEW_BY_DISTANCE},
                      CommandsCase{"EconomyTwiceIsText", {CMD_ECONOMY, CMD_ECONOMY}, GraphKind::None, VIEW_BY_DISTANCE},
                      CommandsCase{"EconomyThenCostsIsCosts", {CMD_ECONOMY, CMD_COSTS}, GraphKind::Costs, VIEW_BY_DISTANCE},
                      CommandsCase{"CostsThenEconomyIsEconomy", {CMD_COSTS, CMD_ECONOMY}, GraphKind::Economy, VIEW_BY_DISTANCE},
                      CommandsCase{"CostsTwiceIsText", {CMD_COSTS, CMD_COSTS}, GraphKind::None, VIEW_BY_DISTANCE},
                      CommandsCase{"ViewOnce", {CMD_VIEW}, GraphKind::None, VIEW_BY_TIME},
                      CommandsCase{"ViewTwice", {CMD_VIEW, CMD_VIEW}, GraphKind::None, VIEW_TABLE},
                      CommandsCase{"ViewThreeTimesIsTheFirst", {CMD_VIEW, CMD_VIEW, CMD_VIEW}, GraphKind::None, VIEW_BY_DISTANCE},
                      CommandsCase{"ViewKeepsTheGraph", {CMD_COSTS, CMD_VIEW}, GraphKind::Costs, VIEW_BY_TIME},
                      // Insert and delete change the logbook, not the view: the entry tests drive them.
                      CommandsCase{"UnknownDoNothing", {12345, 0}, GraphKind::None, VIEW_BY_DISTANCE}),
    [](const auto& info) { return info.param.name; });

// The settings as they might have been stored, and the look the buttons must have after the
// initial states are set.
struct InitialCase {
    std::string name;
    ViewSettings stored;
    ce::LRESULT viewImage;
    bool economyChecked;
    bool costsChecked;
};

class InitialStatesTest : public ToolbarFixture, public ::testing::WithParamInterface<InitialCase> {};

TEST_P(InitialStatesTest, FollowTheStoredSettings) {
    // The settings are put straight into the state, unchecked, so setInitialToolbarStates has to
    // cope with whatever values they hold.
    app.view.settings = GetParam().stored;
    setInitialToolbarStates(app.handles, app.view);
    EXPECT_EQ(viewImage(), GetParam().viewImage);
    EXPECT_EQ(checked(CMD_ECONOMY), GetParam().economyChecked);
    EXPECT_EQ(checked(CMD_COSTS), GetParam().costsChecked);
    // Delete starts greyed and Insert usable whatever the settings are.
    EXPECT_FALSE(enabled(CMD_DELETE));
    EXPECT_TRUE(enabled(CMD_INSERT));
}

// In the last case view mode 7 ends up showing image 4, the picture of VIEW_TABLE, and graph
// number 5 leaves neither graph button checked.
INSTANTIATE_TEST_SUITE_P(
    Toolbar, InitialStatesTest,
    ::testing::Values(InitialCase{"Defaults", {VIEW_BY_DISTANCE, GraphKind::None}, 2, false, false},
                      InitialCase{"StoredViewByTimeShowsImageThree", {VIEW_BY_TIME, GraphKind::None}, 3, false, false},
                      InitialCase{"StoredEconomyTable", {VIEW_TABLE, GraphKind::Economy}, 4, true, false},
                      InitialCase{"StoredCosts", {VIEW_BY_DISTANCE, GraphKind::Costs}, 2, false, true},
                      InitialCase{"InvalidSettingsAreValidatedFirst", {7, static_cast<GraphKind>(5)}, 4, false, false}),
    [](const auto& info) { return info.param.name; });

// One View step and one Costs step move both settings off their defaults, so a quit that stored
// nothing would show up in the values read back.
TEST_F(ToolbarFixture, QuitStoresTheSettingsAndEndsTheWindow) {
    runCommand(app, CMD_VIEW);
    runCommand(app, CMD_COSTS);
    runCommand(app, CMD_QUIT);
    EXPECT_FALSE(ce::IsWindow(app.handles.mainWindow));
    // A separate object is filled from the store, so the checks do not merely see what app still
    // holds in memory.
    ViewSettings stored;
    readViewSettings(stored);
    EXPECT_EQ(stored.viewMode, VIEW_BY_TIME);
    EXPECT_EQ(stored.graphKind, GraphKind::Costs);
}

// About: centred on the main window's client area, Info shows the help over it, Cancel
// ends it and the focus goes back to the field that had it.
TEST_F(ToolbarFixture, AboutShowsTheHelpAndGivesTheFocusBack) {
    const ce::HWND field = ce::CreateWindowExW(0, ce::WC_EDITW, u"", ce::WS_CHILD | ce::WS_VISIBLE, 0, 0, 60, 20,
                                               app.handles.mainWindow, nullptr, nullptr, nullptr);
    // The field must have the focus before About opens, or there would be nothing to give it back
    // to.
    ce::SetFocus(field);
    ce::RECT dialogRect{};
    std::u16string helpCaption, helpText;
    bool helpIcon = false;
    // The steps run one by one inside the modal loops, and the foreground window changes between
    // them. It is About for the first two and the help box for the third. Action then closes the
    // help and Escape ends About, so the order cannot be changed.
    ce::testing::ModalDriver driver;
    driver.then([&] { ce::GetWindowRect(ce::GetForegroundWindow(), &dialogRect); })
        .then([&] { ce::testing::ModalDriver::tap(ce::GetDlgItem(ce::GetForegroundWindow(), IDC_ABOUT_INFO)); })
        .then([&] {
            const ce::HWND box = ce::GetForegroundWindow();
            helpCaption = testing::captionOf(box);
            helpText = testing::messageOf(box);
            helpIcon = testing::hasIcon(box);
        })
        .then([] { ce::testing::ModalDriver::key("action"); })
        .then([] { ce::testing::ModalDriver::key("escape"); });
    // Started before the command, because runCommand returns only when the dialog has ended and
    // nothing else would close it.
    driver.start();
    runCommand(app, CMD_ABOUT);
    EXPECT_TRUE(driver.done());
    EXPECT_FALSE(driver.gaveUp());
    ce::RECT client;
    ce::GetClientRect(app.handles.mainWindow, &client);
    // The expected place is worked out from the size the dialog really had on the screen. The
    // arithmetic itself is pinned with fixed numbers in AboutPositionTest.
    const ce::POINT expected = aboutDialogPosition(client.right, client.bottom, dialogRect.right - dialogRect.left,
                                                   dialogRect.bottom - dialogRect.top);
    EXPECT_EQ(dialogRect.left, expected.x);
    EXPECT_EQ(dialogRect.top, expected.y);
    EXPECT_EQ(helpCaption, u"Odovo - Information");
    // The comparison is exact, including the tabs and the space before a line break.
    EXPECT_EQ(helpText,
              u"Action\t\tnext field\nRocker\t\tchanges\nAction (long)\tsaves\nEscape (long)\tdeletes\n"
              u"Doubletap\tStatistics\nEscape, \n then Action\tExit\n");
    EXPECT_TRUE(helpIcon);
    EXPECT_TRUE(ce::IsWindow(app.handles.mainWindow));
    EXPECT_EQ(ce::GetFocus(), field);
}

// The client area and dialog sizes go in, and x and y are the expected top left corner.
struct PositionCase {
    std::string name;
    int clientWidth, clientHeight, dialogWidth, dialogHeight;
    ce::LONG x, y;
};

class AboutPositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(AboutPositionTest, IsCentredAndNeverNegative) {
    const PositionCase& c = GetParam();
    const ce::POINT at = aboutDialogPosition(c.clientWidth, c.clientHeight, c.dialogWidth, c.dialogHeight);
    EXPECT_EQ(at.x, c.x);
    EXPECT_EQ(at.y, c.y);
}

// Half the space left over on each axis: (240 - 200) / 2 = 20 and (294 - 130) / 2 = 82. With 195
// by 131 the halves 22.5 and 81.5 drop to 22 and 81. With 300 by 400 they would be -30 and -53,
// and both become 0, so the dialog's top left corner stays in view.
INSTANTIATE_TEST_SUITE_P(About, AboutPositionTest,
                         ::testing::Values(PositionCase{"Centred", 240, 294, 200, 130, 20, 82},
                                           PositionCase{"OddRemainderRoundsDown", 240, 294, 195, 131, 22, 81},
                                           PositionCase{"WiderThanTheWindowStaysAtZero", 240, 294, 300, 400, 0, 0}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace odovo
