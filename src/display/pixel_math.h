// Pixel coordinates from floats. Every float that becomes a coordinate passes truncateFloat,
// and every coordinate passes pixelCoordinate, so an infinite, undefined or runaway value
// never reaches a drawing call: the caller gets nothing and leaves that item out.
#pragma once

#include <cstdint>
#include <optional>

namespace odovo {

// The float rounded toward zero, as a 32-bit integer; nothing for NaN, an infinity or a
// value outside the 32-bit range.
std::optional<std::int32_t> truncateFloat(float value);

// The device's coordinates are 16-bit (a tap's lParam holds them so): a value outside that
// range is refused.
inline constexpr std::int64_t kCoordinateLimit = 32767;
std::optional<int> pixelCoordinate(std::int64_t value);

// base - truncateFloat(offset), when both steps succeed.
std::optional<int> coordinateBelow(std::int64_t base, float offset);

}  // namespace odovo
