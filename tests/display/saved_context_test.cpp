// A paint's saved state selects its owned objects and deselects them at its end, so that
// their owners can delete them.
#include <gtest/gtest.h>

#include "display/saved_context.h"

namespace odovo {
namespace {

TEST(SavedContext, SelectsOwnedObjectsForItsScopeOnly) {
    const ce::HDC dc = ce::CreateCompatibleDC(nullptr);
    const ce::HGDIOBJ firstPen = ce::GetCurrentObject(dc, ce::GdiKind::Pen);
    const ce::HGDIOBJ firstBrush = ce::GetCurrentObject(dc, ce::GdiKind::Brush);
    ce::OwnedObject pen(ce::CreatePen(ce::PS_SOLID, 2, ce::RGB(1, 2, 3)));
    ce::OwnedObject brush(ce::CreateSolidBrush(ce::RGB(4, 5, 6)));
    {
        SavedContext saved(dc);
        saved.select(pen);
        saved.select(brush);
        EXPECT_EQ(ce::GetCurrentObject(dc, ce::GdiKind::Pen), pen.get());
        EXPECT_EQ(ce::GetCurrentObject(dc, ce::GdiKind::Brush), brush.get());
    }
    EXPECT_EQ(ce::GetCurrentObject(dc, ce::GdiKind::Pen), firstPen);
    EXPECT_EQ(ce::GetCurrentObject(dc, ce::GdiKind::Brush), firstBrush);
    // Deselected: deleting them now succeeds, as the owners' deletes will.
    EXPECT_TRUE(ce::DeleteObject(pen.release()));
    EXPECT_TRUE(ce::DeleteObject(brush.release()));
    ce::DeleteDC(dc);
}

}  // namespace
}  // namespace odovo
