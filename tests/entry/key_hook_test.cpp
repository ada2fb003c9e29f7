// The hardware keys on the headless device's virtual clock, through a loop that passes each
// message to the key hook first, as the program's main loop does. The main window notes the
// commands it is sent and, where a test wants it, runs them as the program does.
#include "entry/key_hook.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "logbook_commands_fixture.h"
#include "support/message_box_reading.h"
#include "support/modal_driver.h"
#include "platform/backend/headless/headless.h"
#include "platform/controls/track_bar.h"
#include "platform/device/device.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/modal_notice.h"
#include "platform/registry/registry.h"
#include "app_resources/commands.h"
#include "app_resources/dialogs.h"
#include "shell/command_dispatch.h"
#include "shell/view_settings.h"

namespace odovo::testing {
namespace {

using namespace ce;
using ce::testing::ModalDriver;

class KeyHookTest;
KeyHookTest* current = nullptr;

class KeyHookTest : public LogbookCommandsFixture {
public:
    KeyHookTest() {
        LoadRegistry();
        current = this;
        SetWindowLongPtrW(app.handles.mainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&mainProc));
        open(kThree);
    }
    ~KeyHookTest() override {
        SetModalLoopNotice(nullptr, nullptr);
        current = nullptr;
    }

    static LRESULT mainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_COMMAND && current) {
            current->commands.push_back(LOWORD(wParam));
            if (current->runCommands) runCommand(current->app, LOWORD(wParam));
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    // The program's main loop, until nothing is left to take without waiting.
    void pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ASSERT_NE(message.message, WM_QUIT) << "a modal driver gave up";
            if (keyHook(app.handles, message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    void wait(std::uint64_t ms) {
        backend::HeadlessBackend& clock = session.backend();
        const std::uint64_t end = clock.nowMs() + ms;
        for (;;) {
            pump();
            const std::uint64_t now = clock.nowMs();
            if (now >= end) return;
            clock.waitEvent(std::min<std::uint64_t>(10, end - now));
        }
    }
    static void feed(const std::string& key, bool down, bool up) {
        for (const backend::Event& e : backend::KeyEvents(*backend::KeyByName(key), down, up)) device::Feed(e);
    }
    void down(const std::string& key) {
        feed(key, true, false);
        pump();
    }
    void up(const std::string& key) {
        feed(key, false, true);
        pump();
    }
    void press(const std::string& key, std::uint64_t ms) {
        down(key);
        wait(ms);
        up(key);
    }
    void typeCharacter(char16_t c) {
        backend::Event e;
        e.kind = backend::EventKind::Text;
        e.text = std::u16string(1, c);
        device::Feed(e);
        pump();
    }
    int focusedId() const { return GetFocus() ? GetDlgCtrlID(GetFocus()) : 0; }

    std::vector<WORD> commands;
    bool runCommands = false;
};

struct PressCase {
    const char* name;
    std::string key;
    std::uint64_t ms;
    std::vector<WORD> commands;
    int focusAfter;  // the press starts on the price field
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class KeyPressTest : public KeyHookTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(KeyPressTest, PostsTheCommandOfALongPressOnce) {
    const PressCase& c = GetParam();
    typeInto(IDC_PRICE, u"12");
    press(c.key, c.ms);
    wait(1500);
    EXPECT_EQ(commands, c.commands);
    EXPECT_EQ(focusedId(), c.focusAfter);
    EXPECT_EQ(text(IDC_PRICE), u"12");  // the Escape character never reaches the field
}

INSTANTIATE_TEST_SUITE_P(
    Presses, KeyPressTest,
    ::testing::Values(PressCase{"action_400_ms_moves_on", "action", 400, {}, IDC_VOLUME},
                      PressCase{"action_600_ms_inserts", "action", 600, {CMD_INSERT}, IDC_VOLUME},
                      PressCase{"escape_400_ms_opens_about", "escape", 400, {CMD_ABOUT}, IDC_PRICE},
                      PressCase{"escape_600_ms_deletes", "escape", 600, {CMD_DELETE}, IDC_PRICE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyHookTest, BothKeysHeldPostBothCommandsEachAfterItsOwnTime) {
    down("action");
    wait(300);
    down("escape");
    wait(250);
    EXPECT_EQ(commands, std::vector<WORD>{CMD_INSERT});
    wait(300);
    EXPECT_EQ(commands, (std::vector<WORD>{CMD_INSERT, CMD_DELETE}));
    up("action");
    up("escape");
    wait(1000);
    EXPECT_EQ(commands, (std::vector<WORD>{CMD_INSERT, CMD_DELETE}));
}

TEST_F(KeyHookTest, SixCarriageReturnsGoRoundTheFields) {
    SetFocus(control(IDC_CATEGORY));
    std::vector<int> visited;
    for (int i = 0; i < 6; ++i) {
        typeCharacter(u'\r');
        visited.push_back(focusedId());
    }
    EXPECT_EQ(visited, (std::vector<int>{IDC_SLIDER, IDC_DATE, IDC_ODOMETER, IDC_PRICE, IDC_VOLUME, IDC_CATEGORY}));
    EXPECT_TRUE(commands.empty());
}

struct FocusCase {
    const char* name;
    std::function<HWND(KeyHookTest&)> window;
};
void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class OtherFocusTest : public KeyHookTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(OtherFocusTest, ACarriageReturnGoesToTheCategoryBox) {
    SetFocus(GetParam().window(*this));
    typeCharacter(u'\r');
    EXPECT_EQ(focusedId(), IDC_CATEGORY);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, OtherFocusTest,
    ::testing::Values(FocusCase{"volume", [](KeyHookTest& t) { return t.control(IDC_VOLUME); }},
                      FocusCase{"main_window", [](KeyHookTest& t) { return t.app.handles.mainWindow; }},
                      FocusCase{"toolbar", [](KeyHookTest& t) { return t.app.handles.toolbar; }},
                      FocusCase{"none", [](KeyHookTest&) { return HWND{}; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyHookTest, TheRockerReachesTheFocusedSlider) {
    SetFocus(control(IDC_SLIDER));
    feed("left", true, true);
    pump();
    EXPECT_EQ(SendMessageW(control(IDC_SLIDER), TBM_GETPOS, 0, 0), 1);
    EXPECT_EQ(app.model.book.logbook.selected, app.model.book.logbook.entryAt(1));
    EXPECT_TRUE(commands.empty());
}

struct PassCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    std::vector<WORD> commands;  // posted within the next 600 ms
};
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class PassTest : public KeyHookTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassTest, IsNotConsumed) {
    MSG message{};
    message.hwnd = control(IDC_PRICE);
    message.message = GetParam().message;
    message.wParam = GetParam().wParam;
    EXPECT_FALSE(keyHook(app.handles, message));
    wait(600);
    EXPECT_EQ(commands, GetParam().commands);
}

INSTANTIATE_TEST_SUITE_P(Messages, PassTest,
                         ::testing::Values(PassCase{"another_timer", WM_TIMER, 4002, {}},
                                           PassCase{"another_character", WM_CHAR, u'7', {}},
                                           PassCase{"escape_key_up", WM_KEYUP, VK_ESCAPE_BUTTON, {}},
                                           // Passed on, and timed all the same.
                                           PassCase{"action_key_down", WM_KEYDOWN, VK_ACTION, {CMD_INSERT}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Escape and the About dialog, with the commands run as the program runs them ----------

TEST_F(KeyHookTest, APressWhileAboutIsOpenDeletesNothing) {
    runCommands = true;
    browseTo(1);
    bool aboutOpen = false;
    {
        ModalDriver driver;
        driver.then([&] {
            aboutOpen = GetDlgItem(GetActiveWindow(), IDC_ABOUT_QUIT) != nullptr;
            // The dialog's loop takes the key-down, which closes it; the hook never sees it.
            feed("escape", true, false);
        });
        down("escape");
        wait(100);
        driver.start();
        up("escape");  // a short press: About opens now
        EXPECT_TRUE(driver.done());
    }
    EXPECT_TRUE(aboutOpen);
    // Held on past 500 ms, and let go in the main loop.
    wait(600);
    up("escape");
    wait(1500);
    EXPECT_EQ(commands, std::vector<WORD>{CMD_ABOUT});
    EXPECT_EQ(savedFile(), kThree);
    EXPECT_TRUE(IsWindow(app.handles.mainWindow));
}

// The About button tapped while Escape is held: the dialog's loop takes the key-up, and the
// timer must not fire as a long press once the dialog is closed.
TEST_F(KeyHookTest, AModalDialogStopsAHeldKeysTimer) {
    runCommands = true;
    browseTo(1);
    down("escape");
    wait(100);
    {
        ModalDriver driver;
        driver.then([] { feed("escape", false, true); });
        driver.then([] { ModalDriver::key("escape"); });  // closes About
        PostMessageW(app.handles.mainWindow, WM_COMMAND, CMD_ABOUT, 0);
        driver.start();
        pump();
        EXPECT_TRUE(driver.done());
    }
    wait(1500);
    EXPECT_EQ(commands, std::vector<WORD>{CMD_ABOUT});
    EXPECT_EQ(savedFile(), kThree);
}

// Escape held while a long Action press stores an entry: "Stored!" takes both key-ups.
TEST_F(KeyHookTest, AMessageBoxStopsAHeldKeysTimer) {
    runCommands = true;
    fill(u"2500", u"43", u"41", u"gas");
    down("action");
    wait(300);
    down("escape");
    wait(190);
    {
        // Its first step comes 20 ms on, inside "Stored!".
        ModalDriver driver;
        driver.then([] {
            feed("action", false, true);
            feed("escape", false, true);
        });
        driver.then([&] {
            shown.push_back(ShownBox{true, captionOf(GetActiveWindow()), messageOf(GetActiveWindow()), true});
            ModalDriver::tap(GetDlgItem(GetActiveWindow(), IDOK));
        });
        driver.start();
        wait(100);
        EXPECT_TRUE(driver.done());
    }
    wait(1500);
    EXPECT_EQ(commands, std::vector<WORD>{CMD_INSERT});
    EXPECT_EQ(shown, std::vector<ShownBox>{programBox(u"Stored!")});
    EXPECT_EQ(savedFile(), kThree + "2003/05/06,002500,43.00,41.00,gas\r\n");
}

TEST_F(KeyHookTest, EscapeThenActionQuitsAndStoresTheSettings) {
    runCommands = true;
    app.view.settings = ViewSettings{VIEW_TABLE, GraphKind::Costs};
    {
        ModalDriver driver;
        driver.then([] { ModalDriver::key("action"); });  // Quit is the default button
        down("escape");
        wait(100);
        driver.start();
        up("escape");
        EXPECT_TRUE(driver.done());
    }
    EXPECT_EQ(commands, (std::vector<WORD>{CMD_ABOUT, CMD_QUIT}));
    EXPECT_FALSE(IsWindow(app.handles.mainWindow));
    ViewSettings stored;
    readViewSettings(stored);
    EXPECT_EQ(stored.viewMode, VIEW_TABLE);
    EXPECT_EQ(stored.graphKind, GraphKind::Costs);
}

// ---- A whole logbook kept with the keys alone ---------------------------------------------

// Answers every message box over the main window with a tap on OK, in whatever loop runs,
// and notes its text.
class BoxAnswerer {
public:
    explicit BoxAnswerer(HWND mainWindow) : mainWindow_(mainWindow) {
        answering = this;
        timer_ = SetTimer(nullptr, 0, 20, &BoxAnswerer::tick);
    }
    ~BoxAnswerer() {
        KillTimer(nullptr, timer_);
        answering = nullptr;
    }
    std::vector<std::u16string> texts;

private:
    static void tick(HWND, UINT, UINT_PTR, DWORD) {
        if (!answering) return;
        const HWND box = GetActiveWindow();
        if (!box || box == answering->last_ || GetParent(box) != answering->mainWindow_) return;
        const HWND ok = GetDlgItem(box, IDOK);
        if (!ok) return;
        answering->last_ = box;
        answering->texts.push_back(messageOf(box));
        ModalDriver::tap(ok);
    }
    static inline BoxAnswerer* answering = nullptr;
    HWND mainWindow_;
    HWND last_ = nullptr;
    UINT_PTR timer_ = 0;
};

class KeysAloneTest : public KeyHookTest {
public:
    void shortPress(const std::string& key) { press(key, 100); }
    // Backspaces over what the field holds, then the new text.
    void typeOver(const std::u16string& typed) {
        const int length = GetWindowTextLengthW(GetFocus());
        for (int i = 0; i < length; ++i) shortPress("back");
        for (const char16_t c : typed) typeCharacter(c);
    }
    // Action to each field in turn, typing the values; Action held on the volume field
    // stores the entry. The first starts on the category box, each later one on the odometer
    // field, where a store leaves the focus, and goes round to the category box only to
    // change it.
    void record(const std::u16string& category, const std::u16string& odometer, const std::u16string& price,
                const std::u16string& volume) {
        if (focusedId() == IDC_ODOMETER && text(IDC_CATEGORY) != category) {
            for (int i = 0; i < 3; ++i) shortPress("action");  // price, volume, category
        }
        if (focusedId() == IDC_CATEGORY) {
            typeOver(category);
            shortPress("action");  // the slider
            shortPress("action");  // the date, kept
            shortPress("action");
        }
        ASSERT_EQ(focusedId(), IDC_ODOMETER);
        typeOver(odometer);
        shortPress("action");
        typeOver(price);
        shortPress("action");
        typeOver(volume);
        press("action", 700);
    }
};

TEST_F(KeysAloneTest, FillUpsAndAWashAreStoredAndOneIsDeleted) {
    runCommands = true;
    open(kHeader);
    SetFocus(control(IDC_CATEGORY));
    BoxAnswerer answerer(app.handles.mainWindow);
    record(u"gas", u"1000", u"40.5", u"38,2");
    record(u"gas", u"1600", u"41,20", u"39.5");
    record(u"wash", u"1650", u"8", u"");
    record(u"gas", u"2200", u"42", u"40.125");
    // From the odometer field round to the slider, which stands at the entry just stored;
    // back one with the rocker to the wash, which a long Escape deletes.
    for (int i = 0; i < 4; ++i) shortPress("action");  // price, volume, category, slider
    shortPress("left");
    ASSERT_EQ(app.model.book.logbook.selected->category.view(), u"wash");
    press("escape", 700);

    EXPECT_EQ(answerer.texts, (std::vector<std::u16string>{u"Stored!", u"Stored!", u"Stored!", u"Stored!", u"Deleted!"}));
    EXPECT_EQ(commands, (std::vector<WORD>{CMD_INSERT, CMD_INSERT, CMD_INSERT, CMD_INSERT, CMD_DELETE}));
    // The date picker kept the device's date, 2003/02/01 on the virtual calendar.
    EXPECT_EQ(savedFile(), kHeader +
                               "2003/02/01,001000,40.50,38.20,gas\r\n"
                               "2003/02/01,001600,41.20,39.50,gas\r\n"
                               "2003/02/01,002200,42.00,40.12,gas\r\n");
    EXPECT_EQ(std::u16string(app.model.statisticsText.c_str()),
              u"STATISTIC for Odovo\r\n 3 entries/0 days\r\n km 001000 to 002200\r\n \u20AC 83 for 3 fills\r\n"
              u" \u20AC 124 in total");
}

}  // namespace
}  // namespace odovo::testing
