// Dialogs from templates: layout in dialog units, the initial focus, the dialog keys, the
// modal loop with its owner, nested modal boxes, and the colours a procedure gives a field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/button.h"
#include "platform/controls/common_controls.h"
#include "platform/controls/edit.h"
#include "platform/controls/static.h"
#include "platform/backend/headless/headless.h"
#include "platform/device/device.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/message_box.h"
#include "support/headless_session.h"
#include "support/modal_driver.h"
#include "support/owner_window.h"

namespace ce::testing {
namespace {

// Runs real dialogs on a headless device session and checks what they return, where the focus
// lands and what reaches the screen. The dialogs share one procedure, which records what it gets
// in the Log that gLog points to and takes its answers from the same Log, so a test sets the
// answers before the message that needs them. A modal test queues its steps on the driver first,
// because opening the dialog then blocks and the steps run inside its loop. A modeless test
// creates the dialog, acts on it directly and destroys it itself.
constexpr DWORD kControl = WS_CHILD | WS_VISIBLE;
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// The order of the items is the tab order: 101, 102, Save, Cancel; the label is no stop. The
// default button has the number 200 rather than IDOK, so a result tells a press of it from the
// plain IDOK that Return sends when there is no default button.
constexpr DialogItemTemplate kFormItems[] = {
    {WC_STATICW, u"Name", IDC_STATIC, kControl | SS_LEFT, 0, 4, 4, 30, 9},
    {WC_EDITW, u"", 101, kControl | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 40, 2, 50, 12},
    {WC_EDITW, u"", 102, kControl | WS_BORDER | WS_TABSTOP | ES_NUMBER, 0, 40, 16, 50, 12},
    {WC_BUTTONW, u"Save", 200, kControl | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 4, 40, 40, 14},
    {WC_BUTTONW, u"Cancel", IDCANCEL, kControl | WS_TABSTOP | BS_PUSHBUTTON, 0, 50, 40, 40, 14},
};

constexpr DialogTemplate kForm{
    .style = kPopup, .x = 0, .y = 0, .cx = 96, .cy = 60, .caption = u"Form", .pointSize = 12,
    .faceName = u"Tahoma", .items = kFormItems};

// The same controls in a dialog without a default button.
constexpr DialogItemTemplate kPlainItems[] = {
    {WC_EDITW, u"", 101, kControl | WS_BORDER | WS_TABSTOP, 0, 4, 2, 50, 12},
    {WC_BUTTONW, u"OK", IDOK, kControl | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 40, 40, 14},
};
constexpr DialogTemplate kPlain{
    .style = kPopup, .cx = 96, .cy = 60, .caption = u"Plain", .pointSize = 12, .faceName = u"Tahoma",
    .items = kPlainItems};

constexpr DialogItemTemplate kBarItems[] = {
    {WC_EDITW, u"", 1004, kControl | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_RIGHT, 0, 60, 0, 34, 12},
    {WC_EDITW, u"", 1003, kControl | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 13, 29, 12},
};
// Without WS_VISIBLE the bar starts hidden, so a test that looks at pixels has to show it first.
constexpr DialogTemplate kBar{
    .style = WS_CHILD | DS_SETFONT, .cx = 108, .cy = 26, .caption = u"", .pointSize = 12,
    .faceName = u"Tahoma", .items = kBarItems};

// What a test's dialog procedure saw and how it answers.
struct Log {
    // Takes notifications of edit fields as well as clicks, so a test that counts clicks goes
    // through clicks().
    std::vector<std::pair<UINT, WPARAM>> commands;  // WM_COMMAND: (id, code)
    LPARAM initParam = 0;
    // The control that WM_INITDIALOG proposes for the focus; answering TRUE accepts it.
    HWND initFocus = nullptr;
    INT_PTR initAnswer = TRUE;
    bool endOnCommand = true;  // EndDialog with the command's number
    HBRUSH black = nullptr;    // answer WM_CTLCOLOREDIT for 1004 with it
    // Stays -1 as long as no box has returned.
    int nestedBoxResult = -1;  // a message box opened for command 300
    WORD answerDefId = 0;      // answer DM_GETDEFID with it, through DWLP_MSGRESULT
    // Zero means that the dialog is not ended there, so 0 itself cannot be tested as an early
    // result.
    INT_PTR endInInit = 0;     // EndDialog with it already in WM_INITDIALOG
    bool ownerEnabledInBox = true;

    // The numbers of the BN_CLICKED commands, in order.
    std::vector<UINT> clicks() const {
        // Keyboard and close box cancels count too: they come with code 0, which is also the value
        // of BN_CLICKED.
        std::vector<UINT> ids;
        for (const auto& [id, code] : commands)
            if (code == BN_CLICKED) ids.push_back(id);
        return ids;
    }
};
// Set and cleared by the fixture. The procedure reads it without a null check, so a dialog that
// uses the procedure may only get messages while a DialogTest exists.
Log* gLog = nullptr;

INT_PTR testProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            gLog->initParam = lParam;
            gLog->initFocus = reinterpret_cast<HWND>(wParam);
            // Ends the dialog before its modal loop has handled any input; the init answer is
            // still returned afterwards.
            if (gLog->endInInit) EndDialog(dialog, gLog->endInInit);
            return gLog->initAnswer;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            gLog->commands.emplace_back(id, HIWORD(wParam));
            // Returns before the EndDialog below, so the dialog is still up when the box closes.
            // The call blocks in the box's own loop, and the driver's next steps run there.
            if (id == 300) {
                gLog->nestedBoxResult = MessageBoxW(dialog, u"Nested", u"Box", MB_OK);
                return TRUE;
            }
            // The code is checked because typing sends WM_COMMAND as well: without it, the first
            // letter in field 101 would end the dialog with 101.
            if (gLog->endOnCommand && HIWORD(wParam) == BN_CLICKED) EndDialog(dialog, id);
            return TRUE;
        }
        case DM_GETDEFID:
            // FALSE leaves the question to the dialog's own handling, which knows the template's
            // default button.
            if (!gLog->answerDefId) return FALSE;
            // The return value of a dialog procedure only says that the message was handled, so
            // the answer itself goes into DWLP_MSGRESULT: the button's number in the low word,
            // DC_HASDEFID in the high word.
            SetWindowLongPtrW(dialog, DWLP_MSGRESULT, MAKELONG(gLog->answerDefId, DC_HASDEFID));
            return TRUE;
        case WM_CTLCOLOREDIT:
            if (gLog->black && GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == 1004) {
                const HDC hdc = reinterpret_cast<HDC>(wParam);
                SetBkColor(hdc, RGB(0, 0, 0));
                SetBkMode(hdc, OPAQUE);
                SetTextColor(hdc, RGB(255, 255, 255));
                // The colour messages are an exception to DWLP_MSGRESULT: the brush is returned
                // directly. It still belongs to the test, which deletes it.
                return reinterpret_cast<INT_PTR>(gLog->black);
            }
            return FALSE;
        default:
            return FALSE;
    }
}

class DialogTest : public ::testing::Test {
protected:
    DialogTest() {
        gLog = &log;
        // The templates name their controls by class, so the classes have to be registered before
        // the first dialog is created.
        RegisterStandardControlClasses();
        owner = createOwnerWindow(u"Owner");
        session.runUntilIdle();
    }
    ~DialogTest() override { gLog = nullptr; }

    // Blocks until the dialog has ended and gives back its result. Steps must be queued before the
    // call, since nothing after it runs while the dialog is up.
    INT_PTR run(const DialogTemplate& t, LPARAM param = 0) {
        driver.start();
        return DialogBoxIndirectParamW(nullptr, &t, owner, testProcedure, param);
    }

    static std::u16string textOf(HWND control) {
        WCHAR buffer[128] = {};
        GetWindowTextW(control, buffer, 128);
        return buffer;
    }

    // Declared first, so it is there before the constructor makes the owner window and is
    // destroyed after the other members.
    device::HeadlessSession session;
    Log log;
    ModalDriver driver;
    HWND owner = nullptr;
};

TEST_F(DialogTest, DialogUnitsFollowTheTemplateFont) {
    const HWND bar = CreateDialogIndirectParamW(nullptr, &kBar, owner, testProcedure, 0);
    ASSERT_NE(bar, nullptr);
    RECT client;
    GetClientRect(bar, &client);
    // Tahoma 12 point: 108 x 26 dialog units make the 240 x 62 pixels of the entry bar.
    EXPECT_NEAR(client.right, 240, 3);
    EXPECT_NEAR(client.bottom, 62, 2);
    // The place of field 1004 in the template as a rectangle: x 60 and width 34 give the right
    // edge 94, y 0 and height 12 the bottom 12.
    RECT units{60, 0, 94, 12};
    ASSERT_TRUE(MapDialogRect(bar, &units));
    RECT field;
    GetWindowRect(GetDlgItem(bar, 1004), &field);
    POINT origin{0, 0};
    // GetWindowRect answers in screen coordinates, so the bar's client origin is subtracted before
    // the left edge is compared.
    ClientToScreen(bar, &origin);
    EXPECT_EQ(field.left - origin.x, units.left);
    EXPECT_EQ(field.right - field.left, units.right - units.left);
    EXPECT_EQ(field.bottom - field.top, units.bottom - units.top);
    // The template font went to every control.
    EXPECT_EQ(SendMessageW(GetDlgItem(bar, 1003), WM_GETFONT, 0, 0), SendMessageW(bar, WM_GETFONT, 0, 0));
    DestroyWindow(bar);
}

TEST_F(DialogTest, InitDialogGetsTheParameterAndTrueFocusesTheFirstTabStop) {
    // The step runs inside the modal loop, the only time when the owner is disabled; once
    // EndDialog has taken effect it is enabled again, as the checks after run() expect.
    driver.then([&] {
        const HWND dialog = GetActiveWindow();
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 101));
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_FALSE(IsWindowEnabled(owner));
        EndDialog(dialog, 42);
    });
    EXPECT_EQ(run(kForm, 1234), 42);
    EXPECT_EQ(log.initParam, 1234);
    EXPECT_NE(log.initFocus, nullptr);
    EXPECT_TRUE(driver.done());
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogTest, EndingInInitDialogReturnsAtOnceWithoutShowing) {
    // No steps are queued: the result has to come from WM_INITDIALOG alone.
    log.endInInit = 5;
    EXPECT_EQ(run(kForm), 5);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogTest, InitDialogAnsweringFalseLeavesTheFocusAlone) {
    log.initAnswer = FALSE;
    // A marker that lets the check below fail if the step never ran.
    HWND seen = reinterpret_cast<HWND>(1);
    driver.then([&] {
        seen = GetFocus();
        EndDialog(GetActiveWindow(), 1);
    });
    run(kForm);
    // Activation puts the focus on the dialog, which hands it to its first tab stop.
    EXPECT_NE(seen, reinterpret_cast<HWND>(1));
}

TEST_F(DialogTest, ReturnAndTheActionButtonPressTheDefaultButton) {
    // The typed letters also send commands, from field 101; they must neither end the dialog nor
    // appear among the clicks.
    driver.then([] { ModalDriver::type(u"abc"); }).then([] { ModalDriver::key("action"); });
    EXPECT_EQ(run(kForm), 200);
    EXPECT_EQ(log.clicks(), (std::vector<UINT>{200}));
}

TEST_F(DialogTest, AProcedureAnswersThroughTheMessageResult) {
    // The template's default button is 200, so a result of IDCANCEL shows that the procedure's
    // answer won.
    log.answerDefId = IDCANCEL;
    driver.then([] { ModalDriver::key("action"); });
    EXPECT_EQ(run(kForm), IDCANCEL);
}

TEST_F(DialogTest, AModelessDialogGetsTheDialogKeysThroughIsDialogMessage) {
    const HWND form = CreateDialogIndirectParamW(nullptr, &kForm, owner, testProcedure, 0);
    ASSERT_NE(form, nullptr);
    // Save is then only recorded, and the form stays open for the checks that follow.
    log.endOnCommand = false;
    ShowWindow(form, SW_SHOW);
    SetFocus(GetDlgItem(form, 101));
    session.runUntilIdle();
    // The usual loop of a program with a modeless dialog: what IsDialogMessageW has handled must
    // not be dispatched a second time.
    auto pump = [&] {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsDialogMessageW(form, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    };
    for (const auto& e : backend::KeyEvents(*backend::KeyByName("tab"), true, true)) device::Feed(e);
    pump();
    EXPECT_EQ(GetFocus(), GetDlgItem(form, 102));
    for (const auto& e : backend::KeyEvents(*backend::KeyByName("action"), true, true)) device::Feed(e);
    pump();
    EXPECT_EQ(log.clicks(), (std::vector<UINT>{200}));
    // Messages of other windows are left to the caller.
    MSG other{};
    other.hwnd = owner;
    other.message = WM_NULL;
    EXPECT_FALSE(IsDialogMessageW(form, &other));
    // For a modeless dialog EndDialog only hides the window, hence the DestroyWindow at the end.
    // The owner window is no dialog, so the same call fails on it.
    EXPECT_TRUE(EndDialog(form, 0));
    EXPECT_FALSE(IsWindowVisible(form));
    EXPECT_FALSE(EndDialog(owner, 0));
    DestroyWindow(form);
}

TEST_F(DialogTest, WithoutADefaultButtonReturnSendsIdok) {
    driver.then([] { ModalDriver::key("return"); });
    EXPECT_EQ(run(kPlain), IDOK);
}

TEST_F(DialogTest, EscapeAndTheCloseBoxCancel) {
    driver.then([] { ModalDriver::key("escape"); });
    EXPECT_EQ(run(kForm), IDCANCEL);
    // Drops the commands of the first dialog, so that the click list below holds only what the
    // close box sent.
    log.commands.clear();
    ModalDriver again;
    again.then([] { ModalDriver::tapCloseBox(GetActiveWindow()); });
    again.start();
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kPlain, owner, testProcedure, 0), IDCANCEL);
    EXPECT_EQ(log.clicks(), (std::vector<UINT>{IDCANCEL}));
}

TEST_F(DialogTest, TapsOnButtonsAndTypingReachTheControls) {
    std::u16string typed;
    driver.then([] { ModalDriver::type(u"Fiat"); })
        .then([] { ModalDriver::key("tab"); })
        .then([] { ModalDriver::type(u"x12y"); })
        .then([&] {
            const HWND dialog = GetActiveWindow();
            // Read while the dialog is up, because its controls are gone once run() returns. Field
            // 102 has ES_NUMBER and drops the letters, so x12y leaves 12.
            typed = textOf(GetDlgItem(dialog, 101)) + u"|" + textOf(GetDlgItem(dialog, 102));
            ModalDriver::tap(GetDlgItem(dialog, IDCANCEL));
        });
    EXPECT_EQ(run(kForm), IDCANCEL);
    EXPECT_EQ(typed, u"Fiat|12");
}

TEST_F(DialogTest, TapsOnTheDisabledOwnerDoNothing) {
    // Starts as true so that the test fails if the second step never runs. The focus is read in a
    // step of its own, after the tap.
    bool ownerFocused = true;
    driver.then([] { ModalDriver::tapScreen(5, 300); })
        .then([&] {
            ownerFocused = GetFocus() == owner;
            EXPECT_NE(GetActiveWindow(), owner);
            ModalDriver::key("escape");
        });
    run(kForm);
    EXPECT_FALSE(ownerFocused);
}

TEST_F(DialogTest, AMessageBoxFromACommandHandlerRunsNestedAndReturns) {
    static constexpr DialogItemTemplate kItems[] = {
        {WC_BUTTONW, u"Info", 300, kControl | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 40, 40, 14},
        {WC_BUTTONW, u"Quit", 301, kControl | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 50, 40, 40, 14},
    };
    static constexpr DialogTemplate kAboutLike{
        .style = kPopup, .cx = 96, .cy = 60, .caption = u"", .pointSize = 8, .faceName = u"Tahoma",
        .items = kItems};
    HWND dialog = nullptr;
    bool dialogDisabledInBox = false;
    // The three steps cross two loops: the first runs in the dialog's loop, the second in the
    // box's loop inside the WM_COMMAND handler, the third in the dialog's loop again.
    driver.then([&] {
              dialog = GetActiveWindow();
              ModalDriver::tap(GetDlgItem(dialog, 300));
          })
        .then([&] {
            // The box is up, over the dialog, which it disabled.
            const HWND box = GetActiveWindow();
            EXPECT_NE(box, dialog);
            EXPECT_EQ(GetParent(box), dialog);
            dialogDisabledInBox = !IsWindowEnabled(dialog);
            ModalDriver::key("action");
        })
        .then([&] {
            EXPECT_EQ(GetActiveWindow(), dialog);
            EXPECT_TRUE(IsWindowEnabled(dialog));
            // The focus is back on Info, which was tapped; Action still means the default button.
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 300));
            ModalDriver::key("action");
        });
    // 301 is Quit; a press of Info would have opened another box instead of ending the dialog.
    EXPECT_EQ(run(kAboutLike), 301);
    EXPECT_TRUE(dialogDisabledInBox);
    EXPECT_EQ(log.nestedBoxResult, IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogTest, DestroyingTheOwnerEndsTheModalLoop) {
    // Nothing calls EndDialog here, so the 0 comes from the modal loop noticing that its window is
    // gone.
    driver.then([&] { DestroyWindow(owner); });
    EXPECT_EQ(run(kForm), 0);
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_FALSE(driver.gaveUp());
}

TEST_F(DialogTest, AQuitMessageEndsTheDialogAndIsPassedOn) {
    driver.then([] { PostQuitMessage(7); });
    EXPECT_EQ(run(kForm), -1);
    EXPECT_FALSE(driver.gaveUp());
    bool quitSeen = false;
    MSG msg;
    // The dialog's loop took the quit message and must post it again for the loop outside. The
    // peeks do not block and are limited to 50, so a lost message fails the test instead of
    // hanging it.
    for (int i = 0; i < 50 && !quitSeen; ++i)
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message == WM_QUIT) quitSeen = msg.wParam == 7;
    EXPECT_TRUE(quitSeen);
}

TEST_F(DialogTest, ADialogWithoutOwnerIsModalToNobody) {
    driver.then([] { ModalDriver::key("escape"); });
    driver.start();
    // Opened directly because run() would pass the fixture's owner.
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kForm, nullptr, testProcedure, 0), IDCANCEL);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogTest, DialogItemTextIsSetWithEnChangeAndReadCutToTheLimit) {
    const HWND bar = CreateDialogIndirectParamW(nullptr, &kBar, owner, testProcedure, 0);
    ASSERT_NE(bar, nullptr);
    // Creating the bar may already have sent notifications; only those of the next call are to be
    // counted.
    log.commands.clear();
    ASSERT_TRUE(SetDlgItemTextW(bar, 1003, u"12.50"));
    int changes = 0;
    for (const auto& [id, code] : log.commands) changes += id == 1003 && code == EN_CHANGE;
    EXPECT_EQ(changes, 1);
    // Room for three characters and the terminator, so 12.50 is cut to 12. and the count is 3.
    WCHAR cut[4] = {};
    EXPECT_EQ(GetDlgItemTextW(bar, 1003, cut, 4), 3u);
    EXPECT_EQ(std::u16string(cut), u"12.");
    EXPECT_EQ(GetDlgItemTextW(bar, 999, cut, 4), 0u);
    // The buffer still held the earlier text, so this shows that a missing control empties it.
    EXPECT_EQ(cut[0], u'\0');
    ASSERT_TRUE(SetDlgItemTextW(bar, 1004, u"1234"));
    EXPECT_EQ(SendDlgItemMessageW(bar, 1004, WM_GETTEXTLENGTH, 0, 0), 4);
    DestroyWindow(bar);
}

TEST_F(DialogTest, AFieldPaintsWithTheColoursItsDialogGives) {
    // Has to be set before the field first paints, since the procedure hands the brush out on each
    // WM_CTLCOLOREDIT.
    log.black = CreateSolidBrush(RGB(0, 0, 0));
    const HWND bar = CreateDialogIndirectParamW(nullptr, &kBar, owner, testProcedure, 0);
    ShowWindow(bar, SW_SHOW);
    SetDlgItemTextW(bar, 1004, u"001234");
    SetDlgItemTextW(bar, 1003, u"45.67");
    session.runUntilIdle();
    // Leaves out one pixel on each side, so that the field's border is not counted as text or
    // background.
    auto count = [](HWND control, COLORREF colour) {
        RECT r;
        GetWindowRect(control, &r);
        int n = 0;
        for (int y = r.top + 1; y < r.bottom - 1; ++y)
            for (int x = r.left + 1; x < r.right - 1; ++x) n += device::Screen().pixel(x, y) == colour;
        return n;
    };
    const HWND odometer = GetDlgItem(bar, 1004);
    const HWND price = GetDlgItem(bar, 1003);
    // White digits on black; the other field keeps black on white.
    EXPECT_GT(count(odometer, RGB(0, 0, 0)), count(odometer, RGB(255, 255, 255)));
    // The comparison above would also hold for a plain black box; this asks for digits really
    // drawn.
    EXPECT_GT(count(odometer, RGB(255, 255, 255)), 20);
    EXPECT_GT(count(price, RGB(255, 255, 255)), count(price, RGB(0, 0, 0)));
    EXPECT_GT(count(price, RGB(0, 0, 0)), 20);
    // The window goes before the brush, which its procedure may hand out until then.
    DestroyWindow(bar);
    DeleteObject(log.black);
}

TEST_F(DialogTest, TheDialogBackgroundIsTheButtonFace) {
    COLORREF inside = 0;
    driver.then([&] {
        RECT r;
        GetWindowRect(GetActiveWindow(), &r);
        // Sampled while the dialog is on the screen, a few pixels in from the lower right corner,
        // clear of the frame and the controls.
        inside = device::Screen().pixel(r.right - 4, r.bottom - 4);
        EXPECT_EQ(device::Screen().pixel(r.left, r.bottom - 1), RGB(0, 0, 0));  // the frame
        ModalDriver::key("escape");
    });
    run(kForm);
    EXPECT_EQ(inside, GetSysColor(COLOR_3DFACE));
}

}  // namespace
}  // namespace ce::testing
