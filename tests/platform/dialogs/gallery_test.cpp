// The dialogs gallery on the headless device, against full-screen reference pictures: the
// standard controls, a modal dialog over them, and a message box with the help text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/demo/dialogs_gallery.h"
#include "platform/device/device.h"
#include "platform/dialogs/dialog.h"
#include "support/headless_session.h"
#include "support/modal_driver.h"
#include "support/owner_window.h"
#include "support/reference_image.h"

namespace ce::testing {
namespace {

class GalleryTest : public ::testing::Test {
protected:
    GalleryTest() {
        main = createOwnerWindow(u"Gallery");
        gallery = demo::CreateDialogsGallery(main);
        session.runUntilIdle();
    }

    // Inside a modal loop: the frame as it will be presented next.
    static backend::FrameView frameNow() {
        device::RunUntilIdle();
        return device::ComposeFrame();
    }

    device::HeadlessSession session;
    ModalDriver driver;
    HWND main = nullptr;
    HWND gallery = nullptr;
};

TEST_F(GalleryTest, TheStandardControls) {
    ASSERT_NE(gallery, nullptr);
    SetFocus(GetDlgItem(gallery, demo::kGalleryText));
    session.runUntilIdle();
    EXPECT_TRUE(MatchesReference(session.frame(), "dialogs_gallery_controls"));
}

TEST_F(GalleryTest, AModalDialogAndAMessageBoxOverTheGallery) {
    bool dialogShown = false;
    bool boxShown = false;
    driver.then([&] { ModalDriver::tap(GetDlgItem(gallery, demo::kGalleryOpenDialog)); })
        .then([&] {
            EXPECT_NE(GetActiveWindow(), main);
            dialogShown = MatchesReference(frameNow(), "dialogs_gallery_dialog");
            ModalDriver::key("escape");
        })
        .then([&] { ModalDriver::tap(GetDlgItem(gallery, demo::kGalleryOpenMessage)); })
        .then([&] {
            boxShown = MatchesReference(frameNow(), "dialogs_gallery_message_box");
            ModalDriver::key("action");
        })
        .then([] { PostQuitMessage(0); });
    driver.start();
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(driver.done());
}

}  // namespace
}  // namespace ce::testing
