/*
 * Does set arithmetic on pixels held as a list of rectangles. Two rules hold between calls: no
 * rectangle in rects_ is empty, and no two overlap. Subtraction splits the rectangles it cuts,
 * union is a subtraction followed by an append, and equality is two subtractions that must leave
 * nothing.
 */
#include "platform/gdi/region.h"

#include <algorithm>

namespace ce {

bool rectEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

RECT rectIntersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Rectangles that merely touch or lie apart give left >= right or top >= bottom; they all
    // become the same zero rectangle.
    if (rectEmpty(r)) return RECT{};
    return r;
}

namespace {

// Appends the parts of a that lie outside b: at most four pieces, bands above and below b,
// then the pieces left and right of it.
void appendDifference(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    const RECT overlap = rectIntersection(a, b);
    if (rectEmpty(overlap)) {
        out.push_back(a);
        return;
    }
    // Cutting 4,4,6,6 out of 0,0,10,10 gives 0,0,10,4 above, 0,6,10,10 below, 0,4,4,6 left and
    // 6,4,10,6 right. The side pieces span just the overlap's rows, so they do not overlap the
    // bands.
    if (a.top < overlap.top) out.push_back(RECT{a.left, a.top, a.right, overlap.top});
    if (overlap.bottom < a.bottom) out.push_back(RECT{a.left, overlap.bottom, a.right, a.bottom});
    if (a.left < overlap.left) out.push_back(RECT{a.left, overlap.top, overlap.left, overlap.bottom});
    if (overlap.right < a.right) out.push_back(RECT{overlap.right, overlap.top, a.right, overlap.bottom});
}

}  // namespace

Region::Region(const RECT& rect) {
    if (!rectEmpty(rect)) rects_.push_back(rect);
}

void Region::add(const RECT& rect) {
    if (rectEmpty(rect)) return;
    // Removing the shared pixels first keeps the list disjoint: 0,0,10,10 plus 5,0,15,10 is stored
    // as 0,0,5,10 and 5,0,15,10.
    subtract(rect);
    rects_.push_back(rect);
}

void Region::add(const Region& other) {
    for (const RECT& r : other.rects_) add(r);
}

void Region::subtract(const RECT& rect) {
    if (rectEmpty(rect)) return;
    std::vector<RECT> out;
    out.reserve(rects_.size() + 4);
    for (const RECT& r : rects_) appendDifference(r, rect, out);
    rects_ = std::move(out);
}

void Region::subtract(const Region& other) {
    for (const RECT& r : other.rects_) subtract(r);
}

void Region::intersect(const RECT& rect) {
    std::vector<RECT> out;
    for (const RECT& r : rects_) {
        const RECT i = rectIntersection(r, rect);
        if (!rectEmpty(i)) out.push_back(i);
    }
    rects_ = std::move(out);
}

void Region::intersect(const Region& other) {
    // Both lists are disjoint, so the pairwise intersections are disjoint too.
    std::vector<RECT> out;
    for (const RECT& a : rects_) {
        for (const RECT& b : other.rects_) {
            const RECT i = rectIntersection(a, b);
            if (!rectEmpty(i)) out.push_back(i);
        }
    }
    rects_ = std::move(out);
}

void Region::offset(int dx, int dy) {
    for (RECT& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

RECT Region::bounds() const {
    // front() needs at least one rectangle.
    if (rects_.empty()) return RECT{};
    RECT b = rects_.front();
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool Region::contains(int x, int y) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const RECT& r) {
        // Right and bottom are exclusive, so a pixel on a shared edge belongs to one neighbour.
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

bool Region::intersects(const RECT& rect) const {
    return std::any_of(rects_.begin(), rects_.end(),
                       [&](const RECT& r) { return !rectEmpty(rectIntersection(r, rect)); });
}

bool operator==(const Region& a, const Region& b) {
    // Comparing the vectors would not do, since the same pixels can be split differently or listed
    // in another order.
    Region onlyA = a;
    onlyA.subtract(b);
    Region onlyB = b;
    onlyB.subtract(a);
    return onlyA.empty() && onlyB.empty();
}

}  // namespace ce
