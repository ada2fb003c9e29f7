// The Setup and About dialogs as the user sees them, against full-screen reference pictures.
// The procedures here only fill in what the program's own would (the Setup defaults) and
// centre nothing: the pictures check the templates and the controls' look.
#include <gtest/gtest.h>

#include "platform/controls/common_controls.h"
#include "platform/device/device.h"
#include "platform/dialogs/dialog.h"
#include "platform/resources/resources.h"
#include "app_resources/dialogs.h"
#include "app_resources/resources.h"
#include "support/headless_session.h"
#include "support/owner_window.h"
#include "support/reference_image.h"

namespace odovo {
namespace {

using namespace ce;

bool gMatched = false;
const char* gReference = "";

INT_PTR showingProcedure(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SetDlgItemTextW(dialog, IDC_SETUP_CURRENCY, u"\u20AC");
            SetDlgItemTextW(dialog, IDC_SETUP_DISTANCE, u"km");
            SetDlgItemTextW(dialog, IDC_SETUP_VOLUME, u"liter");
            SetDlgItemTextW(dialog, IDC_SETUP_CATEGORY, u"gas");
            // Once the dialog has painted, the picture is taken and the dialog ends.
            SetTimer(dialog, 1, 50, nullptr);
            return TRUE;
        case WM_TIMER:
            KillTimer(dialog, 1);
            device::RunUntilIdle();
            gMatched = static_cast<bool>(ce::testing::MatchesReference(device::ComposeFrame(), gReference));
            EndDialog(dialog, IDOK);
            return TRUE;
        default:
            return FALSE;
    }
}

class DialogPicturesTest : public ::testing::Test {
protected:
    DialogPicturesTest() {
        registerResources();
        INITCOMMONCONTROLSEX init;
        InitCommonControlsEx(&init);
        main = ce::testing::createOwnerWindow(u"Odovo");
        session.runUntilIdle();
    }
    ~DialogPicturesTest() override { ClearResources(); }

    bool shows(WORD id, const char* reference) {
        gMatched = false;
        gReference = reference;
        const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), RT_DIALOG);
        const auto* t = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(nullptr, found)));
        return DialogBoxIndirectParamW(nullptr, t, main, showingProcedure, 0) == IDOK && gMatched;
    }

    device::HeadlessSession session;
    HWND main = nullptr;
};

TEST_F(DialogPicturesTest, Setup) { EXPECT_TRUE(shows(IDD_SETUP, "resources_setup_dialog")); }

TEST_F(DialogPicturesTest, About) { EXPECT_TRUE(shows(IDD_ABOUT, "resources_about_dialog")); }

}  // namespace
}  // namespace odovo
