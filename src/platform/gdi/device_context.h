// The state behind an HDC: where it draws, how it is clipped, and the selected objects.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace ce {

class DeviceContext {
public:
    // A context on a window system's surface.
    DeviceContext(Surface& target, POINT origin, const Region& clip);
    // A memory context on its default 1 x 1 bitmap.
    DeviceContext();
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    bool memory() const { return memory_; }
    Surface& target() { return *target_; }
    POINT origin() const { return origin_; }

    // The clip in surface coordinates, already cut to the surface.
    const Region& clip() const { return clip_; }
    void setClip(const Region& clip);

    // Logical to surface coordinates.
    RECT toDevice(const RECT& r) const {
        return RECT{r.left + origin_.x, r.top + origin_.y, r.right + origin_.x, r.bottom + origin_.y};
    }
    RECT toLogical(const RECT& r) const {
        return RECT{r.left - origin_.x, r.top - origin_.y, r.right - origin_.x, r.bottom - origin_.y};
    }

    Pen& pen() { return asPen(pen_); }
    Brush& brush() { return asBrush(brush_); }
    Font& font() { return asFont(font_); }
    HPEN selectPen(HPEN pen);
    HBRUSH selectBrush(HBRUSH brush);
    HFONT selectFont(HFONT font);
    // Memory contexts only: draws on the bitmap from now on, clipped to it. nullptr otherwise.
    HBITMAP selectBitmap(HBITMAP bitmap);
    HGDIOBJ current(GdiKind kind) const;
    // Selected now or in a saved state: such a bitmap may be selected again here only.
    bool holds(HGDIOBJ object) const;

    // The stack of SaveDC: returns the new depth. restore takes RestoreDC's level (n > 0 the
    // state saved at depth n, n < 0 the n-th last) and fails, changing nothing, outside it.
    int save();
    bool restore(int level);
    int savedDepth() const { return static_cast<int>(saved_.size()); }

    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    POINT position;  // the current position of MoveToEx and LineTo

    std::vector<std::string>* recording = nullptr;
    // Also the runs and fills that text puts down, for a copy of the picture drawn elsewhere.
    bool recordTextRuns = false;
    void record(std::string line) {
        if (recording) recording->push_back(std::move(line));
    }

private:
    // What SaveDC keeps. The objects count as selected while saved, so DeleteObject refuses
    // them and RestoreDC never selects a freed one.
    struct SavedState {
        HPEN pen;
        HBRUSH brush;
        HFONT font;
        HBITMAP bitmap;
        int bkMode;
        COLORREF bkColor;
        COLORREF textColor;
        Region clip;
    };

    void holdSelections();
    static void release(SavedState& state);

    bool memory_;
    Surface* target_;
    POINT origin_;
    Region clip_;
    HPEN pen_;
    HBRUSH brush_;
    HFONT font_;
    HBITMAP bitmap_ = nullptr;
    std::vector<SavedState> saved_;
};

}  // namespace ce
