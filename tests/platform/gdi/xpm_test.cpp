/*
 * Checks the parsing of XPM pictures and the bitmaps and icons made from them. The two pictures
 * below are the valid input; the malformed ones are local to the test that rejects them. Parsed
 * pixels are checked directly in their arrays, while bitmaps and icons are drawn on a black canvas
 * and read back as rows of characters.
 */
#include <gtest/gtest.h>

#include "platform/gdi/xpm.h"
#include "support/canvas.h"

namespace ce {
namespace {

using Rows = std::vector<std::string>;

// The header gives width, height, number of colours and characters per pixel. The colours follow,
// then a string for each row, so this picture needs 1 + 3 + 2 = 6 strings. The space is a pixel
// code like the others, here the transparent one.
static const char* const tile_xpm[] = {
    "3 2 3 1",
    "  c None",
    "a c #FF0000",
    "b c #0000ff",
    "ab ",
    " ba",
};

// Two characters make a pixel, so the row "a.aa" holds the codes "a." and "aa". Both begin with
// the same letter, so a match on one character would mix them up. The last two header numbers are
// the hot spot.
static const char* const wide_xpm[] = {
    "2 1 2 2 0 0",
    "aa c #102030",
    "a. c black",
    "a.aa",
};

TEST(Xpm, ReadsColoursAndTransparency) {
    const auto image = parseXpm(tile_xpm, std::size(tile_xpm));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pixels[0], RGB(255, 0, 0));
    EXPECT_EQ(image->pixels[1], RGB(0, 0, 255));
    // Pixels are stored row by row: index 2 is the space that ends the first row, and index 4, 1 *
    // 3 + 1, is the b in the second.
    EXPECT_FALSE(image->opaque[2]);
    EXPECT_TRUE(image->opaque[4]);
}

TEST(Xpm, TwoCharactersPerPixelAndAHotSpot) {
    const auto image = parseXpm(wide_xpm, std::size(wide_xpm));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, (std::vector<COLORREF>{RGB(0, 0, 0), RGB(0x10, 0x20, 0x30)}));
}

TEST(Xpm, RejectsMalformedPictures) {
    const char* const shortRow[] = {"3 1 1 1", "a c #000000", "aa"};
    const char* const unknownCode[] = {"2 1 1 1", "a c #000000", "ab"};
    const char* const badColour[] = {"1 1 1 1", "a c #00000G", "a"};
    const char* const namedColour[] = {"1 1 1 1", "a c light gray", "a"};
    const char* const threeChars[] = {"1 1 1 3", "abc c #000000", "abc"};
    const char* const noSize[] = {"x 1 1 1", "a c #000000", "a"};
    // Three rows are declared, which with the header and one colour takes 5 strings; the length of
    // 3 passed below exposes the lack.
    const char* const missingRows[] = {"1 3 1 1", "a c #000000", "a"};
    const char* const zeroWidth[] = {"0 1 1 1", "a c #000000", ""};
    EXPECT_FALSE(parseXpm(shortRow, 3));
    EXPECT_FALSE(parseXpm(unknownCode, 3));
    EXPECT_FALSE(parseXpm(badColour, 3));
    EXPECT_FALSE(parseXpm(namedColour, 3));
    EXPECT_FALSE(parseXpm(threeChars, 3));
    EXPECT_FALSE(parseXpm(noSize, 3));
    EXPECT_FALSE(parseXpm(missingRows, 3));
    EXPECT_FALSE(parseXpm(zeroWidth, 3));
    EXPECT_FALSE(parseXpm(nullptr, 3));
    // An array in scope carries its length, so a short one fails safely.
    EXPECT_EQ(CreateBitmapFromXpm(missingRows), nullptr);
    EXPECT_EQ(CreateIconFromXpm(missingRows), nullptr);
    const char* const* pointer = tile_xpm;
    HBITMAP fromPointer = CreateBitmapFromXpm(pointer);
    EXPECT_NE(fromPointer, nullptr);
    DeleteObject(fromPointer);
}

TEST(Xpm, BitmapIsTheSourceOfABlitWithTransparentPixelsWhite) {
    HBITMAP bitmap = CreateBitmapFromXpm(tile_xpm);
    ASSERT_NE(bitmap, nullptr);
    SIZE size;
    GetBitmapSize(bitmap, &size);
    EXPECT_EQ(size, (SIZE{3, 2}));
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP old = SelectObject(memory, bitmap);
    test::Canvas canvas(4, 2, RGB(0, 0, 0));
    BitBlt(canvas.dc(), 1, 0, 3, 2, memory, 0, 0, SRCCOPY);
    const std::map<COLORREF, char> legend{{RGB(255, 0, 0), 'a'}, {RGB(0, 0, 255), 'b'}};
    // The blit starts at x = 1, so column 0 stays black. SRCCOPY has no mask, so the transparent
    // pixels arrive as white.
    EXPECT_EQ(canvas.rows(legend), (Rows{"#ab.", "#.ba"}));
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

TEST(Xpm, IconKeepsWhatLiesUnderItsTransparentPixels) {
    HICON icon = CreateIconFromXpm(tile_xpm);
    ASSERT_NE(icon, nullptr);
    SIZE size;
    GetIconSize(icon, &size);
    EXPECT_EQ(size, (SIZE{3, 2}));
    test::Canvas canvas(4, 3, RGB(0, 0, 0));
    DrawIcon(canvas.dc(), 1, 1, icon);
    const std::map<COLORREF, char> legend{{RGB(255, 0, 0), 'a'}, {RGB(0, 0, 255), 'b'}};
    // Drawn at (1, 1), the icon leaves row 0 and column 0 black, and also its own transparent
    // pixels at (3, 1) and (1, 2).
    EXPECT_EQ(canvas.rows(legend), (Rows{"####", "#ab#", "##ba"}));
    EXPECT_TRUE(DestroyIcon(icon));
}

}  // namespace
}  // namespace ce
