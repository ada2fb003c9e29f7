/*
 * Expands the parsed picture to RGBA, then builds the requested size from it by integer index
 * arithmetic alone. The sizes 16, 24 and 48 all start from a 16 x 16 reduction, while the others
 * repeat pixels straight from the 32. Each step returns a new image and none shares state with
 * another.
 */
#include "icons/icon_sizes.h"

#include <algorithm>

namespace odovo::icons {

namespace {

constexpr int kPictureSize = 32;

// Sets the size to 32 whatever the picture holds, so the caller must have checked width and height
// first. A clear pixel gets four zero bytes, which keeps its colour in the picture out of the
// result.
IconImage fromPicture(const ce::XpmImage& picture) {
    IconImage image{kPictureSize, {}};
    image.rgba.reserve(static_cast<std::size_t>(kPictureSize) * kPictureSize * 4);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const ce::COLORREF c = picture.pixels[i];
        const bool opaque = picture.opaque[i];
        image.rgba.insert(image.rgba.end(), {opaque ? ce::GetRValue(c) : std::uint8_t{0},
                                             opaque ? ce::GetGValue(c) : std::uint8_t{0},
                                             opaque ? ce::GetBValue(c) : std::uint8_t{0},
                                             opaque ? std::uint8_t{255} : std::uint8_t{0}});
    }
    return image;
}

const std::uint8_t* pixelAt(const IconImage& image, int x, int y) {
    return image.rgba.data() + (static_cast<std::ptrdiff_t>(y) * image.size + x) * 4;
}

// The destination's pixel (x, y) is the source's pixel (x * num / den + dx, y * num / den).
IconImage resample(const IconImage& source, int size, int num, int den, int dx) {
    IconImage out{size, {}};
    out.rgba.reserve(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Integer division does the repeating: with num 1 and den 3, x = 0, 1 and 2 read
            // column 0 and x = 3 reads column 1. When halving, num 2, den 1 and dx 1 make x = 15
            // read column 31, the last one.
            const std::uint8_t* p = pixelAt(source, x * num / den + dx, y * num / den);
            out.rgba.insert(out.rgba.end(), p, p + 4);
        }
    }
    return out;
}

// The halved picture keeps the odd columns and the even rows: so the pump's outline, one
// pixel wide on the left and at the top, survives.
IconImage halved(const IconImage& picture) { return resample(picture, kPictureSize / 2, 2, 1, 1); }

IconImage padded(const IconImage& image, int size) {
    IconImage out{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 0)};
    // For 16 inside 24 the border is 4, so row y starts at pixel (y + 4) * 24 + 4. The target must
    // not be smaller than the image, or the border turns negative.
    const int border = (size - image.size) / 2;
    for (int y = 0; y < image.size; ++y) {
        std::copy_n(pixelAt(image, 0, y), image.size * 4,
                    out.rgba.begin() + ((static_cast<std::ptrdiff_t>(y) + border) * size + border) * 4);
    }
    return out;
}

}  // namespace

std::optional<IconImage> iconAtSize(const ce::XpmImage& picture, int size) {
    if (picture.width != kPictureSize || picture.height != kPictureSize ||
        std::find(kIconSizes.begin(), kIconSizes.end(), size) == kIconSizes.end()) {
        return std::nullopt;
    }
    const IconImage full = fromPicture(picture);
    switch (size) {
        case 16: return halved(full);
        case 24: return padded(halved(full), 24);
        case 48: return resample(halved(full), 48, 1, 3, 0);
        // The factor is 1 for 32, 2 for 64 and 8 for 256. A new size that is no multiple of 32
        // needs its own case: 40 / 32 gives 1, and x = 39 would read past the source's last
        // column.
        default: return resample(full, size, 1, size / kPictureSize, 0);
    }
}

}  // namespace odovo::icons
