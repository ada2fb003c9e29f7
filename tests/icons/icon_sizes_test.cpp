#include "icons/icon_sizes.h"

#include <gtest/gtest.h>

#include <set>

#include "app_resources/app_icon.h"

namespace odovo::icons {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

Pixel at(const IconImage& image, int x, int y) {
    const std::uint8_t* p = image.rgba.data() + (static_cast<std::ptrdiff_t>(y) * image.size + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

class IconSizes : public testing::Test {
protected:
    void SetUp() override {
        const auto parsed = ce::parseXpm(kAppIconXpm, std::size(kAppIconXpm));
        ASSERT_TRUE(parsed);
        picture_ = *parsed;
        full_ = *iconAtSize(picture_, 32);
        small_ = *iconAtSize(picture_, 16);
    }
    ce::XpmImage picture_;
    IconImage full_, small_;
};

TEST_F(IconSizes, ThirtyTwoIsThePictureItselfWithItsClearPixels) {
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 32 + x;
            const ce::COLORREF c = picture_.pixels[i];
            Pixel expected{0, 0, 0, 0};
            if (picture_.opaque[i]) expected = {ce::GetRValue(c), ce::GetGValue(c), ce::GetBValue(c), 255};
            ASSERT_EQ(at(full_, x, y), expected) << x << "," << y;
        }
    }
}

// Every size is its source's pixels repeated or picked, never mixed: (x, y) of the size comes
// from (x * num / den + dx, y * num / den) of the 32 or the 16, and 24 has a clear border of 4.
TEST_F(IconSizes, EverySizeTakesWholePixelsOfItsSource) {
    const struct {
        int size;
        bool fromSmall;
        int num, den, dx;
    } table[] = {
        {16, false, 2, 1, 1}, {48, true, 1, 3, 0}, {64, false, 1, 2, 0}, {128, false, 1, 4, 0}, {256, false, 1, 8, 0},
    };
    for (const auto& row : table) {
        const auto icon = iconAtSize(picture_, row.size);
        ASSERT_TRUE(icon);
        ASSERT_EQ(icon->size, row.size);
        ASSERT_EQ(icon->rgba.size(), static_cast<std::size_t>(row.size) * row.size * 4);
        const IconImage& source = row.fromSmall ? small_ : full_;
        for (int y = 0; y < row.size; ++y) {
            for (int x = 0; x < row.size; ++x) {
                ASSERT_EQ(at(*icon, x, y), at(source, x * row.num / row.den + row.dx, y * row.num / row.den))
                    << row.size << ": " << x << "," << y;
            }
        }
    }
    const auto padded = iconAtSize(picture_, 24);
    ASSERT_TRUE(padded);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const bool inside = x >= 4 && x < 20 && y >= 4 && y < 20;
            ASSERT_EQ(at(*padded, x, y), inside ? at(small_, x - 4, y - 4) : Pixel()) << x << "," << y;
        }
    }
}

// The pump's outline is one pixel wide at the left and the top: the 16 keeps it.
TEST_F(IconSizes, TheSmallIconKeepsTheOutline) {
    const Pixel black = {0, 0, 0, 255};
    EXPECT_EQ(at(small_, 2, 2), black);   // top-left corner
    EXPECT_EQ(at(small_, 2, 6), black);   // left side
    EXPECT_EQ(at(small_, 5, 2), black);   // top side
}

TEST_F(IconSizes, OtherSizesAndPicturesAreRefused) {
    for (const int size : {0, 8, 20, 33, 96, 512}) EXPECT_FALSE(iconAtSize(picture_, size)) << size;
    ce::XpmImage wrong = picture_;
    wrong.width = 16;
    EXPECT_FALSE(iconAtSize(wrong, 32));
}

}  // namespace
}  // namespace odovo::icons
