/*
 * Checks which pixels the line and shape calls touch, mostly by comparing a small canvas with rows
 * of text where '#' is black and '.' is white. Lines leave out their last point, and rectangles
 * and ellipses leave out their right and bottom edges. Other tests draw through a context placed
 * on a Surface with its own origin and clip, use coordinates far off the canvas, and narrow or cut
 * the clip. Where a pen or brush is created, the old one is selected back before it is deleted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/surface_dc.h"
#include "support/canvas.h"

namespace ce {
namespace {

using Rows = std::vector<std::string>;

// One polyline and the picture it should give. The expected rows also set the canvas size, so they
// must all have the same length and there must be at least one.
struct LineCase {
    const char* name;
    std::vector<POINT> points;
    int width;
    Rows expected;
};

class PolylineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(PolylineCases, DrawsExactlyThesePixels) {
    const LineCase& c = GetParam();
    test::Canvas canvas(static_cast<int>(c.expected[0].size()), static_cast<int>(c.expected.size()));
    HPEN pen = CreatePen(PS_SOLID, c.width, RGB(0, 0, 0));
    HPEN old = SelectObject(canvas.dc(), pen);
    EXPECT_TRUE(Polyline(canvas.dc(), c.points.data(), static_cast<int>(c.points.size())));
    // The pen has to leave the context first, or DeleteObject would refuse it.
    SelectObject(canvas.dc(), old);
    DeleteObject(pen);
    EXPECT_EQ(canvas.rows(), c.expected);
}

// A 2-pixel pen covers the given coordinate and the one before it: a line at y = 2 fills rows 1
// and 2. A 3-pixel pen reaches one pixel to either side, so stamps at x = 1 to 3 fill columns 0 to
// 4. On the slope from 0,0 to 4,2 the line passes halfway between rows at x = 1 and x = 3, and
// such ties stay on the earlier row, giving 0,0 1,0 2,1 3,1.
INSTANTIATE_TEST_SUITE_P(
    Gdi, PolylineCases,
    ::testing::Values(
        LineCase{"LastPointOfAHorizontalLineIsNotDrawn", {{1, 1}, {5, 1}}, 1, {".......", ".####..", "......."}},
        LineCase{"LastPointOfAVerticalLineUpwardsIsNotDrawn", {{1, 4}, {1, 1}}, 1,
                 {"...", "...", ".#.", ".#.", ".#.", "..."}},
        LineCase{"ClosedFigureDrawsEveryCornerOnce", {{1, 1}, {4, 1}, {4, 4}, {1, 4}, {1, 1}}, 1,
                 {"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"}},
        LineCase{"BarOutlineOpenAtTheBottomLeft", {{4, 4}, {4, 1}, {1, 1}, {1, 4}}, 1,
                 {"......", ".####.", ".#..#.", ".#..#.", "....#.", "......"}},
        LineCase{"DiagonalFollowsBresenham", {{0, 0}, {4, 2}}, 1, {"##...", "..##.", "....."}},
        LineCase{"SteepDiagonalFollowsBresenham", {{0, 0}, {2, 4}}, 1, {"#..", "#..", ".#.", ".#.", "..."}},
        LineCase{"TwoPixelHorizontalCoversTheRowAboveAndTheRow", {{0, 2}, {6, 2}}, 2,
                 {"......", "######", "######", "......"}},
        LineCase{"TwoPixelVerticalCoversTheColumnLeftAndTheColumn", {{3, 0}, {3, 3}}, 2,
                 {"..##..", "..##..", "..##..", "......"}},
        LineCase{"TwoPixelLineOnTheRightEdgeShowsItsLeftHalf", {{6, 0}, {6, 2}}, 2,
                 {".....#", ".....#", "......"}},
        LineCase{"ThreePixelLineIsCentred", {{1, 2}, {4, 2}}, 3, {"......", "#####.", "#####.", "#####.", "......"}},
        LineCase{"TwoPixelDiagonalStampsSquares", {{1, 1}, {3, 3}}, 2, {"##...", "###..", ".##..", "....."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Polyline, KeypadGridLinesMeetAtTwoPixelCrossings) {
    // The keypad's grid: 2-pixel lines along rows and columns 6 apart, in a 12 x 12 canvas.
    test::Canvas canvas(13, 13);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    HPEN old = SelectObject(canvas.dc(), pen);
    for (int y : {0, 6, 12}) {
        // The end point is not drawn, so x = 13 is needed to reach the last column, 12.
        const POINT p[2] = {{0, y}, {13, y}};
        Polyline(canvas.dc(), p, 2);
    }
    for (int x : {0, 6, 12}) {
        // These stop at row 11, yet the bottom row is complete because the horizontal line at y =
        // 12 fills it. The lines at 0 show only half their width, as the other half falls at -1.
        const POINT p[2] = {{x, 0}, {x, 12}};
        Polyline(canvas.dc(), p, 2);
    }
    SelectObject(canvas.dc(), old);
    DeleteObject(pen);
    const Rows expected = {"#############", "#....##....##", "#....##....##", "#....##....##", "#....##....##",
                           "#############", "#############", "#....##....##", "#....##....##", "#....##....##",
                           "#....##....##", "#############", "#############"};
    EXPECT_EQ(canvas.rows(), expected);
}

TEST(Polyline, LinesReachingFarOffTheCanvasDrawTheSamePixelsOnIt) {
    test::Canvas shortLine(12, 8);
    test::Canvas longLine(12, 8);
    const POINT a[2] = {{0, 0}, {12, 6}};
    // The same slope through the same origin, entered from far outside. Clipping must keep the
    // rounding of the full line; restarting the stepping at the canvas edge could shift pixels.
    const POINT b[2] = {{-1200, -600}, {1200, 600}};
    Polyline(shortLine.dc(), a, 2);
    Polyline(longLine.dc(), b, 2);
    EXPECT_EQ(longLine.rows(), shortLine.rows());
    // Bars of far-out values: the visible part is drawn, and quickly.
    test::Canvas far(6, 4);
    const POINT bar[2] = {{2, 3}, {2, -2000000000}};
    // The two ends are 4,000,000,000 apart on both axes, more than a signed 32-bit integer can
    // hold, so the differences need wider arithmetic.
    const POINT diagonal[2] = {{-2000000000, -2000000000}, {2000000000, 2000000000}};
    Polyline(far.dc(), bar, 2);
    Polyline(far.dc(), diagonal, 2);
    EXPECT_EQ(far.rows(), (Rows{"#.#...", ".##...", "..#...", "..##.."}));
}

TEST(Polyline, NullPenAndShortListsDrawNothing) {
    test::Canvas canvas(5, 3);
    const POINT p[2] = {{0, 1}, {5, 1}};
    // A single point makes no line and is reported as failure. With the null pen below, the call
    // succeeds but leaves no ink.
    EXPECT_FALSE(Polyline(canvas.dc(), p, 1));
    HGDIOBJ old = SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    EXPECT_TRUE(Polyline(canvas.dc(), p, 2));
    SelectObject(canvas.dc(), old);
    EXPECT_EQ(canvas.ink(), RECT{});
}

TEST(Polyline, SurfaceContextDrawsAtItsOriginAndOnlyInsideItsClip) {
    Surface surface(8, 4);
    surface.fill(RGB(255, 255, 255));
    Region clip(RECT{0, 0, 5, 4});
    clip.subtract(RECT{3, 0, 4, 4});
    // The origin shifts drawing but not the clip. Context point -2,0 lands on surface pixel 0,1,
    // and the clip lets columns 0, 1, 2 and 4 through, which gives "###.#...".
    HDC dc = CreateSurfaceDC(surface, POINT{2, 1}, clip);
    const POINT p[2] = {{-2, 0}, {8, 0}};
    Polyline(dc, p, 2);
    std::string row;
    for (int x = 0; x < 8; ++x) row += surface.pixel(x, 1) == 0 ? '#' : '.';
    EXPECT_EQ(row, "###.#...");
    for (int x = 0; x < 8; ++x) EXPECT_EQ(surface.pixel(x, 0), RGB(255, 255, 255));
    // A new clip takes effect at once, in surface coordinates.
    SetSurfaceDCClip(dc, Region(RECT{6, 0, 8, 4}));
    Polyline(dc, p, 2);
    EXPECT_EQ(surface.pixel(6, 1), 0u);
    EXPECT_EQ(surface.pixel(5, 1), RGB(255, 255, 255));
    // Context point 0,0 is surface pixel 2,1. It was painted black earlier, but reading is refused
    // too once the pixel is outside the clip.
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);  // outside the clip
    EXPECT_TRUE(ReleaseSurfaceDC(dc));
}

TEST(LineTo, DrawsFromTheCurrentPositionAndMovesIt) {
    test::Canvas canvas(5, 3);
    // Starts with values that cannot be mistaken for the initial position, to show that MoveToEx
    // fills it in.
    POINT previous{9, 9};
    MoveToEx(canvas.dc(), 0, 0, &previous);
    EXPECT_EQ(previous, (POINT{0, 0}));
    LineTo(canvas.dc(), 3, 0);
    // The first line stops short of 3,0; this one starts there and paints it, so the corner has no
    // gap. The final point 3,2 stays blank.
    LineTo(canvas.dc(), 3, 2);
    EXPECT_EQ(canvas.rows(), (Rows{"####.", "...#.", "....."}));
}

TEST(Rectangle, OutlinesWithThePenAndFillsWithTheBrush) {
    test::Canvas canvas(6, 5);
    HBRUSH gray = CreateSolidBrush(RGB(128, 128, 128));
    HBRUSH old = SelectObject(canvas.dc(), gray);
    // Right and bottom are exclusive, so the outline runs along columns 1 and 4 and rows 0 and 3,
    // with a 2 x 2 fill inside.
    Rectangle(canvas.dc(), 1, 0, 5, 4);
    const std::map<COLORREF, char> legend{{RGB(128, 128, 128), 'g'}};
    EXPECT_EQ(canvas.rows(legend), (Rows{".####.", ".#gg#.", ".#gg#.", ".####.", "......"}));
    // Without an outline the fill is one pixel smaller to the right and below.
    SelectObject(canvas.dc(), static_cast<HPEN>(GetStockObject(NULL_PEN)));
    SelectObject(canvas.dc(), static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The reduced fill still reaches columns 0 to 4 and rows 0 to 3, which is enough to wipe out
    // the first rectangle.
    Rectangle(canvas.dc(), 0, 0, 6, 5);
    EXPECT_EQ(canvas.rows(legend), (Rows{"......", "......", "......", "......", "......"}));
    SelectObject(canvas.dc(), old);
    DeleteObject(gray);
}

TEST(Ellipse, StaysInsideItsRectangleAndIsSymmetric) {
    test::Canvas canvas(12, 10);
    SelectObject(canvas.dc(), static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    Ellipse(canvas.dc(), 1, 1, 11, 9);
    EXPECT_EQ(canvas.ink(), (RECT{1, 1, 11, 9}));
    const Rows rows = canvas.rows();
    // The ellipse is centred on the canvas, with one free pixel on either side, so a whole row can
    // be compared with its own reverse.
    for (const std::string& row : rows) EXPECT_EQ(row, std::string(row.rbegin(), row.rend()));
    EXPECT_EQ(rows[1], rows[8]);
    EXPECT_EQ(rows[1][1], '.');  // corners stay empty
    // A huge ellipse costs only the rows that show: its middle covers the canvas.
    test::Canvas huge(4, 3);
    SelectObject(huge.dc(), static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Squaring radii of this size overflows 32 bits, and walking all the rows would take far too
    // long.
    Ellipse(huge.dc(), -1000000000, -1000000000, 1000000000, 1000000000);
    EXPECT_EQ(huge.count(0), 12);
}

TEST(SetPixel, SetsReadsAndRespectsTheClip) {
    test::Canvas canvas(3, 3);
    EXPECT_EQ(SetPixel(canvas.dc(), 1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), RGB(1, 2, 3));
    // Column 3 is just past a canvas 3 wide. The later write to 2,2 is on the canvas but outside
    // the narrowed clip, and fails with the same value.
    EXPECT_EQ(SetPixel(canvas.dc(), 3, 1, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(canvas.dc(), -1, 0), CLR_INVALID);
    IntersectClipRect(canvas.dc(), 0, 0, 1, 3);
    EXPECT_EQ(SetPixel(canvas.dc(), 2, 2, 0), CLR_INVALID);
    RECT box;
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 1, 3}));
}

TEST(Clip, ExcludingARectangleLeavesTheRestDrawable) {
    test::Canvas canvas(3, 3);
    // The eight pixels left around the hole cannot form one rectangle, hence COMPLEXREGION.
    // Excluding the whole canvas below leaves NULLREGION.
    EXPECT_EQ(ExcludeClipRect(canvas.dc(), 1, 1, 2, 2), COMPLEXREGION);
    EXPECT_EQ(SetPixel(canvas.dc(), 1, 1, 0), CLR_INVALID);
    // SetPixel returns the colour it set, so 0 here means black was written; failure is
    // CLR_INVALID.
    EXPECT_EQ(SetPixel(canvas.dc(), 0, 1, 0), 0u);
    EXPECT_EQ(SetPixel(canvas.dc(), 2, 2, 0), 0u);
    EXPECT_EQ(ExcludeClipRect(canvas.dc(), 0, 0, 3, 3), NULLREGION);
    EXPECT_EQ(SetPixel(canvas.dc(), 0, 0, 0), CLR_INVALID);
}

}  // namespace
}  // namespace ce
