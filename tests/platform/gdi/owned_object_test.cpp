// The owner of one drawing object: exactly one owner deletes it, whatever moves it.
// Run under the leak checker, a forgotten delete fails these too.
#include <gtest/gtest.h>

#include <utility>

#include "platform/gdi/owned_object.h"

namespace ce {
namespace {

TEST(OwnedObject, MovingHandsTheObjectOverAndLeavesTheSourceEmpty) {
    OwnedObject pen(CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
    const HPEN handle = pen.get();
    ASSERT_NE(handle, nullptr);

    OwnedObject<HPEN> moved(std::move(pen));
    EXPECT_EQ(moved.get(), handle);
    EXPECT_FALSE(pen);  // NOLINT(bugprone-use-after-move): the emptied source is the point

    OwnedObject other(CreatePen(PS_SOLID, 2, RGB(4, 5, 6)));
    other = std::move(moved);  // deletes the pen other held
    EXPECT_EQ(other.get(), handle);
    EXPECT_FALSE(moved);  // NOLINT(bugprone-use-after-move)

    auto& self = other;
    other = std::move(self);
    EXPECT_EQ(other.get(), handle) << "moving onto itself keeps the object";
}

TEST(OwnedObject, ResetDeletesAndReleaseGivesUp) {
    OwnedObject brush(CreateSolidBrush(RGB(0, 0, 0)));
    const HBRUSH next = CreateSolidBrush(RGB(9, 9, 9));
    brush.reset(next);
    EXPECT_EQ(brush.get(), next);

    const HBRUSH released = brush.release();
    EXPECT_EQ(released, next);
    EXPECT_FALSE(brush);
    EXPECT_TRUE(DeleteObject(released)) << "released, so not deleted by the owner";

    brush.reset();  // nothing held: nothing to delete
    EXPECT_FALSE(brush);
}

}  // namespace
}  // namespace ce
