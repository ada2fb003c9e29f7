// The first run's Setup dialog, used as a user would: its defaults, the ways to close it, and
// the texts it refuses because the next load would misread them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "support/message_box_reading.h"
#include "support/modal_driver.h"
#include "support/owner_window.h"
#include "platform/controls/common_controls.h"
#include "support/headless_session.h"
#include "platform/resources/resources.h"
#include "app_resources/dialogs.h"
#include "app_resources/resources.h"
#include "shell/setup_dialog.h"

namespace odovo::testing {
namespace {

using namespace ce;
using ce::testing::ModalDriver;

// The boxes and the OK button of the dialog on the screen.
HWND box(int id) { return GetDlgItem(GetActiveWindow(), id); }
// Acts on whichever window is active, so it belongs in a driver step that runs while the dialog is
// in front; with a message box up it would look for the field there.
void set(int id, const char16_t* text) { SetDlgItemTextW(GetActiveWindow(), id, text); }
void pressOk() { ModalDriver::tap(box(IDOK)); }

// Each test queues its driver steps first and then calls run, which blocks until the dialog has
// ended. The header starts out default-built, so what it holds afterwards came from the dialog.
class SetupDialogTest : public ::testing::Test {
protected:
    SetupDialogTest() {
        registerResources();
        RegisterStandardControlClasses();
        owner = ce::testing::createOwnerWindow(u"Odovo");
        session.runUntilIdle();
    }
    ~SetupDialogTest() override { ClearResources(); }

    bool run() {
        driver.start();
        // The caption given here is the one the refusal boxes carry.
        return runSetupDialog(nullptr, owner, u"Odovo", header);
    }

    device::HeadlessSession session;
    ModalDriver driver;
    HWND owner = nullptr;
    LogbookHeader header;
};

// The owner is disabled while the dialog is open and must be enabled again once it has closed, or
// the user could not return to it.
TEST_F(SetupDialogTest, OpensCentredWithItsDefaultsAndOkTakesThem) {
    driver.then([&] {
        const HWND dialog = GetActiveWindow();
        EXPECT_EQ(captionOf(dialog), u"Setup");
        EXPECT_FALSE(IsWindowEnabled(owner));
        EXPECT_EQ(textOf(box(IDC_SETUP_CURRENCY)), u"\u20AC");
        EXPECT_EQ(textOf(box(IDC_SETUP_DISTANCE)), u"km");
        EXPECT_EQ(textOf(box(IDC_SETUP_VOLUME)), u"liter");
        EXPECT_EQ(textOf(box(IDC_SETUP_CATEGORY)), u"gas");
        // Centred on the owner's client size, without its offset on the screen.
        RECT client, own;
        GetClientRect(owner, &client);
        GetWindowRect(dialog, &own);
        // With an owner 240 wide and a dialog 200 wide, left is (240 - 200) / 2 = 20, wherever the
        // owner stands.
        EXPECT_EQ(own.left, (client.right - (own.right - own.left)) / 2);
        EXPECT_EQ(own.top, (client.bottom - (own.bottom - own.top)) / 2);
        pressOk();
    });
    EXPECT_TRUE(run());
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(header.currency, u"\u20AC");
    EXPECT_EQ(header.distanceUnit, u"km");
    EXPECT_EQ(header.volumeUnit, u"liter");
    EXPECT_EQ(header.trackedCategory, u"gas");
    EXPECT_TRUE(IsWindowEnabled(owner));
}

struct CloseCase {
    const char* name;
    std::function<void()> close;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class SetupDialogCloseTest : public SetupDialogTest, public ::testing::WithParamInterface<CloseCase> {};

// Escape and the close box accept the texts just as OK does; none of them cancels. Overlong texts
// are shortened without a message: the 10 characters of "kilometres" become 9, and the category
// keeps its first 39.
TEST_P(SetupDialogCloseTest, EveryWayOutTakesTheTextsCutToTheirCapacity) {
    driver
        .then([] {
            set(IDC_SETUP_CURRENCY, u"CHF");
            set(IDC_SETUP_DISTANCE, u"kilometres");
            set(IDC_SETUP_VOLUME, u"Liter");
            set(IDC_SETUP_CATEGORY, u"Diesel-with-a-name-longer-than-its-forty-places");
        })
        .then(GetParam().close);
    EXPECT_TRUE(run());
    EXPECT_EQ(header.currency, u"CHF");
    EXPECT_EQ(header.distanceUnit, u"kilometre");
    EXPECT_EQ(header.volumeUnit, u"Liter");
    EXPECT_EQ(header.trackedCategory, u"Diesel-with-a-name-longer-than-its-fort");
}

// Each function runs as the second step, when the four texts are already in the fields and the
// dialog is the active window.
INSTANTIATE_TEST_SUITE_P(Ways, SetupDialogCloseTest,
                         ::testing::Values(CloseCase{"ok_button", [] { pressOk(); }},
                                           CloseCase{"action_button", [] { ModalDriver::key("action"); }},
                                           CloseCase{"close_box", [] { ModalDriver::tapCloseBox(GetActiveWindow()); }},
                                           CloseCase{"escape", [] { ModalDriver::key("escape"); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bad text goes into the field with this control id and must bring up the message; the good
// one then replaces it, and the same way of closing has to succeed.
struct RefusalCase {
    const char* name;
    int field;
    const char16_t* bad;
    const char16_t* good;
    std::u16string message;
    std::function<void()> close;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class SetupDialogRefusalTest : public SetupDialogTest, public ::testing::WithParamInterface<RefusalCase> {};

// Three steps in a row: enter the bad text and try to close, check and dismiss the message box,
// then correct the field and close again. The other fields keep their valid defaults, so the
// message can only be about the field under test.
TEST_P(SetupDialogRefusalTest, AMisreadableTextIsNamedAndTheDialogStaysOpen) {
    const RefusalCase& c = GetParam();
    // Outlives the steps, so the later ones can tell the dialog from the message box and check
    // that it is the same dialog that comes back.
    HWND dialog = nullptr;
    driver.then([&] {
              dialog = GetActiveWindow();
              set(c.field, c.bad);
              c.close();
          })
        .then([&] {
            const HWND message = GetActiveWindow();
            // If the text was not refused, the active window may still be the dialog. The
            // assertion leaves only this step, not the whole test.
            ASSERT_NE(message, dialog);
            EXPECT_EQ(GetParent(message), dialog);
            EXPECT_EQ(captionOf(message), u"Odovo");
            EXPECT_EQ(messageOf(message), c.message);
            ModalDriver::key("action");
        })
        .then([&] {
            EXPECT_EQ(GetActiveWindow(), dialog);
            // The focus goes to the refused field, ready to be corrected.
            EXPECT_EQ(GetFocus(), box(c.field));
            // The currency is looked at in every case: where another field is bad, the currency
            // itself is valid, so finding it empty shows that a refusal takes none of the texts,
            // not even the good ones.
            EXPECT_TRUE(header.currency.empty());
            set(c.field, c.good);
            c.close();
        });
    EXPECT_TRUE(run());
    EXPECT_TRUE(driver.done());
    const LogbookHeader& h = header;
    // Picks the header text that belongs to the field under test; the category is what remains
    // after the other three ids.
    const std::u16string_view taken = c.field == IDC_SETUP_CURRENCY   ? h.currency.view()
                                      : c.field == IDC_SETUP_DISTANCE ? h.distanceUnit.view()
                                      : c.field == IDC_SETUP_VOLUME   ? h.volumeUnit.view()
                                                                      : h.trackedCategory.view();
    EXPECT_EQ(taken, c.good);
}

// Covers the three reasons for refusal: an empty text, a separator inside it, and a character
// outside the logbook's code page. A category of "gas,super" would read back as two fields, since
// the header line is split at commas. The close box and Escape are among the ways used, so they do
// not get round the check.
INSTANTIATE_TEST_SUITE_P(
    Texts, SetupDialogRefusalTest,
    ::testing::Values(
        RefusalCase{"empty_currency", IDC_SETUP_CURRENCY, u"", u"$", u"Please enter the currency.", [] { pressOk(); }},
        RefusalCase{"space_in_the_distance", IDC_SETUP_DISTANCE, u"k m", u"km",
                    u"The distance unit may not contain spaces, commas, semicolons or tabs.", [] { pressOk(); }},
        RefusalCase{"comma_in_the_category_at_the_close_box", IDC_SETUP_CATEGORY, u"gas,super", u"super",
                    u"The fuel category (bottom left box) may not contain spaces, commas, semicolons or tabs.",
                    [] { ModalDriver::tapCloseBox(GetActiveWindow()); }},
        RefusalCase{"volume_outside_the_code_page", IDC_SETUP_VOLUME, u"\u2113", u"l",
                    u"The volume unit (bottom right box) contains a character that the logbook cannot store.",
                    [] { ModalDriver::key("escape"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes back the registration done by the fixture, so the dialog cannot be created. No steps are
// queued because no window appears, and the preset "mi" shows that the header is left as it was.
TEST_F(SetupDialogTest, WithoutItsTemplateNothingIsTaken) {
    ClearResources();
    header.distanceUnit.assign(u"mi");
    EXPECT_FALSE(run());
    EXPECT_EQ(header.distanceUnit, u"mi");
}

// Destroying the owner destroys the dialog it owns, without any of the ways of closing that take
// the texts. The fields held valid defaults at that moment, yet the header must stay empty and the
// result must be false.
TEST_F(SetupDialogTest, ADialogEndedWithoutItsTextsTakesNone) {
    driver.then([&] { DestroyWindow(owner); });
    EXPECT_FALSE(run());
    EXPECT_TRUE(header.currency.empty());
    EXPECT_TRUE(header.trackedCategory.empty());
}

}  // namespace
}  // namespace odovo::testing
