// The program's answers to the logbook's prompts: the boxes' owners, captions and icons, and
// the Setup dialog over the main window.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "logbook/logbook_reader.h"
#include "logbook_test_support.h"
#include "support/message_box_reading.h"
#include "support/modal_driver.h"
#include "support/owner_window.h"
#include "platform/controls/common_controls.h"
#include "support/headless_session.h"
#include "platform/dialogs/dialog.h"
#include "platform/resources/resources.h"
#include "app_resources/dialogs.h"
#include "app_resources/resources.h"
#include "shell/program_prompts.h"

namespace odovo::testing {
namespace {

using namespace ce;
using ce::testing::ModalDriver;

// Needs its resources and control classes registered before a dialog can open, and a main window,
// captioned like the logbook, for boxes to be owned by. The destructor clears the resources while
// the members, the session among them, still exist, because its body runs before they are
// destroyed.
class ProgramPromptsTest : public ::testing::Test {
protected:
    ProgramPromptsTest() {
        registerResources();
        RegisterStandardControlClasses();
        app.handles.mainWindow = ce::testing::createOwnerWindow(u"Odovo");
        app.model.book.caption.assign(u"Odovo");
        session.runUntilIdle();
    }
    ~ProgramPromptsTest() override { ClearResources(); }

    // Kept first among the members: it is built before them and destroyed after them.
    device::HeadlessSession session;
    ModalDriver driver;
    AppState app;
    // Built before the constructor body creates the main window, so the handle is still unset at
    // this point. The tests pass only if prompts looks the handle up when it is called.
    ProgramPrompts prompts{app.model, app.handles};
};

struct BoxCase {
    const char* name;
    std::function<void(LogbookPrompts&, std::u16string_view)> show;
    // Decides two checks at once: an owned box has the main window as parent and disables it, the
    // other has no parent and leaves it enabled.
    bool ownedByTheMainWindow;
    std::u16string caption;
    bool icon;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class ProgramPromptsBoxTest : public ProgramPromptsTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(ProgramPromptsBoxTest, TheBoxHasItsOwnerCaptionAndIcon) {
    const BoxCase& c = GetParam();
    const std::u16string text = u"Error with database access!";
    // The step is queued before the box is shown, because show returns only once the box is
    // closed; the action key at the end of the step closes it.
    driver.then([&] {
        const HWND box = GetActiveWindow();
        EXPECT_EQ(GetParent(box), c.ownedByTheMainWindow ? app.handles.mainWindow : nullptr);
        EXPECT_EQ(IsWindowEnabled(app.handles.mainWindow), !c.ownedByTheMainWindow);
        EXPECT_EQ(captionOf(box), c.caption);
        EXPECT_EQ(messageOf(box), text);
        EXPECT_EQ(hasIcon(box), c.icon);
        EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
        EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);
        ModalDriver::key("action");
    });
    driver.start();
    c.show(prompts, text);
    // Without this check a box that never opened would pass, as the expectations inside the step
    // would not have run.
    EXPECT_TRUE(driver.done());
    EXPECT_FALSE(driver.gaveUp());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ProgramPromptsBoxTest,
    ::testing::Values(
        BoxCase{"database_error", [](LogbookPrompts& p, std::u16string_view t) { p.showDatabaseError(t); }, false,
                u"Database Error", false},
        BoxCase{"access_error", [](LogbookPrompts& p, std::u16string_view t) { p.showAccessError(t); }, true, u"Odovo",
                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramPromptsTest, TheSetupDialogRunsOverTheMainWindow) {
    driver.then([&] {
        const HWND dialog = GetActiveWindow();
        EXPECT_EQ(captionOf(dialog), u"Setup");
        EXPECT_EQ(GetParent(dialog), app.handles.mainWindow);
        ModalDriver::key("action");
    });
    driver.start();
    EXPECT_TRUE(prompts.runSetupDialog(app.model.book.header));
    // Nothing was typed, so this is the dialog's default text.
    EXPECT_EQ(app.model.book.header.trackedCategory, u"gas");
}

// Starts with no logbook file, so loading asks for the header through the prompts. Only the
// distance is changed, from km to mi; the other three fields keep their defaults, and the euro
// sign is stored as the single byte 0x80. The header line does not count as an entry, hence the
// count of 0.
TEST_F(ProgramPromptsTest, TheFirstRunWritesTheHeaderLineOfTheDialogsTexts) {
    TemporaryStore store;
    prepareState(app.model.book);
    driver.then([] { SetDlgItemTextW(GetActiveWindow(), IDC_SETUP_DISTANCE, u"mi"); })
        .then([] { ModalDriver::key("action"); });
    driver.start();
    LoadLogbook(app.model.book, prompts);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(store.readFile("Odovo.txt"), "0000/00/00,mi,\x80,liter,gas\r\n");
    EXPECT_EQ(app.model.book.logbook.count, 0);
}

}  // namespace
}  // namespace odovo::testing
