/*
 * Checks Region, a set of pixels kept as a list of rectangles, through union, subtraction,
 * intersection and shifting. The helpers area and disjoint read that list: the area is a true
 * pixel count only when no two rectangles overlap, so the union and subtraction tests check both.
 */
#include "platform/gdi/region.h"

#include <gtest/gtest.h>

namespace ce {
namespace {

int area(const Region& r) {
    int a = 0;
    for (const RECT& x : r.rects()) a += (x.right - x.left) * (x.bottom - x.top);
    return a;
}

bool disjoint(const Region& r) {
    const auto& v = r.rects();
    for (std::size_t i = 0; i < v.size(); ++i) {
        for (std::size_t j = i + 1; j < v.size(); ++j) {
            if (!rectEmpty(rectIntersection(v[i], v[j]))) return false;
        }
    }
    return true;
}

TEST(Region, UnionOfOverlappingRectanglesCountsEachPixelOnce) {
    Region r(RECT{0, 0, 10, 10});
    r.add(RECT{5, 5, 15, 15});
    EXPECT_TRUE(disjoint(r));
    // 100 + 100 pixels, less the 5 x 5 overlap counted twice, gives 175.
    EXPECT_EQ(area(r), 175);
    EXPECT_EQ(r.bounds(), (RECT{0, 0, 15, 15}));
    EXPECT_TRUE(r.contains(14, 14));
    // Inside the bounds but in neither rectangle.
    EXPECT_FALSE(r.contains(14, 2));
    EXPECT_FALSE(r.contains(15, 15));  // right and bottom are exclusive
}

TEST(Region, SubtractingAHoleLeavesAFrame) {
    Region r(RECT{0, 0, 10, 10});
    r.subtract(RECT{2, 2, 8, 8});
    EXPECT_TRUE(disjoint(r));
    EXPECT_EQ(area(r), 64);
    EXPECT_TRUE(r.contains(1, 5));
    EXPECT_FALSE(r.contains(5, 5));
    EXPECT_EQ(r.bounds(), (RECT{0, 0, 10, 10}));
    r.add(RECT{2, 2, 8, 8});
    // Filling the hole must give a region equal to the plain square, whatever pieces it was built
    // from.
    EXPECT_EQ(r, Region(RECT{0, 0, 10, 10}));
}

TEST(Region, IntersectOffsetAndEmptiness) {
    Region r(RECT{0, 0, 10, 10});
    r.add(RECT{20, 0, 30, 10});
    Region cut = r;
    cut.intersect(RECT{5, 5, 25, 25});
    // Two 5 x 5 pieces remain, one from each square.
    EXPECT_EQ(area(cut), 50);
    EXPECT_TRUE(cut.intersects(RECT{22, 8, 23, 9}));
    // This lies in the gap between the pieces, so testing against the bounds alone would be wrong.
    EXPECT_FALSE(cut.intersects(RECT{12, 5, 18, 9}));
    cut.offset(1, -5);
    EXPECT_EQ(cut.bounds(), (RECT{6, 0, 26, 5}));
    Region other(RECT{0, 0, 8, 8});
    r.intersect(other);
    EXPECT_EQ(r, Region(RECT{0, 0, 8, 8}));
    r.intersect(RECT{100, 100, 110, 110});
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(r.bounds(), RECT{});
    EXPECT_TRUE(Region(RECT{5, 5, 5, 9}).empty());
}

}  // namespace
}  // namespace ce
