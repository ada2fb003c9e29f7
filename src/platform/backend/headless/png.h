// PNG files of frames, for screenshots and for comparing with reference images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/result.h"

namespace ce::backend {

// An RGB image read from a file: rows top to bottom, 3 bytes a pixel, no padding.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    FrameView view() const { return FrameView{width, height, width * 3, rgb.data()}; }
};

// Writes the frame as an 8-bit RGB PNG.
Status WritePng(const std::string& path, const FrameView& frame);
// The frame as the bytes of an 8-bit RGB PNG, for a caller that writes them itself.
Result<std::vector<std::uint8_t>> EncodePng(const FrameView& frame);
// Reads any 8-bit PNG as RGB (alpha dropped, palettes and grey expanded).
Result<Image> ReadPng(const std::string& path);

}  // namespace ce::backend
