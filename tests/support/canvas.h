// A small white memory drawing context for pixel tests, with helpers that show its pixels
// as rows of characters ('.' white, '#' black, other colours by a legend) and find ink.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"

namespace ce::test {

class Canvas {
public:
    Canvas(int width, int height, COLORREF background = RGB(255, 255, 255));
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    COLORREF at(int x, int y) const;
    // Rows of characters: '.' for white, '#' for black, legend entries for other colours,
    // '?' for anything else.
    std::vector<std::string> rows(const std::map<COLORREF, char>& legend = {}) const;
    // The smallest rectangle holding every pixel that is not the background; empty if none.
    RECT ink() const;
    int count(COLORREF color) const;

private:
    int width_;
    int height_;
    COLORREF background_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

}  // namespace ce::test
