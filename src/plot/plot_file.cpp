#include "plot/plot_file.h"

#include <cstdio>
#include <memory>

#include "plot/graph_picture.h"
#include "plot/svg_picture.h"

namespace odovo::plot {

namespace {

bool endsWith(const std::string& text, const char* end) {
    const std::string tail(end);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool writeText(const std::string& path, const std::string& text, std::string* error) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        *error = "cannot write " + path;
        return false;
    }
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() || std::fflush(file.get()) != 0) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

bool writePlot(AppState& app, const std::string& output, int scale, std::string* error) {
    const bool svg = endsWith(output, ".svg");
    if (!svg && !endsWith(output, ".png")) {
        *error = "the picture's name must end in .png or .svg: " + output;
        return false;
    }
    const auto picture = drawGraphPicture(app);
    if (!picture) {
        *error = "the graph area could not be drawn";
        return false;
    }
    if (svg) {
        const auto text = writeSvg(*picture, scale, error);
        return text && writeText(output, *text, error);
    }
    const Pixels pixels = scalePixels(picture->pixels, scale);
    if (!ce::backend::WritePng(output, pixels.view(), error)) {
        *error = "cannot write " + output + ": " + *error;
        return false;
    }
    return true;
}

}  // namespace odovo::plot
