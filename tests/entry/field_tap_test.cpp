// Taps into the entry bar's numeric fields on the headless device: a tap that gives a field
// the focus selects its whole text, for the keypad to replace; a tap into the field that has
// the focus places the caret under the stylus.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "entry_bar_fixture.h"
#include "platform/controls/edit.h"
#include "app_resources/dialogs.h"

namespace odovo::testing {
namespace {

using namespace ce;

struct TapCase {
    const char* name;
    int field;
    bool focusedBefore;
    int slide;  // pixels the stylus moves between down and up
    DWORD start, end;  // the selection after the tap, at the field's left edge
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class FieldTapTest : public EntryBarFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(FieldTapTest, AFocusingTapSelectsAllAndALaterTapPlacesTheCaret) {
    const TapCase& c = GetParam();
    const HWND field = control(c.field);
    SetWindowTextW(field, u"12345");
    SetFocus(c.focusedBefore ? field : control(IDC_CATEGORY));
    SendMessageW(field, EM_SETSEL, 5, 5);
    session.runUntilIdle();
    RECT box;
    ASSERT_TRUE(GetWindowRect(field, &box));
    const int y = (box.top + box.bottom) / 2;
    session.down(box.left + 2, y);
    if (c.slide != 0) session.move(box.left + 2 + c.slide, y);
    session.up(box.left + 2 + c.slide, y);
    EXPECT_EQ(GetFocus(), field);
    DWORD start = 99, end = 99;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FieldTapTest,
    ::testing::Values(TapCase{"odometer_unfocused", IDC_ODOMETER, false, 0, 0, 5},
                      TapCase{"price_unfocused", IDC_PRICE, false, 0, 0, 5},
                      TapCase{"volume_unfocused", IDC_VOLUME, false, 0, 0, 5},
                      TapCase{"odometer_unfocused_stylus_slides", IDC_ODOMETER, false, 12, 0, 5},
                      TapCase{"odometer_focused", IDC_ODOMETER, true, 0, 0, 0},
                      TapCase{"volume_focused", IDC_VOLUME, true, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace odovo::testing
