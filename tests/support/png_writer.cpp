/*
 * Writes a surface's rows to a file through libpng as 8-bit RGB without interlacing, and reports
 * failure as false.
 */
#include "support/png_writer.h"

#include <png.h>

#include <cstdio>

namespace ce::test {

bool writePng(const Surface& surface, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // An error in a later libpng call jumps back to this setjmp with a non-zero value, so this
    // branch cleans up for those failures as well.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.width()), static_cast<png_uint_32>(surface.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.height(); ++y) {
        // Steps by the stride, as a row may take more bytes than its pixels.
        png_write_row(png, const_cast<png_bytep>(surface.data() + static_cast<std::ptrdiff_t>(y) * surface.stride()));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what is still buffered, so a failed last write shows here.
    return std::fclose(file) == 0;
}

}  // namespace ce::test
