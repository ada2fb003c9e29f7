// The notice that a modal loop begins: once per message box or dialog, nested ones included,
// before the box exists; none once removed.
#include "platform/dialogs/modal_notice.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/modal_driver.h"
#include "platform/controls/common_controls.h"
#include "support/headless_session.h"
#include "platform/dialogs/message_box.h"

namespace ce::testing {
namespace {

struct Notes {
    std::vector<HWND> activeAtNotice;  // the box does not exist yet: its owner is active
};

void note(void* context) { static_cast<Notes*>(context)->activeAtNotice.push_back(GetActiveWindow()); }

class ModalNoticeTest : public ::testing::Test {
protected:
    ModalNoticeTest() {
        RegisterStandardControlClasses();
        owner = CreateWindowExW(0, u"STATIC", u"Owner", WS_VISIBLE | WS_POPUP, 0, 26, 240, 294, nullptr, nullptr,
                                nullptr, nullptr);
        session.runUntilIdle();
    }
    ~ModalNoticeTest() override { SetModalLoopNotice(nullptr, nullptr); }

    device::HeadlessSession session;
    ModalDriver driver;
    HWND owner = nullptr;
    Notes notes;
};

TEST_F(ModalNoticeTest, ComesBeforeEachBoxNestedOnesIncluded) {
    SetModalLoopNotice(note, &notes);
    HWND outer = nullptr;
    driver.then([&] {
        outer = GetActiveWindow();
        MessageBoxW(outer, u"inner", u"Odovo", MB_OK);
    });
    driver.then([] { ModalDriver::key("action"); });  // ends the inner box
    driver.then([] { ModalDriver::key("action"); });  // and the outer one
    driver.start();
    MessageBoxW(owner, u"outer", u"Odovo", MB_OK);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(notes.activeAtNotice, (std::vector<HWND>{owner, outer}));
}

TEST_F(ModalNoticeTest, NoneOnceRemoved) {
    SetModalLoopNotice(note, &notes);
    SetModalLoopNotice(nullptr, &notes);
    driver.then([] { ModalDriver::key("action"); });
    driver.start();
    MessageBoxW(owner, u"text", u"Odovo", MB_OK);
    EXPECT_TRUE(driver.done());
    EXPECT_TRUE(notes.activeAtNotice.empty());
}

}  // namespace
}  // namespace ce::testing
