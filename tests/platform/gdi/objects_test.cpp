/*
 * Checks how pens, brushes and fonts are lent to a device context and taken back. Selecting an
 * object returns the one it displaces, and DeleteObject refuses an object until it has been
 * selected out again or its context is deleted. The stock objects and the button face brush stand
 * outside that cycle: deleting them reports success, yet the same handle stays in use. Fonts keep
 * the face name they were created with but measure as Tahoma.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "support/canvas.h"
#include "platform/gdi/tahoma.h"

namespace ce {
namespace {

TEST(Objects, SelectObjectReturnsThePreviousObjectOfTheSameKind) {
    test::Canvas canvas(2, 2);
    HDC dc = canvas.dc();
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    HPEN firstPen = SelectObject(dc, pen);
    EXPECT_EQ(firstPen, GetStockObject(BLACK_PEN));  // the default pen
    HGDIOBJ firstBrush = SelectObject(dc, static_cast<HGDIOBJ>(brush));  // through the generic form
    EXPECT_EQ(firstBrush, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc, GdiKind::Pen), pen);
    // Selecting the brush in between must not disturb the pen slot, so our own pen comes back
    // here. Putting both defaults back also lets the two deletions below succeed.
    EXPECT_EQ(SelectObject(dc, firstPen), pen);
    EXPECT_EQ(SelectObject(dc, static_cast<HBRUSH>(firstBrush)), brush);
    LOGPEN lp;
    ASSERT_EQ(GetObjectW(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(SelectObject(dc, static_cast<HPEN>(nullptr)), nullptr);
}

TEST(Objects, AnObjectStillSelectedIsNotFreed) {
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 2, 0);
    HFONT font = tahomaFont(-12);
    HPEN oldPen = SelectObject(dc, pen);
    HFONT oldFont = SelectObject(dc, font);
    // The refused deletion must leave the pen intact, because the same handle is deleted
    // successfully once oldPen has taken its place.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(font));
    SelectObject(dc, oldPen);
    EXPECT_TRUE(DeleteObject(pen));
    DeleteDC(dc);  // releases the font with the context
    EXPECT_TRUE(DeleteObject(font));
    (void)oldFont;
}

TEST(Objects, StockObjectsSurviveDeleteObject) {
    for (int which : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                      BLACK_PEN, NULL_PEN, SYSTEM_FONT}) {
        HGDIOBJ object = GetStockObject(which);
        ASSERT_NE(object, nullptr) << which;
        EXPECT_TRUE(DeleteObject(object));
        EXPECT_EQ(GetStockObject(which), object);
    }
    test::Canvas canvas(2, 1);
    const RECT r{0, 0, 2, 1};
    // Painting with a stock brush that has just been "deleted" shows that the object behind the
    // handle still works, not merely that the handle value is unchanged.
    FillRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.at(1, 0), 0u);
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    EXPECT_TRUE(DeleteObject(face));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    EXPECT_EQ(GetObjectW(nullptr, 0, nullptr), 0);
    EXPECT_EQ(GetStockObject(99), nullptr);
}

TEST(Objects, FontDescriptionRoundTripsAndAnyFaceIsTahoma) {
    LOGFONTW lf;
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    // sizeof counts the terminating zero too, which the string view built from back.lfFaceName
    // needs to find its end.
    std::memcpy(lf.lfFaceName, u"Courier", sizeof u"Courier");
    HFONT courier = CreateFontIndirectW(&lf);
    HFONT tahoma = tahomaFont(-12);
    LOGFONTW back;
    ASSERT_GT(GetObjectW(courier, sizeof back, &back), 0);
    EXPECT_EQ(std::u16string_view(back.lfFaceName), u"Courier");
    test::Canvas canvas(1, 1);
    SIZE a, b;
    HFONT old = SelectObject(canvas.dc(), courier);
    GetTextExtentPoint32W(canvas.dc(), u"Fuel", 4, &a);
    SelectObject(canvas.dc(), tahoma);
    GetTextExtentPoint32W(canvas.dc(), u"Fuel", 4, &b);
    // Height and weight match, so equal extents mean the face name had no effect on the glyphs
    // measured.
    EXPECT_EQ(a, b);
    SelectObject(canvas.dc(), old);
    DeleteObject(courier);
    DeleteObject(tahoma);
    EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
    // An unknown pen style gives a null handle, as a null font description does.
    EXPECT_EQ(CreatePen(42, 1, 0), nullptr);
}

}  // namespace
}  // namespace ce
