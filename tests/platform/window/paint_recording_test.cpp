// Recording the drawing of BeginPaint's and GetDC's contexts: which windows, and the line
// that opens each context's block.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_session.h"
#include "support/paint_recording.h"
#include "support/recorder.h"

namespace ce::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// A painter that fills its update rectangle black, so each block shows one fill of its own.
LRESULT paintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcW(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(hwnd, &ps);
    return 0;
}

// Three classes, so that a block's class names its window: a top-level Main with a Panel
// inside it and a Knob inside that, and a second top-level window, Other.
class PaintRecordingTest : public ::testing::Test {
protected:
    PaintRecordingTest() {
        for (const WCHAR* name : {u"Main", u"Panel", u"Knob", u"Other"}) {
            WNDCLASSW wc;
            wc.lpfnWndProc = &paintingProc;
            wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            wc.lpszClassName = name;
            RegisterClassW(&wc);
        }
        other = make(u"Other", WS_VISIBLE, 0, 200, 240, 100, nullptr);
        main = make(u"Main", WS_VISIBLE, 0, 26, 240, 150, nullptr);
        panel = make(u"Panel", WS_CHILD | WS_VISIBLE, 10, 10, 100, 80, main);
        knob = make(u"Knob", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, panel);
        session.runUntilIdle();
    }
    static HWND make(const WCHAR* cls, DWORD style, int x, int y, int w, int h, HWND parent) {
        return CreateWindowExW(0, cls, u"", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
    }
    // The lines that open blocks.
    static std::vector<std::string> headers(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.starts_with("paint ") || l.starts_with("getdc ") || l.starts_with("erase ")) out.push_back(l);
        return out;
    }
    void repaintAll() {
        for (HWND h : {main, panel, knob, other}) InvalidateRect(h, nullptr, TRUE);
        session.runUntilIdle();
    }

    device::HeadlessSession session;
    HWND other = nullptr;
    HWND main = nullptr;
    HWND panel = nullptr;
    HWND knob = nullptr;
};

TEST_F(PaintRecordingTest, RecordsAWindowWithItsDescendantsOrEveryWindow) {
    struct Case {
        const char* what;
        HWND window;  // null: every window
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"main", main,
         {R"(paint "Main" rect=0,0,240,150)", R"(paint "Panel" rect=0,0,100,80)", R"(paint "Knob" rect=0,0,20,20)"}},
        {"panel", panel, {R"(paint "Panel" rect=0,0,100,80)", R"(paint "Knob" rect=0,0,20,20)"}},
        {"knob", knob, {R"(paint "Knob" rect=0,0,20,20)"}},
        {"every window", nullptr,
         {R"(paint "Main" rect=0,0,240,150)", R"(paint "Panel" rect=0,0,100,80)", R"(paint "Knob" rect=0,0,20,20)",
          R"(paint "Other" rect=0,0,240,100)"}},
    };
    for (const Case& c : cases) {
        PaintRecording recording(c.window);
        repaintAll();
        const std::vector<std::string> seen = headers(recording.take());
        EXPECT_THAT(seen, UnorderedElementsAreArray(c.expected)) << c.what;
    }
}

TEST_F(PaintRecordingTest, APaintBlockHoldsTheUpdateRectangleTheEraseAndThePaint) {
    PaintRecording recording(main);
    const RECT part{30, 20, 60, 45};
    InvalidateRect(panel, &part, TRUE);
    session.runUntilIdle();
    // The panel's client area keeps out the knob (5, 5 to 25, 25), so the fills are clipped
    // there, but they are recorded as asked.
    EXPECT_THAT(recording.take(), ElementsAre(R"(paint "Panel" rect=30,20,60,45)", "fillrect 0,0,100,80 color=ffffff",
                                              "fillrect 30,20,60,45 color=000000"));
    InvalidateRect(panel, &part, FALSE);
    session.runUntilIdle();
    EXPECT_THAT(recording.take(), ElementsAre(R"(paint "Panel" rect=30,20,60,45)", "fillrect 30,20,60,45 color=000000"))
        << "no erase asked";
    InvalidateRect(panel, &part, TRUE);
    RECT due{};
    ASSERT_TRUE(GetUpdateRect(panel, &due, TRUE));
    EXPECT_THAT(recording.take(), ElementsAre(R"(erase "Panel" rect=30,20,60,45)", "fillrect 0,0,100,80 color=ffffff"))
        << "GetUpdateRect's erase, ahead of the paint";
}

TEST_F(PaintRecordingTest, GetDCOpensABlockThatEndsWithReleaseDC) {
    const RECT r{1, 2, 3, 4};
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    {
        PaintRecording recording(panel);
        HDC dc = GetDC(knob);
        FillRect(dc, &r, black);
        HDC outside = GetDC(other);  // not recorded: another window
        FillRect(outside, &r, black);
        ReleaseDC(other, outside);
        ReleaseDC(knob, dc);
        EXPECT_THAT(recording.take(), ElementsAre(R"(getdc "Knob")", "fillrect 1,2,3,4 color=000000"));
    }
    PaintRecording everything;
    HDC held = GetDC(main);
    HDC screen = GetDC(nullptr);
    FillRect(held, &r, black);
    FillRect(screen, &r, black);
    ReleaseDC(nullptr, screen);
    // A context still out when the recording stops closes its block then, after the others.
    EXPECT_THAT(everything.take(), ElementsAre("getdc screen", "fillrect 1,2,3,4 color=000000", R"(getdc "Main")",
                                               "fillrect 1,2,3,4 color=000000"));
    FillRect(held, &r, black);
    ReleaseDC(main, held);
    EXPECT_THAT(everything.take(), IsEmpty()) << "the stop detached it";
}

TEST_F(PaintRecordingTest, ASinkTakesEachBlockWhenItsContextIsReleased) {
    std::vector<std::string> sunk;
    ASSERT_TRUE(StartPaintRecording(knob, [&](const std::string& line) { sunk.push_back(line); }));
    HDC dc = GetDC(knob);
    const RECT r{1, 2, 3, 4};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_THAT(sunk, IsEmpty()) << "still out";
    ReleaseDC(knob, dc);
    InvalidateRect(knob, nullptr, FALSE);
    session.runUntilIdle();
    EXPECT_THAT(sunk, ElementsAre(R"(getdc "Knob")", "fillrect 1,2,3,4 color=000000", R"(paint "Knob" rect=0,0,20,20)",
                                  "fillrect 0,0,20,20 color=000000"));
    EXPECT_THAT(StopPaintRecording(), IsEmpty()) << "the sink had them";
}

TEST_F(PaintRecordingTest, OnlyAWindowThatExistsCanBeRecorded) {
    EXPECT_FALSE(StartPaintRecording(reinterpret_cast<HWND>(std::uintptr_t{0xBAD})));
    DestroyWindow(other);
    EXPECT_FALSE(StartPaintRecording(other));
    // A recorded window that goes records nothing more; its old handle never comes back.
    ASSERT_TRUE(StartPaintRecording(knob));
    DestroyWindow(knob);
    repaintAll();
    EXPECT_THAT(StopPaintRecording(), IsEmpty());
}

}  // namespace
}  // namespace ce::testing
