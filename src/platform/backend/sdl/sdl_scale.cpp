/*
 * Divides the room left in each direction by the frame's size and takes the smaller whole number.
 */
#include "platform/backend/sdl/sdl_scale.h"

#include <algorithm>

namespace ce::backend {

int FittingScale(int usableWidth, int usableHeight, int frameWidth, int frameHeight) {
    if (frameWidth <= 0 || frameHeight <= 0) return 1;
    // Side borders are allowed a quarter of the allowance, 12 pixels.
    const int across = (usableWidth - kWindowDecorationAllowance / 4) / frameWidth;
    const int down = (usableHeight - kWindowDecorationAllowance) / frameHeight;
    return std::max(1, std::min(across, down));
}

}  // namespace ce::backend
