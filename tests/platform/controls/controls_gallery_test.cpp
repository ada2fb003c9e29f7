// The gallery on the headless device: every control made, and pictures of the screen in the
// test's build folder (controls_gallery*.png) for a person to look at. Nothing is compared.
#include "platform/demo/controls_gallery.h"

#include <gtest/gtest.h>

#include <string>

#include "control_fixture.h"
#include "platform/controls/combo_box.h"
#include "platform/dialogs/dialog.h"

namespace ce::testing {
namespace {

class ControlsGalleryTest : public ControlFixture {
protected:
    bool shoot(const std::string& name) { return session.screenshot(std::string(GALLERY_OUTPUT_DIR "/") + name); }
};

TEST_F(ControlsGalleryTest, ShowsEveryControl) {
    const demo::ControlsGallery g = demo::CreateControlsGallery(window);
    ASSERT_NE(g.bar, nullptr);
    ASSERT_NE(g.toolbar, nullptr);
    for (int id : {demo::kFormDate, demo::kFormSlider, demo::kFormName, demo::kFormAmount, demo::kFormList}) EXPECT_NE(GetDlgItem(g.bar, id), nullptr) << id;
    session.runUntilIdle();
    // The first tab stop, the date picker, has the focus.
    EXPECT_EQ(GetFocus(), GetDlgItem(g.bar, demo::kFormDate));
    EXPECT_TRUE(shoot("controls_gallery.png"));

    // The list dropped, the date picker focused, and a tooltip showing.
    HWND combo = GetDlgItem(g.bar, demo::kFormList);
    RECT r;
    GetClientRect(combo, &r);
    tapOn(combo, r.right - 5, r.bottom / 2);
    EXPECT_TRUE(shoot("controls_gallery_list.png"));
    tap(5, 280);
    HWND picker = GetDlgItem(g.bar, demo::kFormDate);
    GetClientRect(picker, &r);
    tapOn(picker, r.right - 5, r.bottom / 2);
    EXPECT_TRUE(shoot("controls_gallery_calendar.png"));
    tap(5, 280);
    tapOn(picker, 6, r.bottom / 2);
    const POINT p = at(g.toolbar, 16 + 32 * 4 + 8, 18);
    down(p.x, p.y);
    session.wait(600);
    EXPECT_TRUE(shoot("controls_gallery_tooltip.png"));
    up(p.x, 250);

    // The slider focused after a tap on its channel.
    HWND slider = GetDlgItem(g.bar, demo::kFormSlider);
    GetClientRect(slider, &r);
    tapOn(slider, r.right - 2, r.bottom / 2);
    EXPECT_EQ(GetFocus(), slider);
    EXPECT_TRUE(shoot("controls_gallery_slider.png"));
}

}  // namespace
}  // namespace ce::testing
