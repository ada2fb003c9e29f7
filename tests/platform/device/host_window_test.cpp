// The host window's title and icon follow the device's foreground window.
#include "platform/device/host_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fake_host_backend.h"
#include "platform/device/device.h"
#include "platform/window/window.h"

namespace ce::testing {
namespace {

using ::testing::ElementsAre;

// 3 x 2: transparent, white and black in the first row, red, green and transparent below.
constexpr const char* kSampleXpm[] = {
    "3 2 5 1", ". c None", "w c #FFFFFF", "k c #000000", "r c #FF0000", "g c #00FF00", ".wk", "rg.",
};
constexpr const char* kOtherXpm[] = {"1 1 1 1", "b c #0000FF", "b"};

// Hands every message to the default handling, so the test windows act on nothing themselves.
LRESULT plain(HWND hwnd, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(hwnd, m, w, l); }

TEST(IconPixels, TransparentPixelsHaveNoAlphaAndBlackOrWhiteStayOpaque) {
    HICON icon = CreateIconFromXpm(kSampleXpm);
    ASSERT_NE(icon, nullptr);
    const backend::IconPixels pixels = device::IconPixelsOf(icon);
    EXPECT_EQ(pixels.width, 3);
    EXPECT_EQ(pixels.height, 2);
    // Row by row from the top: ".wk" gives 0, white and black, "rg." gives red, green and 0.
    // Opaque black is 0xFF000000, so only the alpha byte tells it from a transparent pixel.
    EXPECT_THAT(pixels.argb, ElementsAre(0u, 0xFFFFFFFFu, 0xFF000000u, 0xFFFF0000u, 0xFF00FF00u, 0u));
    DestroyIcon(icon);
    // Without an icon the answer is an empty picture of width 0, not a failure.
    EXPECT_EQ(device::IconPixelsOf(nullptr).width, 0);
}

class HostWindowTest : public ::testing::Test {
protected:
    // Each class keeps the handle of its icon, so the icons are made first. The classes are in
    // place before the device starts.
    void SetUp() override {
        sample_ = CreateIconFromXpm(kSampleXpm);
        other_ = CreateIconFromXpm(kOtherXpm);
        registerClass(u"WithSample", sample_);
        registerClass(u"WithOther", other_);
        registerClass(u"NoIcon", nullptr);
        device::Start(backend_);
    }
    // Undoes SetUp in reverse: the device stops while the classes still exist, and the icons go
    // last because the classes refer to them.
    void TearDown() override {
        device::Stop();
        for (const char16_t* name : {u"WithSample", u"WithOther", u"NoIcon"}) UnregisterClassW(name, nullptr);
        DestroyIcon(sample_);
        DestroyIcon(other_);
    }
    static void registerClass(const char16_t* name, HICON icon) {
        WNDCLASSW wc;
        wc.lpfnWndProc = &plain;
        wc.hIcon = icon;
        wc.lpszClassName = name;
        RegisterClassW(&wc);
    }
    // The style has no WS_CHILD, so a window passed as owner becomes the owner of a top-level
    // window and not its parent.
    static HWND create(const char16_t* cls, const char16_t* caption, HWND owner = nullptr) {
        return CreateWindowExW(0, cls, caption, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               owner, nullptr, nullptr, nullptr);
    }
    // The host window is brought up to date when the device goes idle.
    void settle() { device::RunUntilIdle(); }

    FakeHostBackend backend_;
    HICON sample_ = nullptr;
    HICON other_ = nullptr;
};

TEST_F(HostWindowTest, TitleIsTheForegroundCaptionOrItsOwnersAndEmptyWithoutOne) {
    settle();
    // Drops whatever the start itself reported, so the list begins with the first window.
    backend_.titles.clear();
    HWND main = create(u"WithSample", u"Odovo");
    settle();
    SetWindowTextW(main, u"Odovo 2");
    settle();
    HWND popup = create(u"NoIcon", u"", main);
    settle();
    DestroyWindow(popup);
    HWND captioned = create(u"NoIcon", u"About", main);
    settle();
    // Both windows go before the next idle. The title therefore passes from "About" straight to
    // "", without "Odovo 2" in between.
    DestroyWindow(captioned);
    DestroyWindow(main);
    settle();
    // The popup without a caption shows its owner's, so nothing changes for it; with no
    // window left the title is the host's own again ("").
    EXPECT_THAT(backend_.titles, ElementsAre(u"Odovo", u"Odovo 2", u"About", u""));
}

TEST_F(HostWindowTest, IconIsTheForegroundClassIconOrItsOwnersAndStaysWithoutOne) {
    HWND main = create(u"WithSample", u"Main");
    settle();
    // Stops the test here if there is no icon, since the next line reads the first entry.
    ASSERT_EQ(backend_.icons.size(), 1u);
    EXPECT_EQ(backend_.icons[0], device::IconPixelsOf(sample_));
    create(u"NoIcon", u"Dialog", main);  // the owner's icon: no change
    settle();
    create(u"NoIcon", u"Alone");  // no icon anywhere: the shown one stays
    settle();
    EXPECT_EQ(backend_.icons.size(), 1u);
    create(u"WithOther", u"Other");
    settle();
    ASSERT_EQ(backend_.icons.size(), 2u);
    EXPECT_EQ(backend_.icons[1], device::IconPixelsOf(other_));
    // The sample icon was shown before, yet it is sent again: what counts is the icon shown last,
    // which is now the other one.
    SetForegroundWindow(main);
    settle();
    ASSERT_EQ(backend_.icons.size(), 3u);
    EXPECT_EQ(backend_.icons[2], device::IconPixelsOf(sample_));
}

TEST_F(HostWindowTest, ANewStartForgetsWhatTheLastRunShowed) {
    create(u"WithSample", u"Same");
    settle();
    device::Stop();
    backend_.titles.clear();
    backend_.icons.clear();
    device::Start(backend_);
    // Same caption and same icon as in the first run. If the device still compared with what that
    // run showed, neither would be reported and both lists would stay empty.
    create(u"WithSample", u"Same");
    settle();
    EXPECT_THAT(backend_.titles, ElementsAre(u"Same"));
    EXPECT_EQ(backend_.icons.size(), 1u);
}

}  // namespace
}  // namespace ce::testing
