/*
 * Fills, frames, pattern operations and block copies are drawn on very small surfaces and compared
 * pixel by pixel. A canvas is read back as one string per row, where '.' is white, '#' is black
 * and the letters come from kLegend, so an expected picture can be read straight from the test.
 * The block copy tests share a 3 x 2 source bitmap held in a memory context. The last test covers
 * that selection itself: which context holds a bitmap, and when the bitmap can be deleted.
 */
#include <gtest/gtest.h>

#include "platform/gdi/surface_dc.h"
#include "support/canvas.h"

namespace ce {
namespace {

using Rows = std::vector<std::string>;
constexpr COLORREF kGreen = RGB(0x80, 0xFF, 0x80);
// Black and white need no entry, as rows() shows them as '#' and '.' without one.
const std::map<COLORREF, char> kLegend{{kGreen, 'g'}, {RGB(255, 0, 0), 'r'}, {RGB(0, 0, 255), 'b'}};

TEST(FillRect, FillsLeftTopInclusiveRightBottomExclusive) {
    test::Canvas canvas(5, 4);
    HBRUSH green = CreateSolidBrush(kGreen);
    // Covers x 1 to 3 and y 1 to 2, which is 3 x 2 pixels.
    const RECT r{1, 1, 4, 3};
    EXPECT_TRUE(FillRect(canvas.dc(), &r, green));
    EXPECT_EQ(canvas.rows(kLegend), (Rows{".....", ".ggg.", ".ggg.", "....."}));
    // Cut to the canvas, this leaves only column 0, over all four rows. The null brush fill after
    // it must change nothing, so the green block stays.
    const RECT outside{-3, -3, 1, 10};
    FillRect(canvas.dc(), &outside, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(canvas.rows(kLegend), (Rows{"#....", "#ggg.", "#ggg.", "#...."}));
    DeleteObject(green);
}

TEST(FrameRect, TouchesOnlyItsPixels) {
    test::Canvas canvas(5, 4);
    // The right edge 4 is exclusive, so the frame's last column is x = 3 and column 4 stays white.
    // The inside is not filled.
    const RECT r{0, 0, 4, 4};
    FrameRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.rows(), (Rows{"####.", "#..#.", "#..#.", "####."}));
}

TEST(DrawFocusRect, DrawingTwiceRestores) {
    test::Canvas canvas(6, 4);
    const RECT r{0, 0, 6, 4};
    // Inverts each border pixel whose x + y is even: 0, 2 and 4 in the top row, but 1, 3 and 5 in
    // row 3. Inverting the same pixels again brings back the old picture, so ink() then finds
    // nothing and gives an empty rectangle.
    DrawFocusRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.rows(), (Rows{"#.#.#.", ".....#", "#.....", ".#.#.#"}));
    DrawFocusRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.ink(), RECT{});
}

// The name becomes part of the test's name, so it may hold only characters that googletest accepts
// there.
struct PatCase {
    const char* name;
    DWORD rop;
    Rows expected;
};

class PatBltCases : public ::testing::TestWithParam<PatCase> {};

TEST_P(PatBltCases, AppliesTheOperationToTheBlockOnly) {
    // Left half black, right half white; then the operation on the middle 2 x 2 block.
    test::Canvas canvas(4, 3);
    const RECT left{0, 0, 2, 3};
    FillRect(canvas.dc(), &left, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HBRUSH green = CreateSolidBrush(kGreen);
    // PatBlt takes its pattern from the selected brush. The old brush goes back before the green
    // one is deleted, because an object should not be deleted while a context still uses it.
    HBRUSH old = SelectObject(canvas.dc(), green);
    EXPECT_TRUE(PatBlt(canvas.dc(), 1, 1, 2, 2, GetParam().rop));
    SelectObject(canvas.dc(), old);
    DeleteObject(green);
    EXPECT_EQ(canvas.rows(kLegend), GetParam().expected);
}

// The block covers one black column (x = 1) and one white column (x = 2), so an operation that
// ignores the destination gives both the same colour, while DSTINVERT swaps them: "##" and ".."
// around the middle become "#.#.". Row 0 lies above the block and keeps "##.." in each case.
INSTANTIATE_TEST_SUITE_P(
    Gdi, PatBltCases,
    ::testing::Values(PatCase{"Blackness", BLACKNESS, {"##..", "###.", "###."}},
                      PatCase{"Whiteness", WHITENESS, {"##..", "#...", "#..."}},
                      PatCase{"PatCopy", PATCOPY, {"##..", "#gg.", "#gg."}},
                      PatCase{"DstInvert", DSTINVERT, {"##..", "#.#.", "#.#."}}),
    [](const ::testing::TestParamInfo<PatCase>& info) { return std::string(info.param.name); });

TEST(PatBlt, TheKeypadFlashDarkensItsBlockInsideTheClip) {
    Surface screen(8, 6);
    screen.fill(kGreen);
    // The origin moves drawing down by 2, while the clip is in surface coordinates. The block at
    // (1, 1) of 6 x 3 therefore lands on x 1 to 6 and y 3 to 5, and the clip's exclusive bottom of
    // 5 leaves rows 3 and 4.
    HDC dc = CreateSurfaceDC(screen, POINT{0, 2}, Region(RECT{0, 0, 8, 5}));
    PatBlt(dc, 1, 1, 6, 3, BLACKNESS);  // surface rows 3..5, row 5 outside the clip
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool dark = x >= 1 && x < 7 && y >= 3 && y < 5;
            EXPECT_EQ(screen.pixel(x, y), dark ? 0u : kGreen) << x << "," << y;
        }
    }
    EXPECT_FALSE(PatBlt(dc, 0, 0, 1, 1, SRCCOPY));  // needs a source
    DeleteDC(dc);
}

// Holds the source bitmap selected in its own memory context for the length of each test.
class BitBltTest : public ::testing::Test {
protected:
    // A 3 x 2 source: red, blue, black over white, green, red.
    void SetUp() override {
        source_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(source_, 3, 2);
        previous_ = SelectObject(source_, bitmap_);
        // Indexed by row first, then column, as px[y][x].
        const COLORREF px[2][3] = {{RGB(255, 0, 0), RGB(0, 0, 255), 0}, {RGB(255, 255, 255), kGreen, RGB(255, 0, 0)}};
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) SetPixel(source_, x, y, px[y][x]);
        }
    }
    void TearDown() override {
        // The first bitmap must go back before the delete, since a bitmap that is still selected
        // cannot be deleted.
        SelectObject(source_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(source_);
    }
    HDC source_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

TEST_F(BitBltTest, CopiesTheSourceBlock) {
    test::Canvas canvas(5, 3);
    EXPECT_TRUE(BitBlt(canvas.dc(), 1, 1, 3, 2, source_, 0, 0, SRCCOPY));
    // The second source row starts with white, which looks the same here as an untouched pixel.
    EXPECT_EQ(canvas.rows(kLegend), (Rows{".....", ".rb#.", "..gr."}));
}

TEST_F(BitBltTest, TilesCutAtTheDestinationEdge) {
    // The background tiling: copies every 3 pixels, the last cut by the right edge.
    test::Canvas canvas(7, 2);
    // The copies start at x = 0, 3 and 6, and only the source's first column still fits at 6.
    for (int x = 0; x < 7; x += 3) BitBlt(canvas.dc(), x, 0, 3, 2, source_, 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.rows(kLegend), (Rows{"rb#rb#r", ".gr.gr."}));
}

TEST_F(BitBltTest, LeavesOutWhatLiesOutsideTheSource) {
    test::Canvas canvas(4, 3);
    // Source columns 1 and 2 land on columns 0 and 1. Destination pixels with no source pixel keep
    // their old colour and are not blackened.
    BitBlt(canvas.dc(), 0, 0, 4, 3, source_, 1, 0, SRCCOPY);
    EXPECT_EQ(canvas.rows(kLegend), (Rows{"b#..", "gr..", "...."}));
    // The canvas is not cleared in between. With a source x of -3, source column 0 falls on
    // destination column 3 and the earlier result stays to its left.
    BitBlt(canvas.dc(), 0, 0, 4, 3, source_, -3, 0, SRCCOPY);
    EXPECT_EQ(canvas.rows(kLegend), (Rows{"b#.r", "gr..", "...."}));
}

TEST_F(BitBltTest, SourceOperationsCombineWithTheDestination) {
    // Starting from black, an XOR with the source gives the source itself.
    test::Canvas canvas(3, 2, RGB(0, 0, 0));
    BitBlt(canvas.dc(), 0, 0, 3, 2, source_, 0, 0, SRCINVERT);
    EXPECT_EQ(canvas.rows(kLegend), (Rows{"rb#", ".gr"}));
    BitBlt(canvas.dc(), 0, 0, 3, 2, source_, 0, 0, SRCAND);  // x & x == x
    EXPECT_EQ(canvas.rows(kLegend), (Rows{"rb#", ".gr"}));
    BitBlt(canvas.dc(), 0, 0, 3, 2, source_, 0, 0, SRCINVERT);  // x ^ x == 0
    EXPECT_EQ(canvas.rows(kLegend), (Rows{"###", "###"}));
    // WHITENESS reads no source, so a null one is accepted, while SRCCOPY fails without one.
    BitBlt(canvas.dc(), 0, 0, 1, 1, nullptr, 0, 0, WHITENESS);
    EXPECT_EQ(canvas.at(0, 0), RGB(255, 255, 255));
    EXPECT_FALSE(BitBlt(canvas.dc(), 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

TEST(BitBlt, OverlappingCopyOnOneSurfaceReadsTheOldPixels) {
    test::Canvas canvas(5, 1);
    SetPixel(canvas.dc(), 0, 0, 0);
    SetPixel(canvas.dc(), 2, 0, RGB(255, 0, 0));
    // The row "#.r.." moves right by one to "##.r.". Copying in place from left to right would
    // read pixels already overwritten and smear the first black pixel over the whole row.
    BitBlt(canvas.dc(), 1, 0, 4, 1, canvas.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.rows(kLegend), (Rows{"##.r."}));
}

TEST_F(BitBltTest, StretchBltScalesByNearestPixel) {
    test::Canvas canvas(6, 4);
    // Both directions double, so destination pixel (x, y) takes source pixel (x / 2, y / 2): x = 3
    // reads column 1, the blue one.
    StretchBlt(canvas.dc(), 0, 0, 6, 4, source_, 0, 0, 3, 2, SRCCOPY);
    EXPECT_EQ(canvas.rows(kLegend), (Rows{"rrbb##", "rrbb##", "..ggrr", "..ggrr"}));
}

TEST(MemoryContext, StartsOnAOnePixelBitmapAndTakesAnother) {
    HDC dc = CreateCompatibleDC(nullptr);
    // A memory context reports the size of its selected bitmap as its resolution.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 7, 90);
    SIZE size;
    ASSERT_TRUE(GetBitmapSize(bitmap, &size));
    EXPECT_EQ(size, (SIZE{7, 90}));
    HBITMAP first = SelectObject(dc, bitmap);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 90);
    EXPECT_EQ(GetPixel(dc, 6, 89), 0u);  // new bitmaps are black
    EXPECT_FALSE(DeleteObject(bitmap));  // still selected
    EXPECT_EQ(SelectObject(dc, first), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    // A bitmap without width is refused.
    EXPECT_EQ(CreateCompatibleBitmap(dc, 0, 5), nullptr);
    // A bitmap is selected into one context at a time; every context can go back to its
    // first bitmap, whatever the others do.
    HDC other = CreateCompatibleDC(nullptr);
    HBITMAP shared = CreateCompatibleBitmap(dc, 2, 2);
    HBITMAP otherFirst = SelectObject(other, shared);
    // The refused selection leaves dc as it was: the later successful one still returns first as
    // the previous bitmap.
    EXPECT_EQ(SelectObject(dc, shared), nullptr);
    EXPECT_EQ(SelectObject(other, otherFirst), shared);
    EXPECT_EQ(SelectObject(dc, shared), first);
    EXPECT_EQ(SelectObject(dc, first), shared);
    EXPECT_TRUE(DeleteObject(shared));
    DeleteDC(other);
    DeleteDC(dc);
}

}  // namespace
}  // namespace ce
