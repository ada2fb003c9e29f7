#include "plot/plot_file.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "host_logbook/shown_text.h"
#include "plot/graph_picture.h"
#include "plot/svg_picture.h"

namespace odovo::plot {

namespace {

bool endsWith(const std::string& text, const char* end) {
    const std::string tail(end);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// "no space left on device": the cause as a person reads it in the middle of a sentence.
std::string causeOf(int error) {
    if (error == 0) return "write failed";
    std::string cause = std::generic_category().message(error);
    if (!cause.empty()) cause[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(cause[0])));
    return cause;
}

// A picture torn by a failed write is removed, but only when it is a file of its own: a
// link, or the device a link leads to, is the person's and stays.
void removeTorn(const std::string& path) {
    std::error_code ignored;
    if (std::filesystem::symlink_status(path, ignored).type() == std::filesystem::file_type::regular) {
        std::filesystem::remove(path, ignored);
    }
}

ce::Status writeBytes(const std::string& path, std::string_view bytes) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return ce::Failure{"cannot write " + host_logbook::shownText(path) + ": " + causeOf(errno)};
    errno = 0;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    int cause = errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        cause = errno;
    }
    if (written) return {};
    removeTorn(path);
    return ce::Failure{"cannot write " + host_logbook::shownText(path) + ": " + causeOf(cause)};
}

}  // namespace

ce::Status writePlot(AppState& app, const std::string& output, int scale) {
    const bool svg = endsWith(output, ".svg");
    if (!svg && !endsWith(output, ".png")) {
        return ce::Failure{"the picture's name must end in .png or .svg: " + host_logbook::shownText(output)};
    }
    const auto picture = drawGraphPicture(app);
    if (!picture) return ce::Failure{"the graph area could not be drawn"};
    if (svg) {
        const auto text = writeSvg(*picture, scale);
        if (!text) return ce::Failure{text.error()};
        return writeBytes(output, *text);
    }
    const Pixels pixels = scalePixels(picture->pixels, scale);
    const auto png = ce::backend::EncodePng(pixels.view());
    if (!png) return ce::Failure{"cannot encode the picture: " + png.error()};
    return writeBytes(output, {reinterpret_cast<const char*>(png->data()), png->size()});
}

}  // namespace odovo::plot
