// odovo-icons OUTDIR: writes OUTDIR/<N>x<N>/apps/odovo.png for every theme size, from the
// program's own icon. Run by the build; not installed.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "icons/icon_sizes.h"
#include "app_resources/app_icon.h"

namespace {

bool writePng(const std::filesystem::path& path, const odovo::icons::IconImage& icon) {
    // libpng's simplified API expects this structure zeroed, with the version set, before the
    // write call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(icon.size);
    image.height = static_cast<png_uint_32>(icon.size);
    image.format = PNG_FORMAT_RGBA;
    // The second 0 is the row stride and stands for rows that follow each other without gaps, as
    // IconImage stores them. The first would ask for a conversion to 8 bits, which these samples
    // already have.
    if (!png_image_write_to_file(&image, path.c_str(), 0, icon.rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "odovo-icons: cannot write %s: %s\n", path.c_str(), image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: odovo-icons OUTDIR\n", stderr);
        return 2;
    }
    const auto picture = ce::parseXpm(odovo::kAppIconXpm, std::size(odovo::kAppIconXpm));
    if (!picture) {
        std::fputs("odovo-icons: the program's icon does not read\n", stderr);
        return 1;
    }
    for (const int size : odovo::icons::kIconSizes) {
        const auto icon = odovo::icons::iconAtSize(*picture, size);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / name / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        // An existing folder is no error for create_directories, so a repeated run writes over the
        // earlier pictures. The icon is tested before it is dereferenced, and the first failure
        // ends the run, leaving the sizes already written in place.
        if (!icon || error || !writePng(folder / "odovo.png", *icon)) return 1;
    }
    return 0;
}
