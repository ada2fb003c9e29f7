// The headless backend: reading scripts, the virtual clock, screenshots and PNG files.
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backend/headless/headless.h"
#include "platform/backend/headless/png.h"
#include "platform/keys.h"

namespace ce::backend {
namespace {

// These tests check the headless backend from both ends: script text goes through ParseScript and
// comes out as short strings such as "150 down 1,2", while the clock tests queue steps on a
// HeadlessBackend and move its time with waitEvent and sleep. Due steps are worked off inside
// those two calls, so a screenshot or event has no effect until one of them runs. A frame has to
// be presented before a screenshot step can succeed. Typed text is shown as its count of units,
// which keeps the expected strings plain ASCII.
std::string describe(const ScriptStep& s) {
    std::string out = std::to_string(s.atMs) + " ";
    if (!s.event) return out + (s.screenshot.empty() ? "time" : "shot " + s.screenshot);
    const Event& e = *s.event;
    switch (e.kind) {
        case EventKind::StylusDown: return out + "down " + std::to_string(e.x) + "," + std::to_string(e.y);
        case EventKind::StylusUp: return out + "up " + std::to_string(e.x) + "," + std::to_string(e.y);
        case EventKind::StylusMove: return out + "move " + std::to_string(e.x) + "," + std::to_string(e.y);
        case EventKind::KeyDown: return out + "keydown " + std::to_string(e.virtualKey);
        case EventKind::KeyUp: return out + "keyup " + std::to_string(e.virtualKey);
        case EventKind::Text: return out + "text " + std::to_string(e.text.size()) + " units";
        case EventKind::Close: return out + "close";
    }
    return out;
}

// A failed parse becomes a single "error ..." element, so good and bad scripts are compared with
// the same matcher.
std::vector<std::string> parse(const std::string& text) {
    auto steps = ParseScript(text);
    if (!steps) return {"error " + steps.error()};
    std::vector<std::string> out;
    for (const auto& s : *steps) out.push_back(describe(s));
    return out;
}

using ::testing::ElementsAre;

// Times add up over the waits: the first gives 150, the second 150 + 600 = 750, and steps without
// a wait between them share a time. A wait also leaves a "time" step of its own at its end. Key q
// brings a text event between its down and up, where action and sip bring none. The typed text is
// 8 bytes of UTF-8 but 6 units, since the euro sign's three bytes become one unit.
TEST(Script, CommandsBecomeTimedSteps) {
    EXPECT_THAT(parse("# a comment\n"
                      "tap 10 20\n"
                      "\n"
                      "wait 150\n"
                      "down 1 2\r\n"
                      "move 3 4\n"
                      "up 5 6\n"
                      "key action\n"
                      "keydown escape\n"
                      "wait 600\n"
                      "keyup escape\n"
                      "key q\n"
                      "key sip\n"
                      "type 12.5 \xE2\x82\xAC\n"
                      "screenshot out.png\n"),
                ElementsAre("0 down 10,20", "0 up 10,20", "150 time", "150 down 1,2", "150 move 3,4", "150 up 5,6",
                            "150 keydown 134", "150 keyup 134", "150 keydown 135", "750 time", "750 keyup 135",
                            "750 keydown 81", "750 text 1 units", "750 keyup 81", "750 keydown 113", "750 keyup 113",
                            "750 text 6 units", "750 shot out.png"));
}

struct BadLine {
    // Used as the test's name suffix, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    const char* script;
    // The whole string parse returns, including the "error " it puts in front.
    const char* error;
};

class BadScriptTest : public ::testing::TestWithParam<BadLine> {};

// The limit of 86400000 is itself allowed, and it holds for each wait alone: two of them reach
// 172800000 without an error.
TEST(Script, WaitsOfADayAddUp) {
    EXPECT_THAT(parse("wait 86400000\nwait 86400000\n"), ElementsAre("86400000 time", "172800000 time"));
}

// Matching exactly one element also shows that good lines before the bad one yield no steps, as
// with the "wait 1" ahead of the overlong wait.
TEST_P(BadScriptTest, ReportsTheLine) { EXPECT_THAT(parse(GetParam().script), ElementsAre(GetParam().error)); }

INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptTest,
    ::testing::Values(BadLine{"TapWithOneNumber", "tap 1\n", "error line 1: tap needs two whole numbers X Y"},
                      BadLine{"TapWithALetter", "\ntap x 2\n", "error line 2: tap needs two whole numbers X Y"},
                      BadLine{"TapOutOfRange", "tap 1 99999\n", "error line 1: tap needs two whole numbers X Y"},
                      BadLine{"NegativeWait", "wait -5\n", "error line 1: wait needs a number of milliseconds"},
                      // Three such waits would run the virtual clock backwards.
                      BadLine{"WaitBeyondADay", "wait 1\nwait 9223372036854775807\n",
                              "error line 2: wait may last at most 86400000 milliseconds"},
                      BadLine{"UnknownKey", "key enterprise\n", "error line 1: unknown key 'enterprise'"},
                      BadLine{"UnknownCommand", "fly 1 2\n", "error line 1: unknown command 'fly'"},
                      BadLine{"ScreenshotWithoutFile", "screenshot\n", "error line 1: screenshot needs a file name"},
                      BadLine{"TypeWithoutText", "type\n", "error line 1: type needs text"},
                      BadLine{"TypeMalformedUtf8", "type a\xC0\x80\n", "error line 1: type needs UTF-8 text"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

// A script saved on an old Mac, or put together from pieces, reads as its lines and
// counts them the same.
struct ScriptLineEnds {
    const char* name;
    // Taken in turn, one after each line, starting over when used up. It must not be empty,
    // because its size is the divisor that picks the next one.
    std::vector<std::string> ends;
};

class ScriptLineEndsTest : public ::testing::TestWithParam<ScriptLineEnds> {};

TEST_P(ScriptLineEndsTest, ReadTheSameLines) {
    const std::vector<std::string> lines = {"tap 1 2", "", "wait 5", "key q", "fly"};
    const auto& ends = GetParam().ends;
    std::string good;
    // Stops before the last line, so the good script holds four lines. The Mixed case ends them
    // with CRLF, LF, CR and CRLF again.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) good += lines[i] + ends[i % ends.size()];
    EXPECT_THAT(parse(good), ElementsAre("0 down 1,2", "0 up 1,2", "5 time", "5 keydown 81", "5 text 1 units",
                                         "5 keyup 81"));
    // The bad command is the fifth line whatever the ends are. Counting a CRLF as two, or dropping
    // the empty second line, would change the number.
    EXPECT_THAT(parse(good + lines.back() + ends[0]), ElementsAre("error line 5: unknown command 'fly'"));
}

INSTANTIATE_TEST_SUITE_P(Table, ScriptLineEndsTest,
                         ::testing::Values(ScriptLineEnds{"LF", {"\n"}}, ScriptLineEnds{"CRLF", {"\r\n"}},
                                           ScriptLineEnds{"CR", {"\r"}},
                                           ScriptLineEnds{"Mixed", {"\r\n", "\n", "\r"}}),
                         [](const ::testing::TestParamInfo<ScriptLineEnds>& info) { return std::string(info.param.name); });

// Only the stylus going down; x serves as the mark by which a test knows its event again.
Event tapAt(int x) {
    Event e;
    e.kind = EventKind::StylusDown;
    e.x = x;
    return e;
}

TEST(VirtualClock, WaitingJumpsToTheNextEventOrTheTimeout) {
    HeadlessBackend b;
    // Without this an exhausted queue would answer with a Close event, and the waits below that
    // expect nothing would fail.
    b.setCloseWhenDone(false);
    b.queueWait(1000);
    b.queue(tapAt(1));
    // The event is due at 1000, so a wait of 300 runs out first and leaves the clock at 300.
    EXPECT_EQ(b.waitEvent(300), std::nullopt);
    EXPECT_EQ(b.nowMs(), 300u);
    // The wait could last until 5300, but it ends when the event falls due at 1000.
    auto e = b.waitEvent(5000);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->x, 1);
    EXPECT_EQ(b.nowMs(), 1000u) << "the clock stops at the event";
    b.sleep(250);
    EXPECT_EQ(b.nowMs(), 1250u);
    // With the queue empty the full timeout passes: 1250 + 10 = 1260.
    EXPECT_EQ(b.waitEvent(10), std::nullopt);
    EXPECT_EQ(b.nowMs(), 1260u);
}

TEST(VirtualClock, EventsDueDuringASleepComeAtOnce) {
    HeadlessBackend b;
    b.setCloseWhenDone(false);
    b.queueWait(100);
    b.queue(tapAt(2));
    b.sleep(150);
    // The event was due at 100 and the sleep ended at 150. A wait of zero still delivers it, and
    // the clock is not set back to the due time.
    auto e = b.waitEvent(0);
    ASSERT_TRUE(e);
    EXPECT_EQ(b.nowMs(), 150u);
}

TEST(VirtualClock, ScriptDoneMeansCloseAfterTheFinalScreenshot) {
    const std::string shot = "headless_final.png";
    // A file left by an earlier run would make the check for its existence pass without anything
    // being written.
    std::filesystem::remove(shot);
    HeadlessBackend b({}, shot);
    std::vector<std::uint8_t> pixels(4 * 2 * 3, 200);
    // The third number is the bytes per row: 4 pixels of 3 bytes make 12.
    b.present(FrameView{4, 2, 12, pixels.data()});
    // The longest possible timeout: with no steps left the wait must return Close by itself.
    auto e = b.waitEvent(~std::uint64_t{0});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, EventKind::Close);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_TRUE(b.errors().empty());
}

TEST(VirtualClock, ProgramEndingBeforeItsScriptStillGetsItsFinalScreenshot) {
    const std::string shot = "headless_early.png";
    std::filesystem::remove(shot);
    {
        HeadlessBackend b({}, shot);
        // This wait is never played, so the screenshot has to come from finish and not from the
        // script's end.
        b.queueWait(5000);
        std::vector<std::uint8_t> pixels(2 * 2 * 3, 7);
        b.present(FrameView{2, 2, 6, pixels.data()});
        b.finish();
        EXPECT_TRUE(std::filesystem::exists(shot));
        // Removed while the backend still lives, so that a second write by its destructor at the
        // end of this block would bring the file back and be noticed.
        std::filesystem::remove(shot);
    }
    EXPECT_FALSE(std::filesystem::exists(shot)) << "written once only";
}

TEST(VirtualClock, ScreenshotStepWritesTheLastPresentedFrame) {
    const std::string shot = "headless_step.png";
    std::filesystem::remove(shot);
    HeadlessBackend b;
    b.setCloseWhenDone(false);
    b.queueScreenshot("nowhere/at/all.png");
    // The wait runs the due screenshot step. Its failure goes into errors and is not returned as
    // an event.
    EXPECT_EQ(b.waitEvent(0), std::nullopt);
    EXPECT_THAT(b.errors(), ElementsAre("nowhere/at/all.png: nothing was presented yet"));
    // Four different pixels, so that swapped colour channels, rows or columns would not compare
    // equal.
    std::vector<std::uint8_t> pixels{255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    b.present(FrameView{2, 2, 6, pixels.data()});
    b.queueScreenshot(shot);
    // Called only to have the queued step carried out; the file exists afterwards.
    b.waitEvent(0);
    auto image = ReadPng(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->rgb, pixels);
}

// A pause of the program's own (a key's flash) is pictured by a screenshot due within it,
// from the frame presented before the pause; an event due then waits for the program.
TEST(VirtualClock, ScreenshotDueDuringASleepShowsTheFrameBeforeIt) {
    const std::string shot = "headless_during_sleep.png";
    std::filesystem::remove(shot);
    HeadlessBackend b;
    b.setCloseWhenDone(false);
    b.queueWait(50);
    b.queueScreenshot(shot);
    b.queue(tapAt(2));
    std::vector<std::uint8_t> during(2 * 2 * 3, 0);
    b.present(FrameView{2, 2, 6, during.data()});
    // The screenshot and the event are both due at 50, inside this sleep. The screenshot is taken
    // during it, and the event stays queued.
    b.sleep(150);
    EXPECT_EQ(b.nowMs(), 150u);
    // White against the first frame's black, so a picture taken too late would differ.
    std::vector<std::uint8_t> after(2 * 2 * 3, 255);
    b.present(FrameView{2, 2, 6, after.data()});
    const auto image = ReadPng(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rgb, during);
    const auto e = b.waitEvent(0);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, EventKind::StylusDown);
}

TEST(Png, ReadingAMissingOrBrokenFileFails) {
    const auto missing = ReadPng("does-not-exist.png");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.error().empty());
    // A default frame is refused with a message of its own.
    const Status empty = WritePng("x.png", FrameView{});
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.error(), "empty frame");
}

}  // namespace
}  // namespace ce::backend
