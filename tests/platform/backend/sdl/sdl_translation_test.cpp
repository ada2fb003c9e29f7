/*
 * Checks the pure parts of the SDL backend, with no window or backend opened. Hand-built SDL
 * events go through TranslateSdlEvent, which is given the frame size and answers with one device
 * event or nothing; the key table behind it is checked directly through DeviceKeyOf. The scale and
 * placement tests pass display sizes as plain numbers, so they cover screens the machine running
 * them does not have. Each call stands alone, and no state is carried from one test to the next.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "platform/backend/sdl/sdl_events.h"
#include "platform/backend/sdl/sdl_keys.h"
#include "platform/backend/sdl/sdl_placement.h"
#include "platform/backend/sdl/sdl_scale.h"
#include "platform/keys.h"

namespace ce::backend {
namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 348;

// Zeroing the union first leaves fields a test does not name at 0. The positions are already frame
// pixels, as the expected results repeat them unscaled.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(SdlKeys, HostKeysMapToTheDeviceKeys) {
    // Two host keys may share one device key, as Return and the keypad's Enter do.
    const struct {
        SDL_Keycode sym;
        UINT vk;
    } table[] = {
        {SDLK_RETURN, VK_ACTION}, {SDLK_KP_ENTER, VK_ACTION}, {SDLK_ESCAPE, VK_ESCAPE_BUTTON},
        {SDLK_LEFT, VK_LEFT},     {SDLK_UP, VK_UP},           {SDLK_RIGHT, VK_RIGHT},
        {SDLK_DOWN, VK_DOWN},     {SDLK_BACKSPACE, VK_BACK},  {SDLK_TAB, VK_TAB},
        {SDLK_DELETE, VK_DELETE}, {SDLK_HOME, VK_HOME},       {SDLK_END, VK_END},
        {SDLK_F2, VK_F2},         {SDLK_LSHIFT, VK_SHIFT},    {SDLK_RCTRL, VK_CONTROL},
    };
    for (const auto& row : table) {
        // Comparing with a filled optional makes an unmapped key fail too, and the key's name
        // tells which row it was.
        EXPECT_EQ(DeviceKeyOf(row.sym), std::optional<UINT>(row.vk)) << SDL_GetKeyName(row.sym);
    }
    // Pins the numbers themselves, since the table above would still pass if a constant changed.
    EXPECT_EQ(VK_ACTION, 0x86u);
    EXPECT_EQ(VK_ESCAPE_BUTTON, 0x87u);
    // Printing keys arrive as text, never as keys as well.
    EXPECT_FALSE(DeviceKeyOf(SDLK_a));
    EXPECT_FALSE(DeviceKeyOf(SDLK_1));
    EXPECT_FALSE(DeviceKeyOf(SDLK_SPACE));
}

TEST(SdlEvents, HardwareButtonsNeverRepeatButEditingKeysDo) {
    auto action = TranslateSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN), kWidth, kHeight);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->kind, EventKind::KeyDown);
    EXPECT_EQ(action->virtualKey, VK_ACTION);
    EXPECT_FALSE(action->repeat);
    // The same key without the repeat flag was accepted above, so the flag alone makes the
    // difference.
    EXPECT_FALSE(TranslateSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN, true), kWidth, kHeight));
    EXPECT_FALSE(TranslateSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true), kWidth, kHeight));

    // Holding Backspace keeps deleting, so the repeat passes through and is marked as one.
    auto back = TranslateSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, true), kWidth, kHeight);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->virtualKey, VK_BACK);
    EXPECT_TRUE(back->repeat);

    auto up = TranslateSdlEvent(keyEvent(SDL_KEYUP, SDLK_ESCAPE), kWidth, kHeight);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, EventKind::KeyUp);
    EXPECT_EQ(up->virtualKey, VK_ESCAPE_BUTTON);
    // The character comes separately as SDL_TEXTINPUT; an event here as well would enter it twice.
    EXPECT_FALSE(TranslateSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_a), kWidth, kHeight));
}

TEST(SdlEvents, TheLeftButtonIsTheStylus) {
    auto down = TranslateSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 300), kWidth, kHeight);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, EventKind::StylusDown);
    EXPECT_EQ(down->x, 10);
    EXPECT_EQ(down->y, 300);
    // Outside the frame (the renderer's letterbox) a press is no tap...
    EXPECT_FALSE(TranslateSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, -1, 5), kWidth, kHeight));
    // Rows run from 0 to 347, so y = 348 is the first one outside.
    EXPECT_FALSE(TranslateSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 5, kHeight), kWidth, kHeight));
    // ... but a release there still ends the stroke, at the edge.
    auto up = TranslateSdlEvent(mouseButton(SDL_MOUSEBUTTONUP, 400, -3), kWidth, kHeight);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, EventKind::StylusUp);
    // Each coordinate is clamped by itself: 400 becomes 239 and -3 becomes 0. Dropping the release
    // would leave the stylus down for good.
    EXPECT_EQ(up->x, kWidth - 1);
    EXPECT_EQ(up->y, 0);
    EXPECT_FALSE(TranslateSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), kWidth, kHeight));

    SDL_Event hover{};
    hover.type = SDL_MOUSEMOTION;
    hover.motion.x = 20;
    hover.motion.y = 30;
    // The motion's state is 0, no button held, and a stylus that does not touch has no position to
    // report.
    EXPECT_FALSE(TranslateSdlEvent(hover, kWidth, kHeight));
    SDL_Event drag = hover;
    // For motion SDL gives a mask of the held buttons, not a button number, hence the LMASK
    // constant.
    drag.motion.state = SDL_BUTTON_LMASK;
    auto move = TranslateSdlEvent(drag, kWidth, kHeight);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->kind, EventKind::StylusMove);
    EXPECT_EQ(move->x, 20);
    EXPECT_EQ(move->y, 30);
}

TEST(SdlEvents, TypedTextArrivesAsUtf16AndQuitAsClose) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Five bytes of UTF-8, three for the first character and two for the second, become two UTF-16
    // units.
    std::strcpy(text.text.text, "\xE2\x82\xAC\xC3\xBC");  // €ü
    auto typed = TranslateSdlEvent(text, kWidth, kHeight);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->kind, EventKind::Text);
    EXPECT_EQ(typed->text, u"€ü");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto close = TranslateSdlEvent(quit, kWidth, kHeight);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->kind, EventKind::Close);

    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_CLOSE;  // followed by SDL_QUIT: one Close only
    EXPECT_FALSE(TranslateSdlEvent(window, kWidth, kHeight));
}

TEST(SdlScale, TheLargestScaleThatFitsWithRoomForTheTitleBar) {
    // The height decides: (768 - 48) / 348 gives 2, while 1024 / 240 would allow 4.
    EXPECT_EQ(FittingScale(1024, 768, kWidth, kHeight), 2);
    // (1040 - 48) / 348 is about 2.85 and is cut to 2, never rounded up.
    EXPECT_EQ(FittingScale(1920, 1040, kWidth, kHeight), 2);
    EXPECT_EQ(FittingScale(2560, 1400, kWidth, kHeight), 3);
    EXPECT_EQ(FittingScale(3840, 2160, kWidth, kHeight), 6);
    EXPECT_EQ(FittingScale(800, 348, kWidth, kHeight), 1);  // never below 1
    // 500 / 240 gives 2 although the height has room for 5.
    EXPECT_EQ(FittingScale(500, 2000, kWidth, kHeight), 2);  // width limits
}

struct PlaceCase {
    const char* name;
    DisplayArea usable;
    int requested;
    int scale, x, y;
    // A note is expected when a requested scale does not fit. The tiny screen requested none, so
    // it stays silent even though scale 1 is too high for it.
    bool note;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class SdlPlacement : public testing::TestWithParam<PlaceCase> {};

TEST_P(SdlPlacement, CentresWhatFitsAndKeepsTheTitleBarOfWhatDoesNot) {
    const PlaceCase& c = GetParam();
    // Centring leaves out the decorations: x = (1280 - 480) / 2 = 400 and y = 32 + (1024 - 48 -
    // 696) / 2 = 172. At scale 3 the 1044 rows exceed the 976 left, so y stays at 32, just under
    // the title bar, while x is still centred. A window wider than the screen starts at the area's
    // left edge, 100 in that case, not at a negative offset.
    const WindowPlacement p = PlaceWindow(c.usable, kWidth, kHeight, c.requested);
    EXPECT_EQ(p.scale, c.scale);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    EXPECT_EQ(!p.note.empty(), c.note) << p.note;
    EXPECT_EQ(p.note.find('\n'), std::string::npos) << "one line";
}

// A 240 x 348 frame; 32 pixels of title bar, 16 of other decorations.
INSTANTIATE_TEST_SUITE_P(
    Displays, SdlPlacement,
    testing::Values(
        // (1024 - 48) / 348 = 2: 480 x 696, centred with its decorations.
        PlaceCase{"FittingScaleCentred", {0, 0, 1280, 1024}, 0, 2, 400, 32 + 140, false},
        PlaceCase{"AskedScaleThatFits", {0, 0, 1280, 1024}, 2, 2, 400, 32 + 140, false},
        PlaceCase{"ScaleThreeOnA1024HighScreen", {0, 0, 1280, 1024}, 3, 3, 280, 32, true},
        PlaceCase{"ScaleFourOnA1024HighScreen", {0, 0, 1280, 1024}, 4, 4, 160, 32, true},
        PlaceCase{"BelowATopPanel", {0, 28, 1920, 1052}, 0, 2, 720, 28 + 32 + 154, false},
        PlaceCase{"WiderThanTheScreen", {100, 0, 800, 600}, 4, 4, 100, 32, true},
        PlaceCase{"TinyScreenStillScaleOne", {0, 0, 320, 240}, 0, 1, 40, 32, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ce::backend
