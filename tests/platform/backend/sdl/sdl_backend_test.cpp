// The backend on SDL's display-less video driver: a real window object, renderer and event
// queue, without a display server.
#include "platform/backend/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sdl/sdl_placement.h"
#include "platform/backend/sdl/sdl_scale.h"
#include "platform/keys.h"

namespace ce::backend {
namespace {

// The tests open SdlBackend for a frame of this size and compare what it does with what SDL itself
// reports about the window. Input is pushed into SDL's own event queue and read back through
// waitEvent, so translation, filtering and timeouts run as they do in use. The fixture opens a
// backend at scale 2 for each of its tests and closes it afterwards, while the placement tests
// open their own at several scales. Time is real here, unlike on the headless backend.
constexpr int kWidth = 240;
constexpr int kHeight = 348;

class SdlBackendTest : public testing::Test {
protected:
    // The driver is chosen when SDL's video starts, so the variable must be set before Open. A
    // failed assertion here keeps the test's body from running with a null backend_.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        auto opened = SdlBackend::Open({"test", kWidth, kHeight, 2});
        ASSERT_TRUE(opened) << opened.error();
        backend_ = std::move(*opened);
    }
    // Closes the window before the next test opens one, so that two never exist side by side.
    void TearDown() override { backend_.reset(); }

    std::unique_ptr<SdlBackend> backend_;
};

TEST_F(SdlBackendTest, WindowPositionsBecomeFramePixelsAtTheChosenScale) {
    EXPECT_EQ(backend_->scale(), 2);
    std::vector<std::uint8_t> frame(kWidth * kHeight * 3, 0x80);
    backend_->present({kWidth, kHeight, kWidth * 3, frame.data()});

    // SDL numbers windows from 1, so this is the backend's window as long as it is the first one
    // created.
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, kWidth * 2);
    EXPECT_EQ(h, kHeight * 2);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = SDL_GetWindowID(window);
    press.button.button = SDL_BUTTON_LEFT;
    // An odd position on purpose: at scale 2, 101 becomes 50 and 61 becomes 30, rounded down to
    // the frame pixel that covers it.
    press.button.x = 101;
    press.button.y = 61;
    // SDL answers 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // failure.
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    std::optional<Event> event = backend_->waitEvent(1000);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, EventKind::StylusDown);
    EXPECT_EQ(event->x, 50);
    EXPECT_EQ(event->y, 30);
}

TEST_F(SdlBackendTest, WaitingSkipsWhatTheDeviceDoesNotUseAndTimesOut) {
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    // One call passes over the exposed event and returns the key behind it; the unused event does
    // not end the wait early.
    std::optional<Event> event = backend_->waitEvent(1000);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, EventKind::KeyDown);
    EXPECT_EQ(event->virtualKey, VK_ESCAPE_BUTTON);

    // The queue is now empty, and a timeout of zero looks once and returns.
    EXPECT_FALSE(backend_->waitEvent(0));
    const std::uint64_t before = backend_->nowMs();
    EXPECT_FALSE(backend_->waitEvent(30));
    // Only a lower bound, since the system may wake the program later than asked.
    EXPECT_GE(backend_->nowMs(), before + 30);
}

// The window as placed on the display's usable area, for a scale that fits and for scales
// that ask for more than it holds.
struct PlacementCase {
    const char* name;
    int scale;  // 0: the largest that fits
};
// Lets GoogleTest name the case in its messages instead of dumping the struct's bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class SdlWindowPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(SdlWindowPlacement, KeepsTheTitleBarOnTheScreenAndSaysWhenItCannotFit) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto opened = SdlBackend::Open({"test", kWidth, kHeight, GetParam().scale});
    ASSERT_TRUE(opened) << opened.error();
    const std::unique_ptr<SdlBackend> backend = std::move(*opened);
    SDL_Rect usable{};
    // The display can be asked only once Open has started SDL's video.
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(backend->window(), &x, &y);
    // SDL gives the position of the window's client area, and the title bar lies above it, so the
    // top must leave that much room.
    EXPECT_GE(y, usable.y + kTitleBarAllowance);
    EXPECT_GE(x, usable.x);
    // Uses the scale the backend settled on, since the parameter may be 0. At scale 3 the window
    // needs 720 by 1044 pixels, plus the allowance in height.
    const bool fits = kHeight * backend->scale() + kWindowDecorationAllowance <= usable.h &&
                      kWidth * backend->scale() <= usable.w;
    // The note must be empty exactly when the window fits, so both a missing and a needless note
    // fail.
    EXPECT_EQ(backend->placementNote().empty(), fits) << backend->placementNote();
    // The check above would also accept a chosen scale that is too large but has a note; here the
    // scale must really fit.
    if (GetParam().scale == 0) {
        EXPECT_TRUE(fits);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, SdlWindowPlacement,
                         testing::Values(PlacementCase{"Fitting", 0}, PlacementCase{"One", 1},
                                         PlacementCase{"Three", 3}, PlacementCase{"Four", 4}),
                         [](const auto& info) { return std::string(info.param.name); });
TEST_F(SdlBackendTest, WindowStaysHiddenUntilItsFirstFrame) {
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    // Open alone must leave the window hidden; the first present shows it.
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN, 0u);
    std::vector<std::uint8_t> frame(kWidth * kHeight * 3, 0x80);
    backend_->present({kWidth, kHeight, kWidth * 3, frame.data()});
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN, 0u);
}

TEST_F(SdlBackendTest, TitleIsTheOneGivenOrTheHostsOwnWhenEmpty) {
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    backend_->setTitle(u"Odovo \u20ac");
    // The title arrives as UTF-16 and SDL keeps it as UTF-8, where the euro sign takes three
    // bytes.
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Odovo \xE2\x82\xAC");
    backend_->setTitle(u"");
    // An empty title brings back the one passed to Open.
    EXPECT_STREQ(SDL_GetWindowTitle(window), "test");
}

TEST_F(SdlBackendTest, AnInterruptFromAnotherThreadEndsTheNextWaitWithNothing) {
    std::thread other([this] { backend_->interruptWait(); });
    // Joined before the key is pushed, which fixes the order: the interrupt is made first.
    other.join();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    // The interrupt came first: the wait ends with it, before the key, however long it may be.
    EXPECT_FALSE(backend_->waitEvent(~std::uint64_t{0}));
    // The interrupt used up one wait and nothing else, so the key is still there for the next.
    std::optional<Event> event = backend_->waitEvent(1000);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, EventKind::KeyDown);
}

}  // namespace
}  // namespace ce::backend
