// A set of pixels in device coordinates, kept as disjoint rectangles: update regions, the
// visible parts of windows, and the clipping of drawing contexts. The rectangle lists stay
// short in this system (a few windows on a 240 x 320 screen), so a plain vector that splits
// rectangles on subtraction is fast enough and easy to check.
#pragma once

#include <vector>

#include "platform/types.h"

namespace ce {

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rect);

    // Union with rect.
    void add(const RECT& rect);
    void add(const Region& other);
    void subtract(const RECT& rect);
    void subtract(const Region& other);
    void intersect(const RECT& rect);
    void intersect(const Region& other);
    void offset(int dx, int dy);
    void clear() { rects_.clear(); }

    bool empty() const { return rects_.empty(); }
    // The smallest rectangle holding every pixel; all zero when empty.
    RECT bounds() const;
    bool contains(int x, int y) const;
    // True when some pixel of rect lies in the region.
    bool intersects(const RECT& rect) const;
    // Disjoint, non-empty rectangles; their order is unspecified.
    const std::vector<RECT>& rects() const { return rects_; }

    // Same set of pixels, whatever the split into rectangles.
    friend bool operator==(const Region& a, const Region& b);

private:
    std::vector<RECT> rects_;
};

// Small rectangle helpers shared by the drawing code.
bool rectEmpty(const RECT& r);
RECT rectIntersection(const RECT& a, const RECT& b);

}  // namespace ce
