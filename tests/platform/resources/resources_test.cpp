// The resource registry: numbered dialogs, bitmaps and icons, found as the device finds them.
#include <gtest/gtest.h>

#include "platform/resources/resources.h"

namespace ce {
namespace {

// The test compares the loaded pointer with this object's address, so it must be a single object
// that outlives every registration.
constexpr DialogTemplate kDialog{.cx = 10, .cy = 10, .caption = u"x", .faceName = u"", .items = {}};
// XPM text: the header gives width 2, height 1, 2 colours and 1 character per pixel. Two colour
// lines follow, then the single row "r.", a red pixel beside a transparent one. The tests expect
// the size 2 by 1 from that header.
const char* const kTwoByOne[] = {"2 1 2 1", "r c #FF0000", ". c None", "r."};

class ResourcesTest : public ::testing::Test {
protected:
    // The registry outlives a fixture object, so it is emptied after each test; otherwise number
    // 144 from one test would still be found in the next.
    ~ResourcesTest() override { ClearResources(); }
};

TEST_F(ResourcesTest, ADialogIsFoundByNumberOrHashNameAndLoadsAsItsTemplate) {
    RegisterDialogResource(144, &kDialog);
    const HRSRC byNumber = FindResourceW(nullptr, MAKEINTRESOURCEW(144), RT_DIALOG);
    ASSERT_NE(byNumber, nullptr);
    // A name made of "#" and decimal digits means the same number, so it must give the very same
    // handle.
    EXPECT_EQ(FindResourceW(nullptr, u"#144", RT_DIALOG), byNumber);
    EXPECT_EQ(static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(nullptr, byNumber))), &kDialog);
    EXPECT_EQ(SizeofResource(nullptr, byNumber), sizeof(DialogTemplate));
}

TEST_F(ResourcesTest, MissingNamesTypesAndNumbersFindNothing) {
    RegisterDialogResource(144, &kDialog);
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(145), RT_DIALOG), nullptr);
    // The type is part of the key: 144 exists, but only as a dialog.
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(144), RT_BITMAP), nullptr);
    EXPECT_EQ(FindResourceW(nullptr, u"Setup", RT_DIALOG), nullptr);
    EXPECT_EQ(FindResourceW(nullptr, u"#14x", RT_DIALOG), nullptr);
    // 99999 does not fit the 16 bits of a resource number, whose largest value is 65535.
    EXPECT_EQ(FindResourceW(nullptr, u"#99999", RT_DIALOG), nullptr);
    EXPECT_EQ(FindResourceW(nullptr, nullptr, RT_DIALOG), nullptr);
    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
}

TEST_F(ResourcesTest, IconsLoadOnceAndBitmapsAfresh) {
    RegisterIconResource(128, kTwoByOne);
    RegisterBitmapResource(141, kTwoByOne);
    const HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(128));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(128)), icon);
    EXPECT_NE(FindResourceW(nullptr, MAKEINTRESOURCEW(128), RT_GROUP_ICON), nullptr);
    SIZE size{};
    GetIconSize(icon, &size);
    EXPECT_EQ(size, (SIZE{2, 1}));

    const HBITMAP a = LoadBitmapW(nullptr, MAKEINTRESOURCEW(141));
    const HBITMAP b = LoadBitmapW(nullptr, MAKEINTRESOURCEW(141));
    ASSERT_NE(a, nullptr);
    // Each load makes a new bitmap that the caller owns, which is why both are deleted below,
    // while the icon handle is shared and is not.
    EXPECT_NE(a, b);
    GetBitmapSize(a, &size);
    EXPECT_EQ(size, (SIZE{2, 1}));
    DeleteObject(a);
    DeleteObject(b);
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(128)), nullptr);
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(141)), nullptr);
}

}  // namespace
}  // namespace ce
