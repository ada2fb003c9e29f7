/*
 * Checks a track bar from two sides: the position it reports and the WM_HSCROLL messages it sends
 * its parent. Tests create a bar with makeBar, move it by message, key or stylus, then compare pos
 * with the codes received. Reading the messages removes them, so successive checks in a test see
 * new ones alone. Drag tests first find the thumb on the screen, which needs the bar to be painted
 * already.
 */
#include "platform/controls/track_bar.h"

#include <gtest/gtest.h>

#include "control_fixture.h"

namespace ce::testing {
namespace {

// The entry bar's slider: 21 x 12 dialog units of Tahoma 12 point.
constexpr int kWidth = 47;
constexpr int kHeight = 29;

class TrackBarTest : public ControlFixture {
protected:
    // The range is set before the position, because a position is clamped to the range in force
    // when it arrives.
    HWND makeBar(WORD min, WORD max, LONG pos) {
        HWND bar = create(TRACKBAR_CLASSW, WS_TABSTOP, 10, 10, kWidth, kHeight, 1020);
        SendMessageW(bar, TBM_SETRANGE, FALSE, MAKELPARAM(min, max));
        SendMessageW(bar, TBM_SETPOS, TRUE, pos);
        session.runUntilIdle();  // painted where it now stands
        return bar;
    }
    LONG pos(HWND bar) { return static_cast<LONG>(SendMessageW(bar, TBM_GETPOS, 0, 0)); }
    // The thumb's centre, found on the screen from its white left edge.
    int thumbCentreX(HWND bar) {
        const POINT origin = at(bar, 0, 0);
        // This row, 8 pixels below the top of the bar, crosses the thumb's left edge. The result
        // is relative to the bar, 5 pixels right of that edge, and is 0 after a failure.
        const int row = origin.y + kTop + 8;
        for (int x = 0; x < kWidth; ++x) {
            // The thumb's left edge is the only white pixel on this row.
            if (screenPixel(origin.x + x, row) == RGB(255, 255, 255)) return x + 5;
        }
        ADD_FAILURE() << "no thumb";
        return 0;
    }

    // The scroll codes of the WM_HSCROLL messages received, each with its bar checked.
    std::vector<WORD> codes(HWND bar) {
        std::vector<WORD> out;
        for (const auto& n : take(WM_HSCROLL)) {
            EXPECT_EQ(reinterpret_cast<HWND>(n.lParam), bar);
            out.push_back(LOWORD(n.wParam));
        }
        return out;
    }
};

TEST_F(TrackBarTest, SetPosIsClampedToTheRange) {
    struct Case {
        WORD min, max;
        LONG requested, expected;
    };
    const Case cases[] = {
        {0, 10, 5, 5}, {0, 10, -1, 0}, {0, 10, 11, 10}, {3, 7, 0, 3},
        // An empty logbook: the maximum N - 1 taken as an unsigned word, position -1.
        {0, 0xFFFF, -1, 0},
    };
    for (const Case& c : cases) {
        HWND bar = makeBar(c.min, c.max, c.requested);
        EXPECT_EQ(pos(bar), c.expected) << c.min << ".." << c.max << " pos " << c.requested;
        // The maximum must come back as 65535, not as -1, even though the position is signed.
        EXPECT_EQ(SendMessageW(bar, TBM_GETRANGEMAX, 0, 0), c.max);
        EXPECT_EQ(SendMessageW(bar, TBM_GETRANGEMIN, 0, 0), c.min);
        DestroyWindow(bar);
    }
}

TEST_F(TrackBarTest, NarrowingTheRangePullsThePositionIn) {
    HWND bar = makeBar(0, 10, 9);
    SendMessageW(bar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 4));
    EXPECT_EQ(pos(bar), 4);
    // Nothing was taken since the bar was made, so this covers the set-up in makeBar as well.
    EXPECT_TRUE(take(WM_HSCROLL).empty()) << "setting is not moving";
}

TEST_F(TrackBarTest, RockerStepsByOneAndEndsTracking) {
    HWND bar = makeBar(0, 3, 1);
    SetFocus(bar);
    // Right and down both raise the position; left and up both lower it.
    session.key("right");
    EXPECT_EQ(pos(bar), 2);
    EXPECT_EQ(codes(bar), (std::vector<WORD>{TB_LINEDOWN, TB_ENDTRACK}));
    session.key("down");
    EXPECT_EQ(pos(bar), 3);
    EXPECT_EQ(codes(bar), (std::vector<WORD>{TB_LINEDOWN, TB_ENDTRACK}));
    session.key("right");  // at the end: no step, the end of tracking all the same
    EXPECT_EQ(pos(bar), 3);
    EXPECT_EQ(codes(bar), (std::vector<WORD>{TB_ENDTRACK}));
    session.key("left");
    session.key("up");
    EXPECT_EQ(pos(bar), 1);
    EXPECT_EQ(codes(bar), (std::vector<WORD>{TB_LINEUP, TB_ENDTRACK, TB_LINEUP, TB_ENDTRACK}));
}

TEST_F(TrackBarTest, HomeAndEndGoToTheEnds) {
    HWND bar = makeBar(0, 9, 4);
    SetFocus(bar);
    // Only WM_KEYDOWN is sent, with no WM_KEYUP, and no TB_ENDTRACK is expected here.
    SendMessageW(bar, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(pos(bar), 9);
    SendMessageW(bar, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(pos(bar), 0);
    EXPECT_EQ(codes(bar), (std::vector<WORD>{TB_BOTTOM, TB_TOP}));
}

TEST_F(TrackBarTest, TapOnTheChannelPagesTowardTheTap) {
    // Range 0..20: the page is a fifth, 4.
    HWND bar = makeBar(0, 20, 10);
    // Three pixels from the right end is beyond the thumb, so the bar pages up the range: 10 + 4 =
    // 14. The tap near the left end brings it back to 10.
    tapOn(bar, kWidth - 3, kHeight / 2);
    EXPECT_EQ(pos(bar), 14);
    EXPECT_EQ(codes(bar), (std::vector<WORD>{TB_PAGEDOWN, TB_ENDTRACK}));
    tapOn(bar, 2, kHeight / 2);
    EXPECT_EQ(pos(bar), 10);
    EXPECT_EQ(codes(bar), (std::vector<WORD>{TB_PAGEUP, TB_ENDTRACK}));
    EXPECT_EQ(GetFocus(), bar);
}

TEST_F(TrackBarTest, SmallRangesPageByOne) {
    HWND bar = makeBar(0, 3, 0);
    // A fifth of 3 is 0 in whole numbers, so the page needs a minimum of 1 or the tap would do
    // nothing.
    tapOn(bar, kWidth - 3, kHeight / 2);
    EXPECT_EQ(pos(bar), 1);
}

TEST_F(TrackBarTest, HoldingOnTheChannelRepeatsUntilTheThumbArrives) {
    HWND bar = makeBar(0, 100, 0);
    const POINT p = at(bar, kWidth - 3, kHeight / 2);
    down(p.x, p.y);
    session.wait(2000);
    up(p.x, p.y);
    EXPECT_EQ(pos(bar), 100);
    const std::vector<WORD> got = codes(bar);
    // Asserted rather than expected, since back() needs a message to read. Three means at least
    // two pages and the end, which proves the repeat.
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got.back(), TB_ENDTRACK);
    for (size_t i = 0; i + 1 < got.size(); ++i) EXPECT_EQ(got[i], TB_PAGEDOWN);
}

TEST_F(TrackBarTest, DraggingTheThumbReportsEveryMovement) {
    HWND bar = makeBar(0, 4, 0);
    const int start = thumbCentreX(bar);
    const POINT p = at(bar, start, kHeight / 2);
    down(p.x, p.y);
    EXPECT_TRUE(take(WM_HSCROLL).empty()) << "a press alone moves nothing";
    std::vector<LONG> tracked;
    // Moving one pixel at a time passes through every position. Messages are taken after each
    // move, so pos is compared while it still matches them.
    for (int x = p.x + 1; x <= p.x + kWidth; ++x) {
        move(x, p.y);
        for (const auto& n : take(WM_HSCROLL)) {
            EXPECT_EQ(LOWORD(n.wParam), TB_THUMBTRACK);
            EXPECT_EQ(static_cast<LONG>(HIWORD(n.wParam)), pos(bar)) << "the message carries the position";
            tracked.push_back(HIWORD(n.wParam));
        }
    }
    EXPECT_EQ(tracked, (std::vector<LONG>{1, 2, 3, 4})) << "one message per position reached";
    up(p.x + kWidth, p.y);
    const auto end = take(WM_HSCROLL);
    // The two indexed reads below need exactly this many messages.
    ASSERT_EQ(end.size(), 2u);
    EXPECT_EQ(LOWORD(end[0].wParam), TB_THUMBPOSITION);
    EXPECT_EQ(HIWORD(end[0].wParam), 4);
    EXPECT_EQ(LOWORD(end[1].wParam), TB_ENDTRACK);
}

TEST_F(TrackBarTest, DraggingBackAndForthReportsEachChange) {
    HWND bar = makeBar(0, 2, 1);
    const int start = thumbCentreX(bar);
    const POINT p = at(bar, start, kHeight / 2);
    down(p.x, p.y);
    // Each jump crosses the bar in one move. Going from 2 to 0 is reported once, with no message
    // for the 1 between.
    move(p.x + 30, p.y);  // to the maximum
    move(p.x - 30, p.y);  // to the minimum
    move(p.x, p.y);       // back to the middle
    up(p.x, p.y);
    std::vector<LONG> tracked;
    for (const auto& n : take(WM_HSCROLL)) {
        // Leaves out the codes sent on release, which would add entries to the list.
        if (LOWORD(n.wParam) == TB_THUMBTRACK) tracked.push_back(HIWORD(n.wParam));
    }
    EXPECT_EQ(tracked, (std::vector<LONG>{2, 0, 1}));
    EXPECT_EQ(pos(bar), 1);
}

}  // namespace
}  // namespace ce::testing
