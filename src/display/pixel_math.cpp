#include "display/pixel_math.h"

#include <cmath>

namespace odovo {

std::optional<std::int32_t> truncateFloat(float value) {
    if (!std::isfinite(value)) return std::nullopt;
    const float truncated = std::trunc(value);
    // 2^31 is exact in float; every float below it and at or above -2^31 fits.
    if (truncated < -2147483648.0f || truncated >= 2147483648.0f) return std::nullopt;
    return static_cast<std::int32_t>(truncated);
}

std::optional<int> pixelCoordinate(std::int64_t value) {
    if (value < -kCoordinateLimit || value > kCoordinateLimit) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> coordinateBelow(std::int64_t base, float offset) {
    const auto pixels = truncateFloat(offset);
    if (!pixels) return std::nullopt;
    return pixelCoordinate(base - *pixels);
}

}  // namespace odovo
