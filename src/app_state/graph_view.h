// The graph area's three views, in the order the View button steps through them. The
// numbers are the ones stored in the registry, so they never change.
#pragma once

#include <cstdint>

namespace odovo {

enum GraphView : std::int32_t {
    VIEW_BY_DISTANCE = 0,
    VIEW_BY_TIME = 1,
    VIEW_TABLE = 2,
};
inline constexpr std::int32_t kGraphViewCount = 3;

// A stored number names a view only within the count; anything else came from elsewhere.
constexpr bool isGraphView(std::int32_t view) { return view >= 0 && view < kGraphViewCount; }

// The view after this one; after the last comes the first again.
constexpr std::int32_t nextGraphView(std::int32_t view) { return (view + 1) % kGraphViewCount; }

}  // namespace odovo
