// PNG reading and writing through libpng's simplified interface.
#include "platform/backend/headless/png.h"

#include <png.h>

namespace ce::backend {

Status WritePng(const std::string& path, const FrameView& frame) {
    if (!frame.rgb || frame.width <= 0 || frame.height <= 0) {
        return Failure{"empty frame"};
    }
    png_image image{};
    // libpng refuses an image whose version is not set, and expects the remaining fields to start
    // as zero.
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, frame.rgb, frame.stride, nullptr)) {
        Failure failure{image.message};
        png_image_free(&image);
        return failure;
    }
    return {};
}

Result<std::vector<std::uint8_t>> EncodePng(const FrameView& frame) {
    if (!frame.rgb || frame.width <= 0 || frame.height <= 0) {
        return Failure{"empty frame"};
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, frame.rgb, frame.stride, nullptr)) {
        std::vector<std::uint8_t> bytes(size);
        // On entry size is the room in the buffer, on return the bytes written, so the vector is
        // trimmed to it afterwards.
        if (png_image_write_to_memory(&image, bytes.data(), &size, 0, frame.rgb, frame.stride, nullptr)) {
            bytes.resize(size);
            return bytes;
        }
    }
    // Reached when either call fails; the message of the failing one is still in image.
    Failure failure{image.message};
    png_image_free(&image);
    return failure;
}

Result<Image> ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return Failure{image.message};
    // Must follow the begin call, which sets format to that of the file; changing it here asks
    // libpng to convert. PNG_IMAGE_SIZE below depends on it too: a 4 by 2 image needs 24 bytes as
    // RGB.
    image.format = PNG_FORMAT_RGB;
    Image out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    // The stride of 0 means packed rows. With no background given, libpng blends transparent
    // pixels onto what the buffer holds, here the zeros from resize, so they come out over black.
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
        Failure failure{image.message};
        png_image_free(&image);
        return failure;
    }
    return out;
}

}  // namespace ce::backend
